#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kalendo {

// One record of the scheme file: localised names, the first day of the week, work days and
// what the calendar windows show. Day tables are Sunday first, month tables January first.
struct SchemeRecord {
    std::int32_t sysId = 0;
    std::string description;

    std::array<std::string, 12> monthShort;
    std::array<std::string, 12> monthLong;
    std::array<std::string, 7> dayLetter;
    std::array<std::string, 7> dayShort;
    std::array<std::string, 7> dayLong;
    std::array<std::string, 4> quarter;
    std::array<std::uint8_t, 7> workDay{};
    std::uint8_t firstDay = 1;
    std::string returnDateFormat;

    std::string prevYear, nextYear, prevMonth, nextMonth;
    std::string pasteExit, noPasteExit, insertBeg, insertEnd, insertPoint;
    std::string selectToday, selectPictures, selectPic, exitWindow, pictureWindowCaption;
    std::array<std::string, 12> pictures;
    std::string weekendColor, currentDayColor, holidayColor, windowColor, panelColor, calendar;
    std::string c4Body, c4Top, c4Dow, c4Month, c4Day, c4Year;
    std::string wallpaper;
    std::string helpFile;
    std::uint8_t smoothVideo = 0;
    std::uint8_t displayOptions = 0;
    std::uint8_t sh1 = 0, sh2 = 0, sh3 = 0, shc = 0;
    std::uint8_t lh1 = 0, lh2 = 0, lh3 = 0, lh4 = 0, lhc = 0;
    std::string optionsCaption, optionsFirstDay, optionsWorkDays, optionsScheme;
    std::string optionsButtonToolTip;
    std::array<std::string, 14> dcalcStrings;
    std::array<std::string, 14> dcalcStringsTips;

    // The record used when the file holds none with the requested number.
    static SchemeRecord defaults(std::int32_t sysId = 0);

    // Calls visit(column, field, width) for every field in file order; `width` is the text
    // width of a string field (or of each element of a string table) and 0 for numbers.
    template <class Record, class Visitor>
    static void forEachField(Record& r, Visitor&& visit);
};

template <class Record, class Visitor>
void SchemeRecord::forEachField(Record& r, Visitor&& visit) {
    visit("sysid", r.sysId, 0);
    visit("description", r.description, 30);
    visit("months", r.monthShort, 3);
    visit("monthl", r.monthLong, 30);
    visit("day", r.dayLetter, 1);
    visit("days", r.dayShort, 3);
    visit("dayl", r.dayLong, 30);
    visit("quarter", r.quarter, 4);
    visit("workday", r.workDay, 0);
    visit("firstday", r.firstDay, 0);
    visit("returndateformat", r.returnDateFormat, 20);
    visit("prevyear", r.prevYear, 50);
    visit("nextyear", r.nextYear, 50);
    visit("prevmonth", r.prevMonth, 50);
    visit("nextmonth", r.nextMonth, 50);
    visit("pasteexit", r.pasteExit, 50);
    visit("nopasteexit", r.noPasteExit, 50);
    visit("insertbeg", r.insertBeg, 50);
    visit("insertend", r.insertEnd, 50);
    visit("insertpoint", r.insertPoint, 50);
    visit("selecttoday", r.selectToday, 50);
    visit("selectpictures", r.selectPictures, 50);
    visit("selectpic", r.selectPic, 50);
    visit("exitwindow", r.exitWindow, 50);
    visit("picturewindowcaption", r.pictureWindowCaption, 50);
    visit("pictures", r.pictures, 255);
    visit("weekendcolor", r.weekendColor, 20);
    visit("currentdaycolor", r.currentDayColor, 20);
    visit("holidaycolor", r.holidayColor, 20);
    visit("windowcolor", r.windowColor, 20);
    visit("panelcolor", r.panelColor, 20);
    visit("calendar", r.calendar, 20);
    visit("c4body", r.c4Body, 20);
    visit("c4top", r.c4Top, 20);
    visit("c4dow", r.c4Dow, 20);
    visit("c4month", r.c4Month, 20);
    visit("c4day", r.c4Day, 20);
    visit("c4year", r.c4Year, 20);
    visit("wallpaper", r.wallpaper, 120);
    visit("helpfile", r.helpFile, 255);
    visit("smoothvideo", r.smoothVideo, 0);
    visit("displayoptions", r.displayOptions, 0);
    visit("sh1", r.sh1, 0);
    visit("sh2", r.sh2, 0);
    visit("sh3", r.sh3, 0);
    visit("shc", r.shc, 0);
    visit("lh1", r.lh1, 0);
    visit("lh2", r.lh2, 0);
    visit("lh3", r.lh3, 0);
    visit("lh4", r.lh4, 0);
    visit("lhc", r.lhc, 0);
    visit("optionscaption", r.optionsCaption, 50);
    visit("optionsfirstday", r.optionsFirstDay, 50);
    visit("optionsworkdays", r.optionsWorkDays, 50);
    visit("optionsscheme", r.optionsScheme, 50);
    visit("optionsbuttontooltip", r.optionsButtonToolTip, 50);
    visit("dcalcstrings", r.dcalcStrings, 12);
    visit("dcalcstringstips", r.dcalcStringsTips, 50);
}

}  // namespace kalendo
