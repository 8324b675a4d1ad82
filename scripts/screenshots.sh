#!/usr/bin/env bash
# Takes the screenshots of docs/screenshots under Xvfb at 1280x1024 (with openbox for window
# frames when it is installed); the manual (help/) shows them, so the next build puts the fresh
# pictures into the help collection. Argument: the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
if [ "${2:-}" = "--inside-xvfb" ]; then
  if command -v openbox > /dev/null; then
    openbox > /dev/null 2>&1 &
    sleep 1
  fi
  exec "$build/app/tarvo_screenshots" docs/screenshots "$3"
fi
cmake --build "$build" --target tarvo_screenshots
data=$(mktemp -d /tmp/tarvo-shots-XXXXXX)
mkdir -p docs/screenshots
xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/screenshots.sh "$build" --inside-xvfb "$data"
rm -rf "$data"
