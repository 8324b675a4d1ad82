#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) and starts it. With a display the
# program opens its windows on a data folder of its own ($TARVO_DATA, or ~/.local/share/tarvo);
# without one it says so and shows its main job headless on a fresh data folder: an event is
# added, its deals made, analysed and written to deal files.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Compiler cache shared by every clone of the project: paths are hashed relative to the clone.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVO_BUILD_TESTS=OFF > /dev/null
cmake --build "$build" --parallel "$(nproc)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  data="${TARVO_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/tarvo}"
  mkdir -p "$data"
  echo "Data folder: $data"
  exec "$build/app/tarvo" --data "$data"
fi
echo "No display is available for the windows: showing the main job on the command line."
bash scripts/demo.sh "$PWD/$build"
