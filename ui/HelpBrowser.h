#pragma once

#include <QTextBrowser>

namespace tarvo::ui {

class HelpManual;

// Shows the manual's pages, reading them (and their pictures) out of the help collection.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    HelpBrowser(const HelpManual& manual, QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;

  private:
    const HelpManual& manual_;
};

}  // namespace tarvo::ui
