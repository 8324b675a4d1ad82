/* Calendar library: date functions, calendar settings and the calendar picker entry point.
 *
 * Dates are day numbers: day 4 is 1 January 1801 and every multiple of 7 is a Sunday; 0 means
 * no date. Times count hundredths of a second from midnight plus one (1 is 00:00:00.00,
 * 8640000 is 23:59:59.99); 0 means no time. Unless a function says otherwise a date of 0 stands
 * for today and a time of 0 for now. A scheme number selects a record of the scheme file
 * (names, first day of the week, work days); 0 or an unknown number gives the defaults.
 *
 * Every integer argument is an int32_t, an omitted argument is passed as 0.
 * Text results point to a per-thread buffer holding fixed-width, blank-padded UTF-8 text
 * (widths count characters); the buffer stays valid until the next call of the same function
 * on the same thread; the number after such a function is its width. */
#ifndef KALENDO_H
#define KALENDO_H

#include <stdint.h>

#if defined(KALENDO_BUILDING)
#define KALENDO_API __attribute__((visibility("default")))
#else
#define KALENDO_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Date functions. */
KALENDO_API uint8_t KLLEAPYEAR(int32_t date);
KALENDO_API int32_t KLDOW(int32_t date, int32_t scheme);
KALENDO_API const char* KLDOWS(int32_t date, int32_t scheme); /* 12 */
KALENDO_API const char* KLDOWL(int32_t date, int32_t scheme); /* 12 */
KALENDO_API int32_t KLMNTH(int32_t date);
KALENDO_API const char* KLMNTHS(int32_t date, int32_t scheme); /* 12 */
KALENDO_API const char* KLMNTHL(int32_t date, int32_t scheme); /* 12 */
KALENDO_API uint8_t KLWEEKDAY(int32_t date, int32_t scheme);
KALENDO_API int32_t KLWEEK(int32_t date, int32_t scheme);
KALENDO_API int32_t KLDAYOFYEAR(int32_t date);
KALENDO_API int32_t KLBEGWEEK(int32_t date, int32_t scheme);
KALENDO_API int32_t KLENDWEEK(int32_t date, int32_t scheme);
KALENDO_API int32_t KLENDMONTH(int32_t date);
KALENDO_API int32_t KLDAYSINMONTH(int32_t date);
KALENDO_API int32_t KLQTR(int32_t date);
KALENDO_API const char* KLQTRS(int32_t date, int32_t scheme); /* 12 */
KALENDO_API int32_t KLDAYSINQTR(int32_t date);
KALENDO_API int32_t KLDAYSLEFT(int32_t date);
KALENDO_API int32_t KLDAYSINYEAR(int32_t date);
KALENDO_API int32_t KLDAYSBETWEEN(int32_t from, int32_t to);
KALENDO_API int32_t KLNEXTBUSDAY(int32_t date, int32_t scheme);
KALENDO_API int32_t KLBUSINESSDAYS(int32_t from, int32_t to, int32_t scheme);
KALENDO_API int32_t KLWEEKMNTH(int32_t date, int32_t scheme);
KALENDO_API int32_t KLBUSINESSPLUS(int32_t date, int32_t count, int32_t unit, int32_t scheme);
KALENDO_API double KLSTARDATE(int32_t date, int32_t time);
KALENDO_API const char* KLJULIAN(int32_t date, int32_t style);                          /* 7 */
KALENDO_API const char* KLNOW(int32_t timeStyle, int32_t dayNameStyle, int32_t scheme); /* 60 */
KALENDO_API uint8_t KLGETHOUR(int32_t time, int32_t twelveHour);
KALENDO_API int32_t KLGETMINUTES(int32_t time);
KALENDO_API int32_t KLGETSECONDS(int32_t time);
KALENDO_API int32_t KLGETAGE(int32_t birth, int32_t asOf);
KALENDO_API const char* KLDSTARDATE(double star, int32_t timeStyle, int32_t part,
                                    int32_t scheme);                             /* 30 */
KALENDO_API const char* KLTSTARDATE(double start, double end, int32_t part);     /* 12 */
KALENDO_API const char* KLTIMEBETWEEN(int32_t start, int32_t end, int32_t part); /* 12 */
KALENDO_API int32_t KLDATEPLUS(int32_t date, int32_t count, int32_t unit);

/* Calendar picker. Style 99 opens no window: it fills the time list and month data below and
 * returns klWDate as digits. The result is also copied to KalendoReturnField.
 *
 * A window needs a display: without one the call returns "" at once and klPickerStatus() says
 * why, rather than ending the process. Threads: in a program with a Qt application of its own,
 * a call from any thread shows the window on the application's thread and waits for it. In a
 * program without one the library makes an application for each call, and Qt's widgets belong
 * to one thread for the life of the process: the first thread that opens a window owns the
 * picker, and a call from any other thread (also while the owner's window is open) is refused
 * with "" and status 2. Data-only calls (style 99) and the date functions work from any thread.
 * A refused call leaves KalendoReturnField and the exported variables as they were. */
KALENDO_API const char* KALENDO(const char* text, const char* caption, const char* folder,
                                int32_t scheme, int32_t returnType, const char* style,
                                int32_t caret);

/* How the last KALENDO call of the calling thread ended: 0 the window was shown (or no window
 * was asked for), 1 no display to show it on, 2 refused: another thread owns the picker, 3 the
 * caller's Qt application has no widgets. */
KALENDO_API int32_t klPickerStatus(void);

/* Settings, set by the caller. KalendoPath: empty for CAL.DAT in the current folder, a folder
 * ending in a path separator, or the scheme file's full name. */
KALENDO_API extern char KalendoPath[256];
KALENDO_API extern uint8_t KalendoType;
KALENDO_API extern char KalendoScheme[21];
KALENDO_API extern uint8_t KalendoReturnType;
KALENDO_API extern char KalendoReturnField[4001]; /* 1000 characters of UTF-8 */

/* Month data of the style-99 call. */
KALENDO_API extern int32_t klWDate;     /* the date worked on; 0 or less means today */
KALENDO_API extern char klMDays[42][3]; /* day numbers in grid order, "  " for blank */
KALENDO_API extern char klHeading[81];  /* 20 characters: long month name, ", ", year */
KALENDO_API extern int32_t klToday;     /* today's cell 1..42 in the current month, else 0 */

/* Time list of the style-99 call. */
KALENDO_API extern uint8_t klTPO; /* step 1..6: 5, 10, 15, 20, 30, 60 minutes */
KALENDO_API extern uint8_t klTPD; /* picture 1..6: T1, T2, T3, T3 zero hour, T7, T8 */
KALENDO_API extern int32_t klTPF; /* 1: formatted texts; else time numbers as digits */
KALENDO_API extern int32_t klTPI; /* time number of the last entry built */
KALENDO_API int32_t klTPQCount(void);
/* Entry 1..klTPQCount() (20 characters), or NULL outside that range. */
KALENDO_API const char* klTPQItem(int32_t index);

/* Range selection of the picker windows. */
KALENDO_API extern int32_t klRangeFrom;
KALENDO_API extern int32_t klRangeTo;
KALENDO_API extern char klRangeText[97]; /* 24 characters */
KALENDO_API extern int32_t klRangeLimit;
KALENDO_API extern int32_t klCurrent;
KALENDO_API extern int32_t klXPos;
KALENDO_API extern int32_t klYPos;
KALENDO_API extern int32_t klXP;
KALENDO_API extern int32_t klDay;

#ifdef __cplusplus
}
#endif

#endif /* KALENDO_H */
