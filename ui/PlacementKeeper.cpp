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

PlacementKeeper::Tracked* PlacementKeeper::find(const QObject* frame) {
    for (auto& tracked : tracked_)
        if (tracked.frame == frame)
            return &tracked;
    return nullptr;
}

const PlacementKeeper::Tracked* PlacementKeeper::find(const QObject* frame) const {
    for (const auto& tracked : tracked_)
        if (tracked.frame == frame)
            return &tracked;
    return nullptr;
}

namespace {
// Where a window is: its geometry, without the frame the system draws around a top-level
// window. Kept and given back the same way, a window reopens exactly where it was, whatever
// its frame measures (the frame is not known yet when a window is first shown).
QRect placedAt(const QWidget* frame) {
    return frame->geometry();
}
}  // namespace

void PlacementKeeper::track(QWidget* frame, const QString& name) {
    if (!frame || name.isEmpty() || find(frame))
        return;
    tracked_.removeIf([](const Tracked& t) { return t.frame.isNull(); });
    tracked_.append({frame, name, {}});
    frame->installEventFilter(this);
    restore(frame, name);
    if (!frame->isMaximized() && !frame->isMinimized())
        tracked_.back().normal = placedAt(frame);
}

void PlacementKeeper::restore(QWidget* frame, const QString& name) const {
    WindowPlacement stored = preferences_.placement(name.toStdString());
    auto placement = PlacementRule::restored(stored, areaOf(frame));
    if (!placement)
        return;
    if (placement->width > 0 && placement->height > 0)
        frame->setGeometry(placement->x, placement->y, placement->width, placement->height);
    if (placement->maximize)
        frame->setWindowState(frame->windowState() | Qt::WindowMaximized);
}

void PlacementKeeper::save(const Tracked& tracked) const {
    QWidget* frame = tracked.frame;
    if (!frame)
        return;
    QRect normal = placedAt(frame);
    // A maximised window keeps the placement it returns to.
    if (frame->isMaximized() && !tracked.normal.isEmpty())
        normal = tracked.normal;
    WindowPlacement p;
    p.maximize = frame->isMaximized();
    p.x = normal.x();
    p.y = normal.y();
    p.width = normal.width();
    p.height = normal.height();
    (void)preferences_.setPlacement(tracked.name.toStdString(), p);
}

void PlacementKeeper::save(QWidget* frame, const QString& name) const {
    const Tracked* tracked = find(frame);
    save(tracked ? *tracked : Tracked{frame, name, {}});
}

void PlacementKeeper::saveAll() const {
    for (const auto& tracked : tracked_)
        if (tracked.frame && tracked.frame->isVisible())
            save(tracked);
}

bool PlacementKeeper::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Close || type == QEvent::Hide) {
        // A dialog that is done hides without a close event.
        if (const Tracked* tracked = find(watched);
            tracked && tracked->frame && !tracked->frame->isMinimized())
            save(*tracked);
    } else if (type == QEvent::Move || type == QEvent::Resize) {
        if (Tracked* tracked = find(watched); tracked && tracked->frame &&
                                              !tracked->frame->isMaximized() &&
                                              !tracked->frame->isMinimized())
            tracked->normal = placedAt(tracked->frame);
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
