#include "QtDates.h"

namespace kalendo {

namespace {

const qint64 kDay4 = QDate(1801, 1, 1).toJulianDay();

}  // namespace

QDate toQDate(std::int64_t day) {
    return QDate::fromJulianDay(kDay4 + day - 4);
}

std::int32_t fromQDate(const QDate& date) {
    return date.isValid() ? static_cast<std::int32_t>(date.toJulianDay() - kDay4 + 4) : 0;
}

}  // namespace kalendo
