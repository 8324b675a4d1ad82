#pragma once

#include <QObject>
#include <QString>

class QKeyEvent;
class QWidget;

namespace tarvo::ui {

class DatePicker;

// The keys every window of the program answers, installed once on the application:
// F6 calls the calendar picker for the focused field, Ctrl+F11 shows the window's help
// keyword, and, while the preference is on, Enter acts as Tab on forms.
//
// A date field is an entry with the dynamic property "dateField" set to true; it holds a day
// number or a dd/mm/yyyy date and gets the picked day back in the same form. Any other entry
// gets the picker's text, already pasted into the field's text by the picker's paste mode.
class KeyHandler : public QObject {
    Q_OBJECT
  public:
    explicit KeyHandler(QObject* parent = nullptr) : QObject(parent) {}

    void setDatePicker(DatePicker* picker) { picker_ = picker; }
    void setEnterTab(bool on) { enterTab_ = on; }
    bool enterTab() const { return enterTab_; }

    // "~" and the name of the window `widget` lies in, or "" when the window has none.
    static QString helpKeyword(const QWidget* widget);

    // What the keys do, callable on their own.
    void pickDate(QWidget* field);
    void showHelpId(QWidget* widget);
    // True when the Enter key was taken.
    bool enterAsTab(QWidget* focus, QKeyEvent* event);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    DatePicker* picker_ = nullptr;
    bool enterTab_ = false;
};

}  // namespace tarvo::ui
