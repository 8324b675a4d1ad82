#pragma once

#include <memory>

#include <QString>
#include <QStringList>
#include <QUrl>

class QHelpEngine;

namespace tarvo::ui {

// The manual as the program reads it: the help collection built with the program (tarvo.qhc
// and the tarvo.qch it registers), copied into a writable folder, where the search index is
// kept too. Topics are found by their help keyword ("~UpdateEvents").
class HelpManual {
  public:
    static constexpr const char* kCollectionName = "tarvo.qhc";

    // `collection`: the built or installed tarvo.qhc; `workFolder`: where the copy lives.
    HelpManual(const QString& collection, const QString& workFolder);
    ~HelpManual();
    HelpManual(const HelpManual&) = delete;
    HelpManual& operator=(const HelpManual&) = delete;

    // Where the collection is for a program in `programFolder`: $TARVO_HELP (the file or its
    // folder), the installed share/tarvo/help beside bin/, or help/ of the build tree. "" when
    // none is there.
    static QString locate(const QString& programFolder);

    bool ready() const { return ready_; }
    QString errorText() const { return error_; }

    // The topic of the first keyword the manual has; empty when it has none of them.
    QUrl topic(const QStringList& keywords) const;
    QUrl topic(const QString& keyword) const { return topic(QStringList{keyword}); }
    // The manual's first page.
    QUrl start() const;
    QString title(const QUrl& page) const;
    QByteArray pageData(const QUrl& page) const;

    QHelpEngine* engine() const { return engine_.get(); }

  private:
    bool open(const QString& collection, const QString& workFolder);

    std::unique_ptr<QHelpEngine> engine_;
    QString namespace_;
    bool ready_ = false;
    QString error_;
};

}  // namespace tarvo::ui
