#include "ui/HelpKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QWidget>

#include "ui/KeyHandler.h"

namespace tarvo::ui {

namespace {

// A Help button's request, sent to the button so that the application's filters see it.
const QEvent::Type kHelpRequest = static_cast<QEvent::Type>(QEvent::registerEventType());

void addOnce(QStringList& list, const QString& keyword) {
    if (!keyword.isEmpty() && !list.contains(keyword))
        list.append(keyword);
}

}  // namespace

HelpKey::HelpKey(Open open, QObject* parent) : QObject(parent), open_(std::move(open)) {}

QStringList HelpKey::keywordsFor(const QWidget* widget) {
    QStringList keywords;
    // A field's own keyword comes first; the walk stops at the field's window.
    const QWidget* w = widget;
    for (; w; w = w->parentWidget()) {
        addOnce(keywords, w->property("helpKeyword").toString());
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            break;
    }
    // Then that window's name, and the windows it lies over (a message box over a form).
    for (const QWidget* window = widget; window; window = window->parentWidget()) {
        addOnce(keywords, window->property("helpKeyword").toString());
        addOnce(keywords, KeyHandler::helpKeyword(window));
    }
    return keywords;
}

bool HelpKey::request(QWidget* from) {
    if (!from)
        return false;
    // A widget takes an event of its own type as handled: only the filter accepts it.
    QEvent event(kHelpRequest);
    event.ignore();
    QCoreApplication::sendEvent(from, &event);
    return event.isAccepted();
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == kHelpRequest) {
        event->accept();
        open_(keywordsFor(widget), widget);
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    // Key events travel up the parents; act once, where the key first arrives.
    QWidget* focus = QApplication::focusWidget();
    if (focus && widget != focus)
        return QObject::eventFilter(watched, event);
    open_(keywordsFor(focus ? focus : widget), widget);
    return true;
}

}  // namespace tarvo::ui
