#include "SchemeRecord.h"

namespace kalendo {

SchemeRecord SchemeRecord::defaults(std::int32_t sysId) {
    SchemeRecord r;
    r.sysId = sysId;
    r.description = "Default";
    r.monthShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    r.monthLong = {"January", "February", "March",     "April",   "May",      "June",
                   "July",    "August",   "September", "October", "November", "December"};
    r.dayLetter = {"S", "M", "T", "W", "T", "F", "S"};
    r.dayShort = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    r.dayLong = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    r.quarter = {"st", "nd", "rd", "th"};
    r.workDay = {0, 1, 1, 1, 1, 1, 0};
    r.firstDay = 1;
    r.returnDateFormat = "Windows Short";

    r.prevYear = "Previous Year";
    r.nextYear = "Next Year";
    r.prevMonth = "Previous Month";
    r.nextMonth = "Next Month";
    r.pasteExit = "Paste and exit";
    r.noPasteExit = "Exit do not paste";
    r.insertBeg = "Insert at beginning";
    r.insertEnd = "Insert at end";
    r.insertPoint = "Insert at cursor";
    r.selectToday = "Today";
    r.selectPictures = "Calendar Images";
    r.selectPic = "Choose a picture";
    r.exitWindow = "Close";
    r.pictureWindowCaption = "Monthly Images";
    r.weekendColor = "#C00000";
    r.currentDayColor = "#FFFF80";
    r.holidayColor = "#FF8080";
    r.windowColor = "#F0F0F0";
    r.panelColor = "#E0E0E0";
    r.calendar = "#FFFFFF";
    r.displayOptions = 1;
    r.optionsCaption = "Calendar Options";
    r.optionsFirstDay = "First Day of Week";
    r.optionsWorkDays = "Work Days";
    r.optionsScheme = "Color Scheme";
    r.optionsButtonToolTip = "Options";
    r.dcalcStrings = {
        "Day of week", "Weekday?",    "Week number", "Month", "Quarter", "Leap year?", "Day number",
        "Julian date", "Start date:", "End date:",   "Years", "Months",  "Days",       ""};
    return r;
}

}  // namespace kalendo
