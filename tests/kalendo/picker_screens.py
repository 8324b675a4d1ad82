#!/usr/bin/env python3
"""Pictures of the picker windows, taken through the C interface as a caller would see them.

Usage (on an X server, e.g. xvfb-run -s "-screen 0 1280x1024x24"):
    picker_screens.py path/to/libkalendo_test.so output-folder

The test build of the library (kalendo_test) follows KALENDO_TEST_PRESS; the shipped one does not.
"""
import ctypes
import datetime
import os
import sys


def main():
    lib = ctypes.CDLL(os.path.abspath(sys.argv[1]))
    out = os.path.abspath(sys.argv[2])
    lib.KALENDO.restype = ctypes.c_char_p
    lib.KALENDO.argtypes = [ctypes.c_char_p] * 3 + [ctypes.c_int32] * 2 + [ctypes.c_char_p,
                                                                           ctypes.c_int32]
    ctypes.c_int32.in_dll(lib, "klRangeLimit").value = 1
    day = (datetime.date(2026, 12, 7) - datetime.date(1801, 1, 1)).days + 4
    shots = [
        # A text field, so the insert buttons show; two clicks fill the range.
        (b"1", 0, "8;To;18;grab:%s/kalendo-style1.png;Exit do not paste"),
        (b"7", 1, "grab:%s/kalendo-style7.png;close"),
        (b"10", 1, "key:Ctrl+PgUp;Set start date;key:Ctrl+PgDown;key:PgDown;key:Right;"
                   "Set end date;grab:%s/kalendo-style10.png;Exit do not paste"),
        (b"1", 1, "Options;grab:%s/kalendo-options.png;Cancel;Exit do not paste"),
        (b"5", 0, "grab:%s/kalendo-style5.png;Exit do not paste"),
        (b"8", 0, "grab:%s/kalendo-style8.png;Exit do not paste"),
        (b"9", 1, "grab:%s/kalendo-style9.png;close"),
        (b"3", 1, "grab:%s/kalendo-style3.png;Exit do not paste"),
        (b"4", 1, "grab:%s/kalendo-style4.png;Exit do not paste"),
        (b"6", 1, "grab:%s/kalendo-style6.png;Exit do not paste"),
    ]
    for style, return_type, script in shots:
        os.environ["KALENDO_TEST_PRESS"] = script.replace("%s", out)
        lib.KALENDO(str(day).encode(), b"Kalendo", b"", 0, return_type, style, 4)
    print("pictures written to", out)


if __name__ == "__main__":
    main()
