#include "StyleLayout.h"

namespace kalendo {

StyleLayout StyleLayout::forStyle(int style) {
    StyleLayout layout;
    layout.style = style;
    switch (style) {
        case 1:
            layout.rangeGroup = true;
            break;
        case 3:
            layout.arrangement = Arrangement::ButtonsBelow;
            layout.zoomCursor = true;
            break;
        case 4:
            layout.dayNames = DayNames::Full;
            break;
        case 5:
            layout.picture = true;
            break;
        case 6:
            layout.dayNames = DayNames::Full;
            layout.arrangement = Arrangement::ButtonsLeft;
            break;
        case 7:
            layout.months = 12;
            layout.compact = true;
            layout.monthButtons = false;
            layout.insertButtons = false;
            layout.exitButton = false;
            layout.arrangement = Arrangement::ButtonsBelow;
            break;
        case 8:
            layout.months = 3;
            layout.compact = true;
            layout.picture = true;
            layout.arrangement = Arrangement::ButtonsBelow;
            break;
        case 9:
            layout.compact = true;
            layout.yearButtons = false;
            layout.pasteButton = false;
            layout.insertButtons = false;
            layout.exitButton = false;
            layout.todayText = true;
            layout.arrangement = Arrangement::ButtonsBelow;
            break;
        case 10:
            layout.calculator = true;
            break;
        default:
            break;
    }
    return layout;
}

}  // namespace kalendo
