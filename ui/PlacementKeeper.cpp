#include "ui/PlacementKeeper.h"

#include <QDialog>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

#include "shell/PlacementRule.h"
#include "shell/Preferences.h"

namespace tarvo::ui {

namespace {

// The area a window is placed in: its MDI area's viewport, or its screen's free space.
PlacementRule::Area areaOf(const QWidget* frame) {
    if (auto* sub = qobject_cast<const QMdiSubWindow*>(frame)) {
        if (auto* area = sub->mdiArea()) {
            QSize size = area->viewport()->size();
            return {0, 0, size.width(), size.height()};
        }
    }
    const QScreen* screen = frame->screen();
    if (!screen)
        return {};
    QRect free = screen->availableGeometry();
    return {free.x(), free.y(), free.width(), free.height()};
}

}  // namespace

PlacementKeeper::PlacementKeeper(const Preferences& preferences, QObject* parent)
    : QObject(parent), preferences_(preferences) {}

const PlacementKeeper::Tracked* PlacementKeeper::find(const QObject* frame) const {
    for (const auto& tracked : tracked_)
        if (tracked.frame == frame)
            return &tracked;
    return nullptr;
}

void PlacementKeeper::track(QWidget* frame, const QString& name) {
    if (!frame || name.isEmpty() || find(frame))
        return;
    tracked_.removeIf([](const Tracked& t) { return t.frame.isNull(); });
    tracked_.append({frame, name});
    frame->installEventFilter(this);
    restore(frame, name);
}

void PlacementKeeper::restore(QWidget* frame, const QString& name) const {
    WindowPlacement stored = preferences_.placement(name.toStdString());
    auto placement = PlacementRule::restored(stored, areaOf(frame));
    if (!placement)
        return;
    if (placement->width > 0 && placement->height > 0) {
        frame->resize(placement->width, placement->height);
        frame->move(placement->x, placement->y);
    }
    if (placement->maximize)
        frame->setWindowState(frame->windowState() | Qt::WindowMaximized);
}

void PlacementKeeper::save(QWidget* frame, const QString& name) const {
    WindowPlacement p;
    p.maximize = frame->isMaximized();
    // A maximised window keeps the placement it returns to.
    QRect normal = p.maximize ? frame->normalGeometry() : frame->geometry();
    if (frame->isWindow() && !p.maximize)
        normal.moveTopLeft(frame->pos());
    if (normal.isEmpty())
        normal = frame->geometry();
    p.x = normal.x();
    p.y = normal.y();
    p.width = normal.width();
    p.height = normal.height();
    (void)preferences_.setPlacement(name.toStdString(), p);
}

void PlacementKeeper::saveAll() const {
    for (const auto& tracked : tracked_)
        if (tracked.frame && tracked.frame->isVisible())
            save(tracked.frame, tracked.name);
}

bool PlacementKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close || event->type() == QEvent::Hide) {
        // A dialog that is done hides without a close event.
        if (const Tracked* tracked = find(watched);
            tracked && tracked->frame && !tracked->frame->isMinimized())
            save(tracked->frame, tracked->name);
    } else if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // Named dialogs and top-level windows are tracked as they first appear; message
        // boxes come and go where the system puts them.
        if (widget->isWindow() && !find(widget) && !widget->objectName().isEmpty() &&
            !qobject_cast<QMessageBox*>(widget) && !qobject_cast<QMdiSubWindow*>(widget) &&
            !widget->objectName().startsWith(QLatin1String("qt_")))
            track(widget, widget->objectName());
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tarvo::ui
