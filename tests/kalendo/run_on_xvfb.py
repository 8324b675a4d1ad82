#!/usr/bin/env python3
"""Runs a command on an X server of its own: Xvfb picks a free display itself (-displayfd), so
parallel runs never race for the same display number.

Usage: run_on_xvfb.py command [arguments...]
"""
import os
import subprocess
import sys
import tempfile
import time


def main():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        with os.fdopen(read_end) as pipe:
            display = pipe.readline().strip()
        if not display:
            print("Xvfb did not start", file=sys.stderr)
            return 1
        # The display number can come before the server's socket is there to connect to.
        socket = "/tmp/.X11-unix/X" + display
        deadline = time.monotonic() + 10
        while not os.path.exists(socket) and time.monotonic() < deadline:
            time.sleep(0.05)
        if server.poll() is not None:
            print("Xvfb ended before the command could use it", file=sys.stderr)
            return 1
        # A runtime folder of its own: an accessibility bus started in the command keeps its
        # socket there, never in one that parallel runs share.
        with tempfile.TemporaryDirectory(prefix="tarvo-runtime-") as runtime:
            environment = dict(os.environ, DISPLAY=":" + display, XDG_RUNTIME_DIR=runtime)
            return subprocess.call(sys.argv[1:], env=environment)
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())
