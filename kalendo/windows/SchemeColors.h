#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

namespace kalendo {

struct SchemeRecord;

// The colours and wallpaper a scheme gives the calendar windows. A colour field holds a
// colour name ("#C00000", "navy") or a Windows colour number (0x00BBGGRR as decimal digits);
// an empty or unreadable field keeps the built-in colour.
struct SchemeColors {
    QColor weekend{0xC0, 0x00, 0x00};
    QColor currentDay{0xFF, 0xFF, 0x80};
    QColor holiday{0xFF, 0x80, 0x80};
    QColor window{0xF0, 0xF0, 0xF0};
    QColor panel{0xE0, 0xE0, 0xE0};
    QColor calendar{0xFF, 0xFF, 0xFF};
    QColor dayNames{0x20, 0x20, 0x60};
    QString wallpaper;

    static SchemeColors from(const SchemeRecord& record);
    static QColor parse(const std::string& text, const QColor& fallback);

    // The window's palette: window colour, or the wallpaper tiled when it loads.
    QPalette windowPalette(const QPalette& base) const;
};

}  // namespace kalendo
