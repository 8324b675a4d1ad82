#pragma once

#include <cstdint>
#include <optional>
#include <string>

class QWidget;

namespace tarvo::ui {

// The calendar picker as the windows see it: the calendar library's KALENDO bound at start,
// or a stand-in in tests. pick() returns "" when nothing was picked or no picker is there.
// `caret` is the cursor position in the field, counted from 0 (the binding hands KALENDO its
// count from 1). The picker opens beside `field` (the field it fills; may be null).
class DatePicker {
  public:
    enum class ReturnType { Text = 0, DayNumber = 1 };

    virtual ~DatePicker() = default;
    virtual bool available() const = 0;
    virtual std::string pick(const std::string& fieldText, const std::string& caption,
                             ReturnType returnType, int caret, const QWidget* field) = 0;
    // True while the picker's own window is open: the program's keys leave it alone.
    virtual bool picking() const { return false; }

    // Asks for a day, the picker opening on `start` (0: today). The answer comes as a day
    // number, whatever the locale writes dates like; nullopt when nothing was picked.
    std::optional<std::int32_t> pickDay(std::int32_t start, const std::string& caption,
                                        const QWidget* field);
};

}  // namespace tarvo::ui
