#!/usr/bin/env bash
# Installs what is missing, builds every test with AddressSanitizer and UBSan, runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Compiler cache shared by every clone of the project: paths are hashed relative to the clone.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
build=build-test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVO_SANITIZE=ON \
      -DTARVO_BUILD_BENCH=OFF > /dev/null
# Test discovery runs the widget tests at build time: they draw off screen.
export QT_QPA_PLATFORM=offscreen
cmake --build "$build" --parallel "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
