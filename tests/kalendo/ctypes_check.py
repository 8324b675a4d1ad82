#!/usr/bin/env python3
"""Loads libkalendo by path, as a program in another language would, and calls its functions
by name. Runs in an empty folder, so no scheme file is present: the defaults must answer.

Usage: ctypes_check.py path/to/libkalendo.so
"""
import ctypes
import datetime
import os
import sys
import tempfile

I32 = ctypes.c_int32
DAY4 = datetime.date(1801, 1, 1)


def day_number(date):
    return (date - DAY4).days + 4


def bind(lib):
    text = ctypes.c_char_p
    signatures = {
        "KLLEAPYEAR": (ctypes.c_uint8, [I32]),
        "KLDOW": (I32, [I32, I32]),
        "KLDOWS": (text, [I32, I32]),
        "KLDOWL": (text, [I32, I32]),
        "KLMNTHL": (text, [I32, I32]),
        "KLWEEKDAY": (ctypes.c_uint8, [I32, I32]),
        "KLENDWEEK": (I32, [I32, I32]),
        "KLNEXTBUSDAY": (I32, [I32, I32]),
        "KLBUSINESSPLUS": (I32, [I32, I32, I32, I32]),
        "KLDATEPLUS": (I32, [I32, I32, I32]),
        "KLDAYSLEFT": (I32, [I32]),
        "KLJULIAN": (text, [I32, I32]),
        "KLTIMEBETWEEN": (text, [I32, I32, I32]),
        "KLGETHOUR": (ctypes.c_uint8, [I32, I32]),
        "KLGETAGE": (I32, [I32, I32]),
        "KLSTARDATE": (ctypes.c_double, [I32, I32]),
        "KLDSTARDATE": (text, [ctypes.c_double, I32, I32, I32]),
        "KALENDO": (text, [text, text, text, I32, I32, text, I32]),
        "klTPQCount": (I32, []),
        "klTPQItem": (text, [I32]),
    }
    for name, (result, arguments) in signatures.items():
        function = getattr(lib, name)
        function.restype = result
        function.argtypes = arguments


def main():
    lib = ctypes.CDLL(os.path.abspath(sys.argv[1]))
    bind(lib)
    os.chdir(tempfile.mkdtemp(prefix="kalendo-ctypes-"))
    path = ctypes.c_char.__mul__(256).in_dll(lib, "KalendoPath")
    path.value = b""
    assert not os.path.exists("CAL.DAT")

    d = day_number
    for date in (datetime.date(1801, 1, 4), datetime.date(2024, 6, 16), datetime.date(2200, 12, 28)):
        assert lib.KLDOW(d(date), 0) == date.isoweekday() % 7 + 1, date
    for day in range(7, 150000, 7 * 101):
        assert lib.KLDOW(day, 0) == 1, day
    assert [lib.KLLEAPYEAR(d(datetime.date(y, 6, 1))) for y in (1900, 2000, 2024)] == [0, 1, 1]
    feb5 = d(datetime.date(2024, 2, 5))
    assert [lib.KLJULIAN(feb5, s) for s in (1, 2, 3)] == [b"2024036", b"4036   ", b"036    "]
    assert lib.KLTIMEBETWEEN(123456, 123456, 0) == b"0:1" + b" " * 9
    assert lib.KLGETAGE(d(datetime.date(2001, 3, 10)), d(datetime.date(2021, 3, 9))) == 19
    assert lib.KLDOWS(d(datetime.date(2024, 6, 15)), 0) == b"Sat         "
    assert lib.KLDOWL(d(datetime.date(2024, 6, 12)), 0) == b"Wednesday   "
    assert lib.KLMNTHL(d(datetime.date(2024, 9, 1)), 0) == b"September   "
    assert lib.KLWEEKDAY(d(datetime.date(2024, 6, 15)), 0) == 0
    friday = d(datetime.date(2024, 6, 14))
    assert lib.KLNEXTBUSDAY(friday, 0) == friday + 3
    assert lib.KLBUSINESSPLUS(friday, 1, 1, 0) == friday + 3
    assert lib.KLDATEPLUS(d(datetime.date(2024, 1, 31)), 1, 3) == d(datetime.date(2024, 3, 2))
    assert lib.KLDAYSLEFT(d(datetime.date(2024, 12, 31))) == 0
    assert lib.KLDAYSLEFT(d(datetime.date(2024, 1, 1))) == 365
    assert lib.KLGETHOUR(30 * 6000 + 1, 1) == 12
    star = lib.KLSTARDATE(80000, 3600001)
    assert abs(star - 80000.416666) < 1e-9, star
    assert lib.KLDSTARDATE(star, 4, 0, 0).rstrip() == b"80000 10:00:00"

    ctypes.c_int32.in_dll(lib, "klWDate").value = d(datetime.date(2024, 2, 20))
    ctypes.c_uint8.in_dll(lib, "klTPO").value = 6
    ctypes.c_int32.in_dll(lib, "klTPF").value = 0
    result = lib.KALENDO(b"", b"Kalendo", b"", 0, 1, b"99", 0)
    assert result == str(d(datetime.date(2024, 2, 20))).encode(), result
    heading = (ctypes.c_char * 81).in_dll(lib, "klHeading").value
    assert heading == b"February, 2024      ", heading
    cells = (ctypes.c_char * 3 * 42).in_dll(lib, "klMDays")
    assert [cells[i].value for i in (3, 4, 32, 33)] == [b"  ", b"1 ", b"29", b"  "]
    assert lib.klTPQCount() == 24
    assert lib.klTPQItem(24).rstrip() == str(1 + 23 * 360000).encode()
    check_picker(lib)
    print("kalendo ctypes check passed")


def pick(lib, presses, text, return_type, style):
    """Opens a picker window; the library presses the named buttons (or keys) in turn."""
    os.environ["KALENDO_TEST_PRESS"] = presses
    try:
        return lib.KALENDO(text, b"Kalendo", b"", 0, return_type, style, 0)
    finally:
        del os.environ["KALENDO_TEST_PRESS"]


def check_picker(lib):
    d = day_number
    may15 = str(d(datetime.date(2024, 5, 15))).encode()
    result = pick(lib, "Next Month;Paste and exit", may15, 1, b"1")
    assert result == str(d(datetime.date(2024, 6, 15))).encode(), result
    field = (ctypes.c_char * 4001).in_dll(lib, "KalendoReturnField").value
    assert field == result, field
    jan31 = str(d(datetime.date(2024, 1, 31))).encode()
    result = pick(lib, "Next Month;Paste and exit", jan31, 1, b"1")
    assert result == str(d(datetime.date(2024, 3, 2))).encode(), result
    assert pick(lib, "Next Month;Exit do not paste", may15, 1, b"1") == b""
    assert pick(lib, "Next Year;close", may15, 1, b"7") == b""
    assert pick(lib, "Paste and exit", may15, 1, b"12") == b""


if __name__ == "__main__":
    main()
