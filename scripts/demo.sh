#!/usr/bin/env bash
# The program's main job, headless, on a fresh data folder. Argument: the build folder.
# Exits non-zero as soon as any step fails or leaves its file missing or empty.
set -euo pipefail
build="$1"
tarvo="$build/app/tarvo"
data=$(mktemp -d /tmp/tarvo-demo-XXXXXX)
run() { printf '$ tarvo'; printf ' %q' "$@"; echo; "$tarvo" --data "$data" "$@"; echo; }
made() {
  for file in "$@"; do
    [ -s "$data/$file" ] || { echo "The step did not write $file" >&2; exit 1; }
  done
}

echo "Data folder: $data"
echo
run category list
run event add "Monday Pairs" --category 6 --boards 24 --description "Club championship, heat 1" --sponsor "Sponsored by: the bar"
run event list
run prepare 1
run seal 1 --folder "$data"
run stats 1
run export 1 --folder "$data" --format bri
run export 1 --folder "$data" --format pbn
made MondayPa.BRI
run import "$data/MondayPa.BRI" --allow-repeat
run event list
run analyse 1
run export 1 --folder "$data" --format pbn --replace
run export 1 --folder "$data" --format dup
run print handrecords 1 --style E --pdf "$data/handrecords-E.pdf"
run print travellers 1 --style A --section "North-South" --pdf "$data/travellers.pdf"
run print stats 1 --pdf "$data/stats.pdf"
run print labels 1 --pdf "$data/labels.pdf"
made handrecords-E.pdf travellers.pdf stats.pdf labels.pdf
run config set CON:AUTOFORWARD 1
run deal 1 --port virtual --board 22 --run --pace 10 < /dev/null
run log 1
run reveal 1 --folder "$data"
key=$("$tarvo" --data "$data" reveal 1 --folder "$data" | sed -n 's/.*[Kk]ey[^0-9a-f]*\([0-9a-f]\{64\}\).*/\1/p' | head -n 1)
seal=$(ls "$data"/*.seal.txt | head -n 1)
run verify "$seal" --key "$key" "$data/MondayPa.BRI"
run files info
echo "The main job worked: deals made, analysed, exported, printed and dealt on the virtual machine."
