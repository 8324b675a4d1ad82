#pragma once

#include <QIcon>

namespace tarvo::ui {

// The icon of the calendar buttons beside date fields: a page of a wall calendar.
QIcon calendarIcon();

}  // namespace tarvo::ui
