#!/bin/sh
# Runs a command in a D-Bus session and a runtime folder of its own. The accessibility bus keeps
# its socket in the runtime folder: checks running side by side must never share one, or a
# program registers with another check's desktop.
# Usage: own_session.sh command [arguments...]
runtime=$(mktemp -d /tmp/tarvo-runtime-XXXXXX) || exit 1
XDG_RUNTIME_DIR=$runtime dbus-run-session -- "$@"
status=$?
rm -rf "$runtime"
exit $status
