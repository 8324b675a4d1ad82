#!/usr/bin/env python3
"""The picker as a Python program meets it through ctypes: without a display, from threads,
and the shipped library without the test build's scripted presses. Each case runs in a process
of its own, since what fails here ends a process.

Usage: picker_robustness.py path/to/libkalendo.so path/to/libkalendo_test.so
"""
import ctypes
import os
import subprocess
import sys
import threading

I32 = ctypes.c_int32
MAY27 = b"81234"  # 27 May 2023
JUNE27 = b"81265"


def load(path):
    lib = ctypes.CDLL(os.path.abspath(path))
    lib.KALENDO.restype = ctypes.c_char_p
    lib.KALENDO.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_char_p, I32, I32,
                            ctypes.c_char_p, I32]
    lib.klPickerStatus.restype = I32
    lib.klPickerStatus.argtypes = []
    return lib


def pick(lib, presses="Next Month;Paste and exit"):
    """Returns the call's result and status, both read on the calling thread."""
    os.environ["KALENDO_TEST_PRESS"] = presses
    result = lib.KALENDO(MAY27, b"Kalendo", b"", 0, 1, b"1", 0)
    return result, lib.klPickerStatus()


def case_no_display(path):
    lib = load(path)
    field = (ctypes.c_char * 4001).in_dll(lib, "KalendoReturnField")
    field.value = b"kept"
    assert pick(lib) == (b"", 1), pick(lib)
    assert field.value == b"kept", field.value
    assert lib.KLDOW(81234, 0) == 7


def case_threads(path):
    lib = load(path)
    outcomes = {}

    def call(name):
        outcomes[name] = pick(lib)

    worker = threading.Thread(target=call, args=("worker",))
    worker.start()
    worker.join()
    assert outcomes["worker"] == (JUNE27, 0), outcomes
    # The worker's thread owns the picker now; neither the main thread nor a third may open it.
    assert pick(lib) == (b"", 2), pick(lib)
    third = threading.Thread(target=call, args=("third",))
    third.start()
    third.join()
    assert outcomes["third"] == (b"", 2), outcomes


def case_press(path):
    lib = load(path)
    print(pick(lib, "Next Month;Paste and exit")[0].decode(), flush=True)


def run_case(case, library, environment, timeout=60):
    command = [sys.executable, __file__, "--case", case, library]
    return subprocess.run(command, env=environment, capture_output=True, text=True,
                           timeout=timeout)


def expect_passes(case, library, environment):
    done = run_case(case, library, environment)
    assert done.returncode == 0, f"{case} ended with {done.returncode}:\n{done.stderr}"


def main():
    shipped, tested = (os.path.abspath(p) for p in sys.argv[1:3])
    base = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KALENDO_TEST_PRESS")}

    # No display at all, and a display that is not there: an error value, not exit 134.
    for extra in ({}, {"QT_QPA_PLATFORM": "xcb"}, {"DISPLAY": ":4711"},
                  {"QT_QPA_PLATFORM": "wayland", "XDG_RUNTIME_DIR": "/nonexistent"}):
        for library in (shipped, tested):
            expect_passes("no-display", library, dict(base, **extra))

    offscreen = dict(base, QT_QPA_PLATFORM="offscreen")
    expect_passes("threads", tested, offscreen)

    # The presses drive the test build's window; the shipped library ignores them, so its
    # window waits for a user until the process is stopped.
    done = run_case("press", tested, offscreen)
    assert done.returncode == 0 and done.stdout.strip() == JUNE27.decode(), done
    try:
        done = run_case("press", shipped, offscreen, timeout=4)
        raise AssertionError(f"the shipped library followed KALENDO_TEST_PRESS: {done}")
    except subprocess.TimeoutExpired:
        pass
    with open(shipped, "rb") as library:
        assert b"KALENDO_TEST_PRESS" not in library.read()
    print("kalendo picker robustness check passed")


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "--case":
        {"no-display": case_no_display, "threads": case_threads,
         "press": case_press}[sys.argv[2]](sys.argv[3])
    else:
        main()
