#pragma once

#include <QDate>
#include <cstdint>

namespace kalendo {

// Day numbers (day 4 is 1 January 1801) and QDate.
QDate toQDate(std::int64_t day);
std::int32_t fromQDate(const QDate& date);

}  // namespace kalendo
