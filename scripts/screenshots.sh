#!/usr/bin/env bash
# Takes the screenshots of docs/screenshots under Xvfb at 1280x1024 (with openbox for window
# frames when it is installed). Argument: the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" --target tarvo_screenshots
data=$(mktemp -d /tmp/tarvo-shots-XXXXXX)
mkdir -p docs/screenshots
run() {
  if command -v openbox > /dev/null; then
    openbox > /dev/null 2>&1 &
    sleep 1
  fi
  "$build/app/tarvo_screenshots" docs/screenshots "$data"
}
export -f run
export build data
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c run
rm -rf "$data"
