#include "ui/PickerPlacer.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include "ui/PickerPlacement.h"

namespace tarvo::ui {

namespace {
// The picker library names its window "Kalendo" and its style number.
bool isPickerWindow(const QWidget* widget) {
    return widget->isWindow() && widget->objectName().startsWith(QLatin1String("Kalendo"));
}

QRect onScreen(const QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}
}  // namespace

PickerPlacer::PickerPlacer(const QWidget* field) : field_(field) {
    qApp->installEventFilter(this);
}

PickerPlacer::~PickerPlacer() {
    qApp->removeEventFilter(this);
}

bool PickerPlacer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType() && field_) {
        auto* picker = static_cast<QWidget*>(watched);
        if (isPickerWindow(picker) && picker != field_->window()) {
            const QWidget* form = field_->window();
            const QScreen* screen = field_->screen();
            const QRect free = screen ? screen->availableGeometry() : QRect();
            // The frame is not known until the window is on the screen: its size is the
            // window's own, plus whatever frame the form has.
            const QSize frame = form->frameGeometry().size() - form->geometry().size();
            const QPoint at = PickerPlacement::beside(onScreen(field_), form->frameGeometry(),
                                                      picker->size() + frame, free);
            picker->move(at);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tarvo::ui
