#include "ui/PickerPlacement.h"

#include <algorithm>

namespace tarvo::ui {

namespace {
constexpr int kGap = 4;

// `point` moved as little as needed for the window to lie whole inside `screen`.
QPoint kept(QPoint point, const QSize& window, const QRect& screen) {
    point.setX(std::max(screen.left(), std::min(point.x(), screen.right() + 1 - window.width())));
    point.setY(std::max(screen.top(), std::min(point.y(), screen.bottom() + 1 - window.height())));
    return point;
}
}  // namespace

QPoint PickerPlacement::beside(const QRect& field, const QRect& form, const QSize& picker,
                               const QRect& screen) {
    const int level = field.top();
    if (form.right() + kGap + picker.width() <= screen.right() + 1)
        return kept({form.right() + 1 + kGap, level}, picker, screen);
    if (form.left() - kGap - picker.width() >= screen.left())
        return kept({form.left() - kGap - picker.width(), level}, picker, screen);
    if (field.bottom() + kGap + picker.height() <= screen.bottom() + 1)
        return kept({field.left(), field.bottom() + 1 + kGap}, picker, screen);
    if (field.top() - kGap - picker.height() >= screen.top())
        return kept({field.left(), field.top() - kGap - picker.height()}, picker, screen);
    // No side has room: the screen's corner farthest from the field.
    const QPoint corner(field.center().x() < screen.center().x() ? screen.right() : screen.left(),
                        field.center().y() < screen.center().y() ? screen.bottom() : screen.top());
    return kept(corner, picker, screen);
}

}  // namespace tarvo::ui
