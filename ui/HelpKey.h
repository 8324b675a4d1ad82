#pragma once

#include <functional>

#include <QEvent>
#include <QObject>
#include <QStringList>

class QWidget;

namespace tarvo::ui {

// F1 in any window, and every Help button: asks for the topic of the window, or of the field,
// where the director is. Installed once on the application beside the KeyHandler; `open` gets
// the help keywords to try, most particular first ("~EVE_Date", "~UpdateEvents", ...).
class HelpKey : public QObject {
    Q_OBJECT
  public:
    using Open = std::function<void(const QStringList& keywords, QWidget* from)>;

    explicit HelpKey(Open open, QObject* parent = nullptr);

    // The keywords for `widget`: its own "helpKeyword" property and those of the widgets
    // around it, then its window's keyword, then the windows that window lies over.
    static QStringList keywordsFor(const QWidget* widget);

    // What a Help button calls: opens the topic of the button's window through the installed
    // HelpKey. False when none is installed.
    static bool request(QWidget* from);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Open open_;
};

}  // namespace tarvo::ui
