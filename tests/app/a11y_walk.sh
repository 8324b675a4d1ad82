#!/bin/sh
# Runs a11y_walk.py in a D-Bus session of its own. Skipped (77) only when there is no X server
# to start or no D-Bus session; a missing accessibility bus or pyatspi is a failure.
# Usage: a11y_walk.sh path/to/tarvo
here=$(dirname "$0")
for tool in Xvfb dbus-run-session dbus-send; do
    if ! command -v "$tool" > /dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed, so the accessibility tree cannot be walked"
        exit 77
    fi
done
if [ ! -x /usr/libexec/at-spi-bus-launcher ]; then
    echo "at-spi-bus-launcher is missing (package at-spi2-core)" >&2
    exit 1
fi
python=
for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c 'import pyatspi' > /dev/null 2>&1; then
        python=$candidate
        break
    fi
done
if [ -z "$python" ]; then
    echo "pyatspi is missing (package python3-pyatspi)" >&2
    exit 1
fi
exec sh "$here/own_session.sh" "$python" "$here/a11y_walk.py" "$@"
