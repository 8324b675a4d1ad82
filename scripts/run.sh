#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) and shows its main job on a fresh
# data folder: an event is added, its deals made, analysed and written to deal files.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVO_BUILD_TESTS=OFF > /dev/null
cmake --build "$build" --parallel "$(nproc)"
bash scripts/demo.sh "$PWD/$build"
