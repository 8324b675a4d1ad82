#include "ui/KeyHandler.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include "data/DayNumber.h"
#include "ui/DatePicker.h"
#include "ui/MessageBox.h"

namespace tarvo::ui {

namespace {

// The window a widget belongs to: an MDI child (the widget inside its sub-window) or a
// top-level window.
QWidget* ownWindow(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->isWindow())
            return w;
        if (qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            return w;
    }
    return nullptr;
}

QString rightTrimmed(QString text) {
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

bool isEnter(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The window's default button: the first push button, in focus order, marked default.
QPushButton* defaultButtonOf(QWidget* window) {
    const auto buttons = window->findChildren<QPushButton*>();
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        auto* button = qobject_cast<QPushButton*>(w);
        if (button && button->isDefault() && button->isEnabled() && buttons.contains(button))
            return button;
    }
    for (QPushButton* button : buttons)
        if (button->isDefault() && button->isEnabled())
            return button;
    return nullptr;
}

void discardTypedAhead(QWidget* focus) {
    // Keys already queued for the field would land after the move; drop them.
    QCoreApplication::removePostedEvents(focus, QEvent::KeyPress);
}

}  // namespace

QString KeyHandler::helpKeyword(const QWidget* widget) {
    QWidget* window = ownWindow(const_cast<QWidget*>(widget));
    if (!window || window->objectName().isEmpty())
        return {};
    return QStringLiteral("~") + window->objectName();
}

void KeyHandler::showHelpId(QWidget* widget) {
    QString keyword = helpKeyword(widget);
    std::string text = keyword.isEmpty() ? std::string("No Help for this Window")
                                         : "Help for this window is " + keyword.toStdString();
    MessageBox::show(ownWindow(widget), "Merix Software:Add Help ID", text);
}

void KeyHandler::pickDate(QWidget* field) {
    if (!picker_ || !field || !picker_->available())
        return;
    QLineEdit* line = qobject_cast<QLineEdit*>(field);
    if (!line) {
        if (auto* combo = qobject_cast<QComboBox*>(field))
            line = combo->lineEdit();
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
            line = spin->findChild<QLineEdit*>();
    }
    auto* plain = qobject_cast<QPlainTextEdit*>(field);
    auto* rich = qobject_cast<QTextEdit*>(field);
    if (!line && !plain && !rich)
        return;
    if ((line && line->isReadOnly()) || (plain && plain->isReadOnly()) ||
        (rich && rich->isReadOnly()))
        return;

    const bool dateField =
        field->property("dateField").toBool() || (line && line->property("dateField").toBool());
    QString text = line ? line->text() : plain ? plain->toPlainText() : rich->toPlainText();
    QString result;
    if (dateField) {
        // Dates cross as day numbers: the picker opens on the field's date, and the day comes
        // back in the field's own form (dd/mm/yyyy, or a day number), never the locale's.
        const std::string value = text.trimmed().toStdString();
        std::int32_t start = 0;
        bool asDayNumber = false;
        if (auto day = DayNumber::parse(value)) {
            start = *day;
        } else if (!value.empty() && value.find_first_not_of("0123456789") == std::string::npos) {
            start = text.trimmed().toInt();
            asDayNumber = true;
        }
        auto picked = picker_->pickDay(start, "Kalendo", field);
        if (!picked)
            return;
        result = asDayNumber ? QString::number(*picked)
                             : QString::fromStdString(DayNumber::format(*picked));
    } else {
        const int caret = line    ? line->cursorPosition()
                          : plain ? plain->textCursor().position()
                                  : rich->textCursor().position();
        result = rightTrimmed(QString::fromStdString(
            picker_->pick(text.toStdString(), "Kalendo", DatePicker::ReturnType::Text, caret,
                          field)));
        if (result.isEmpty())
            return;
    }
    // Put back as the operator's own typing: the field is marked changed and says so.
    if (line) {
        line->selectAll();
        line->insert(result);
    } else if (plain) {
        plain->selectAll();
        plain->insertPlainText(result);
    } else {
        rich->selectAll();
        rich->insertPlainText(result);
    }
}

bool KeyHandler::enterAsTab(QWidget* focus, QKeyEvent* event) {
    if (!enterTab_ || !focus || !isEnter(event))
        return false;
    QWidget* window = ownWindow(focus);
    if (!window || qobject_cast<QMessageBox*>(window->window()))
        return false;
    // A push button acts on Enter; a check box or radio button is left as it is.
    if (qobject_cast<QPushButton*>(focus) || qobject_cast<QToolButton*>(focus)) {
        discardTypedAhead(focus);
        static_cast<QAbstractButton*>(focus)->click();
        return true;
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(focus)) {
        // An open drop-down list takes Enter as its own choice.
        if (view->window()->windowFlags().testFlag(Qt::Popup))
            return false;
        // Without a default button the list's own Enter (its default action) stands.
        QPushButton* button = defaultButtonOf(window);
        if (!button)
            return false;
        discardTypedAhead(focus);
        button->click();
        return true;
    }
    if (qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus)) {
        QKeyEvent newLine(QEvent::KeyPress, event->key(), Qt::ShiftModifier, event->text());
        QCoreApplication::sendEvent(focus, &newLine);
        return true;
    }
    discardTypedAhead(focus);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(focus, &tab);
    return true;
}

bool KeyHandler::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    // The picker's window has keys of its own (Enter picks, Ctrl+F11 its own help).
    if (picker_ && picker_->picking())
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);
    // Key events travel up the parents; act once, where the key first arrives.
    QWidget* focus = QApplication::focusWidget();
    if (focus && widget != focus)
        return QObject::eventFilter(watched, event);
    if (key->key() == Qt::Key_F6 && key->modifiers() == Qt::NoModifier) {
        pickDate(focus ? focus : widget);
        return true;
    }
    if (key->key() == Qt::Key_F11 && key->modifiers() == Qt::ControlModifier) {
        showHelpId(focus ? focus : widget);
        return true;
    }
    if (enterAsTab(focus, key))
        return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace tarvo::ui
