#!/usr/bin/env bash
# The program's main job, headless, on a fresh data folder. Argument: the build folder.
set -euo pipefail
build="$1"
tarvo="$build/app/tarvo"
data=$(mktemp -d /tmp/tarvo-demo-XXXXXX)
run() { printf '$ tarvo'; printf ' %q' "$@"; echo; "$tarvo" --data "$data" "$@"; echo; }
has() { "$tarvo" --help | grep -q "tarvo $1"; }

echo "Data folder: $data"
echo
run category list
run event add "Monday Pairs" --category 6 --boards 24 --description "Club championship, heat 1" --sponsor "Sponsored by: the bar"
run event list
if has prepare; then
  run prepare 1
  run stats 1
  run export 1 --folder "$data" --format bri
  run export 1 --folder "$data" --format pbn
  run import "$data/MondayPa.BRI"
  run event list
fi
if has analyse; then
  run analyse 1
  run export 1 --folder "$data" --format pbn --replace
  run export 1 --folder "$data" --format dup
fi
if has "print"; then
  run print handrecords 1 --style E --pdf "$data/handrecords-E.pdf"
  run print travellers 1 --style A --section "North-South" --pdf "$data/travellers.pdf"
  run print stats 1 --pdf "$data/stats.pdf"
  run print labels 1 --pdf "$data/labels.pdf"
fi
if has "deal"; then
  run config set CON:AUTOFORWARD 1
  run deal 1 --port virtual --board 22 --run --pace 10 < /dev/null
fi
run files info
