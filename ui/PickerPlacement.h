#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tarvo::ui {

// Where the calendar picker opens for a field: beside the form it fills (right of it, else
// left), level with the field; where neither side has room, just below the field, else just
// above it. Always whole on the screen's free area.
class PickerPlacement {
  public:
    // All in screen coordinates; `picker` is the picker window's size with its frame.
    static QPoint beside(const QRect& field, const QRect& form, const QSize& picker,
                         const QRect& screen);
};

}  // namespace tarvo::ui
