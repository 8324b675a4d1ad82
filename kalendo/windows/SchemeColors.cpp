#include "SchemeColors.h"

#include <QPixmap>
#include <charconv>

#include "SchemeRecord.h"
#include "Text.h"

namespace kalendo {

QColor SchemeColors::parse(const std::string& text, const QColor& fallback) {
    const std::string_view trimmed = trimRight(text);
    const std::size_t begin = trimmed.find_first_not_of(' ');
    if (begin == std::string_view::npos) {
        return fallback;
    }
    const std::string_view value = trimmed.substr(begin);
    long long number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error == std::errc{} && end == value.data() + value.size()) {
        if (number < 0 || number > 0xFFFFFF) {
            return fallback;
        }
        return QColor(static_cast<int>(number & 0xFF), static_cast<int>((number >> 8) & 0xFF),
                      static_cast<int>((number >> 16) & 0xFF));
    }
    const QColor named = QColor::fromString(QString::fromUtf8(value.data(), value.size()));
    return named.isValid() ? named : fallback;
}

SchemeColors SchemeColors::from(const SchemeRecord& record) {
    SchemeColors colors;
    colors.weekend = parse(record.weekendColor, colors.weekend);
    colors.currentDay = parse(record.currentDayColor, colors.currentDay);
    colors.holiday = parse(record.holidayColor, colors.holiday);
    colors.window = parse(record.windowColor, colors.window);
    colors.panel = parse(record.panelColor, colors.panel);
    colors.calendar = parse(record.calendar, colors.calendar);
    colors.dayNames = parse(record.c4Dow, colors.dayNames);
    colors.wallpaper = QString::fromUtf8(std::string(trimRight(record.wallpaper)));
    return colors;
}

QPalette SchemeColors::windowPalette(const QPalette& base) const {
    QPalette palette = base;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Button, panel);
    if (!wallpaper.isEmpty()) {
        const QPixmap tile(wallpaper);
        if (!tile.isNull()) {
            palette.setBrush(QPalette::Window, QBrush(tile));
        }
    }
    return palette;
}

}  // namespace kalendo
