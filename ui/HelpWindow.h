#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QTabWidget;
class QUrl;

namespace tarvo::ui {

class HelpBrowser;
class HelpManual;

// The manual's own window: contents, index and search on the left, the topic on the right,
// with Back, Forward and the contents page on its toolbar. Its title names the topic shown.
class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelpWindow(HelpManual& manual, QWidget* parent = nullptr);

    void showTopic(const QUrl& page);
    HelpBrowser* browser() const { return browser_; }
    QTabWidget* sides() const { return sides_; }
    QString topicTitle() const;

  private:
    QWidget* contentsPage();
    QWidget* indexPage();
    QWidget* searchPage();
    void topicChanged(const QUrl& page);

    HelpManual& manual_;
    HelpBrowser* browser_;
    QTabWidget* sides_;
};

}  // namespace tarvo::ui
