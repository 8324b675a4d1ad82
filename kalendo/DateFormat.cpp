#include "DateFormat.h"

#include "Text.h"

namespace kalendo {

namespace {

struct NamedFormat {
    std::string_view name;
    int picture;
    char separator;
    int julianStyle;
};

// The names do not always look like what they select ("10-31-59" gives four-digit years,
// "10 31 59" and "10,31,59" put the day first); the table is what each name selects.
constexpr NamedFormat kFormats[] = {
    {"10-31-59", 2, '-', 0},       {"10 31 59", 5, ' ', 0},      {"10,31,59", 6, ',', 0},
    {"10.31.59", 1, '.', 0},       {"01/31/59", 1, '/', 0},      {"10/31/59", 1, '/', 0},
    {"10/31/1995", 2, '/', 0},     {"OCT 31, 1959", 3, '/', 0},  {"October 31, 1959", 4, '/', 0},
    {"Windows Short", 17, '/', 0}, {"Windows Long", 18, '/', 0}, {"31/10/59", 5, '/', 0},
    {"V31/10/1959", 6, '/', 0},    {"31 OCT 59", 7, '/', 0},     {"31 OCT 1959", 8, '/', 0},
    {"59/10/31", 9, '/', 0},       {"1959/10/31", 10, '/', 0},   {"591031", 11, '/', 0},
    {"19591031", 12, '/', 0},      {"10/59", 13, '/', 0},        {"10/1959", 14, '/', 0},
    {"59/10", 15, '/', 0},         {"1959/10", 16, '/', 0},      {"Julian", 0, '/', 1},
    {"Julian2", 0, '/', 2},        {"Julian3", 0, '/', 3},
};

}  // namespace

DateFormat DateFormat::byName(std::string_view name) {
    DateFormat result;
    const std::string_view wanted = trimRight(name);
    for (const NamedFormat& entry : kFormats) {
        if (entry.name == wanted) {
            result.picture_ = DatePicture{entry.picture == 0 ? 17 : entry.picture, entry.separator};
            result.julianStyle_ = entry.julianStyle;
            break;
        }
    }
    return result;
}

std::string DateFormat::format(std::int64_t day, const WorkingScheme& scheme,
                               const LocaleForms& locale) const {
    if (julianStyle_ != 0) {
        return day == 0 ? std::string{} : julianText(day, julianStyle_);
    }
    return picture_.format(day, scheme, locale);
}

}  // namespace kalendo
