#pragma once

#include <QString>

namespace kalendo {

// What a picker style shows. Styles 1 to 10; anything else has no window.
struct StyleLayout {
    enum class DayNames { Letters, Full };
    enum class Arrangement { ButtonsRight, ButtonsBelow, ButtonsLeft };

    int style = 1;
    DayNames dayNames = DayNames::Letters;
    Arrangement arrangement = Arrangement::ButtonsRight;
    int months = 1;  // month grids shown: 1, 3 (the picked month in the middle) or 12
    bool compact = false;
    bool monthButtons = true;
    bool yearButtons = true;
    bool pasteButton = true;
    bool insertButtons = true;  // for text fields only
    bool exitButton = true;
    bool rangeGroup = false;  // in range mode only
    bool picture = false;
    bool calculator = false;
    bool todayText = false;
    bool zoomCursor = false;

    static bool exists(int style) { return style >= 1 && style <= 10; }
    static StyleLayout forStyle(int style);
    // The help keyword's key in KALENDO.INI, section "Options".
    QString iniKey() const { return QStringLiteral("CAL%1").arg(style); }
};

}  // namespace kalendo
