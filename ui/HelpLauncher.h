#pragma once

#include <memory>

#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

namespace tarvo::ui {

class HelpManual;
class HelpWindow;

// Opens the manual where the director is: the topic of the first keyword the manual has, or
// its first page. The manual is opened at the first request, and one help window serves the
// whole run. Without the manual it says so.
class HelpLauncher {
  public:
    // `collection` and `workFolder` as HelpManual takes them.
    HelpLauncher(const QString& collection, const QString& workFolder);
    ~HelpLauncher();
    HelpLauncher(const HelpLauncher&) = delete;
    HelpLauncher& operator=(const HelpLauncher&) = delete;

    void show(const QStringList& keywords, QWidget* from);
    void contents(QWidget* from);

    const HelpManual& manual();
    HelpWindow* window() const;

  private:
    void open(const QUrl& page, QWidget* from);

    QString collection_;
    QString workFolder_;
    std::unique_ptr<HelpManual> manual_;
    QPointer<HelpWindow> window_;
};

}  // namespace tarvo::ui
