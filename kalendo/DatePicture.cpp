#include "DatePicture.h"

#include "DayNumber.h"
#include "LocaleForms.h"
#include "Text.h"
#include "WorkingScheme.h"

namespace kalendo {

namespace {

struct Fields {
    std::string dd, mm, yy, yyyy;
};

Fields fieldsOf(const CivilDate& date) {
    return {zeroPadded(date.day, 2), zeroPadded(date.month, 2),
            zeroPadded(floorMod(date.year, 100), 2), zeroPadded(date.year, 4)};
}

}  // namespace

std::string DatePicture::format(std::int64_t day, const WorkingScheme& scheme,
                                const LocaleForms& locale) const {
    if (day == 0) {
        return {};
    }
    const CivilDate date = civilDate(day);
    const Fields f = fieldsOf(date);
    const std::string s(1, separator);
    const std::string upperMonth = upperAscii(scheme.monthShort(date.month));
    switch (number) {
        case 1:
            return f.mm + s + f.dd + s + f.yy;
        case 2:
            return f.mm + s + f.dd + s + f.yyyy;
        case 3:
            return upperMonth + " " + f.dd + ", " + f.yyyy;
        case 4:
            return scheme.monthLong(date.month) + " " + f.dd + ", " + f.yyyy;
        case 5:
            return f.dd + s + f.mm + s + f.yy;
        case 6:
            return f.dd + s + f.mm + s + f.yyyy;
        case 7:
            return f.dd + " " + upperMonth + " " + f.yy;
        case 8:
            return f.dd + " " + upperMonth + " " + f.yyyy;
        case 9:
            return f.yy + s + f.mm + s + f.dd;
        case 10:
            return f.yyyy + s + f.mm + s + f.dd;
        case 11:
            return f.yy + f.mm + f.dd;
        case 12:
            return f.yyyy + f.mm + f.dd;
        case 13:
            return f.mm + s + f.yy;
        case 14:
            return f.mm + s + f.yyyy;
        case 15:
            return f.yy + s + f.mm;
        case 16:
            return f.yyyy + s + f.mm;
        case 18:
            return locale.longDate(day);
        default:
            return locale.shortDate(day);
    }
}

std::string julianText(std::int64_t day, int style) {
    const CivilDate date = civilDate(day);
    const std::string text = zeroPadded(date.year, 4) + zeroPadded(dayOfYear(day), 3);
    switch (style) {
        case 2:
            return text.substr(text.size() - 4);
        case 3:
            return text.substr(text.size() - 3);
        default:
            return text;
    }
}

}  // namespace kalendo
