#!/usr/bin/env bash
# A 24-board run through the dealing window against tarvo-machine, which checks every board it
# is sent against the event's exported deal file. Prints the window's figures (longest GUI
# block, CPU against wall time) and the machine's verdict; with SHOTS=DIR also saves screenshots
# of the window mid-run, faces and backs.
# Usage: run_view_hands.sh BUILD_DIR [PACE_MS] [BOX_PAUSE_MS]      (needs xvfb-run)
set -euo pipefail
build=$(realpath "${1:?build directory}")
pace=${2:-25}
pause=${3:-1000}
tarvo="$build/app/tarvo"
work=$(mktemp -d)
machine_pid=
cleanup() {
    [ -n "$machine_pid" ] && kill "$machine_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/tarvo"
"$tarvo" --data "$work" event add "Club night" --category 6 --boards 24 >/dev/null
"$tarvo" --data "$work" config set CON:AUTOFORWARD 1 >/dev/null
"$tarvo" --data "$work" config set CON:CARDTYPE "Bar Coded" >/dev/null
"$tarvo" --data "$work" config set CON:SERIAL_PORT 1 >/dev/null
"$tarvo" --data "$work" prepare 1 >/dev/null
"$tarvo" --data "$work" export 1 --folder "$work" --name CLUB >/dev/null
printf '[Ports]\nCom1=%s\n' "$work/machine" > "$XDG_CONFIG_HOME/tarvo/MerixD.ini"

run_window() {  # $1: machine log, rest: options of the window program
    local log=$1
    shift
    "$build/app/tarvo-machine" --verify "$work/CLUB.BRI" --link "$work/machine" --pace "$pace" \
        --box-pause "$pause" > "$log" &
    machine_pid=$!
    for _ in $(seq 50); do [ -e "$work/machine" ] && break; sleep 0.1; done
    xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$build/bench/dealer/tarvo_view_hands_run" --data "$work" --event 1 "$@"
    kill "$machine_pid"
    wait "$machine_pid" || true
    machine_pid=
    local delivered in_order=0
    delivered=$(grep -c "as stored" "$log" || true)
    for n in $(seq 24); do
        grep -qx "deal $n is board $n as stored" "$log" && in_order=$((in_order + 1))
    done
    echo "Machine: $delivered boards as stored, $in_order of 24 in order," \
        "$(grep -c MISMATCH "$log" || true) mismatches"
}

echo "== Run with heartbeat"
run_window "$work/machine1.log" ${SHOTS:+--shot "$SHOTS/view-hands-mid-run.png"}
echo "== Run without heartbeat (CPU)"
run_window "$work/machine2.log" --no-heartbeat
if [ -n "${SHOTS:-}" ]; then
    echo "== Run with card backs shown (design 13)"
    "$tarvo" --data "$work" config set CON:SHOW_CARDS No >/dev/null
    "$tarvo" --data "$work" config set CON:CARD_BACKS 13 >/dev/null
    run_window "$work/machine3.log" --shot "$SHOTS/view-hands-backs.png" --shot-board 2
fi
