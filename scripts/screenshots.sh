#!/usr/bin/env bash
# Takes the screenshots of docs/screenshots under Xvfb at 1280x1024 (with openbox for window
# frames when it is installed), and builds the manual (help/) again with them. Argument: the
# build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
if [ "${2:-}" = "--inside-xvfb" ]; then
  if command -v openbox > /dev/null; then
    openbox > /dev/null 2>&1 &
    sleep 1
  fi
  "$build/app/tarvo_screenshots" docs/screenshots "$3"
  # The event list and form, the report prompts, the preview and the label windows.
  "$build/tests/shell/windows/event_window_screens" docs/screenshots
  TARVO_SCREENSHOT_DIR=docs/screenshots "$build/tests/reports/windows/print_windows_tests" \
    > /dev/null
  exit 0
fi
cmake --build "$build" --target tarvo_screenshots event_window_screens print_windows_tests \
  tarvo_help
data=$(mktemp -d /tmp/tarvo-shots-XXXXXX)
mkdir -p docs/screenshots
xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/screenshots.sh "$build" --inside-xvfb "$data"
rm -rf "$data"
# The manual with the fresh pictures.
cmake --build "$build" --target tarvo_help
