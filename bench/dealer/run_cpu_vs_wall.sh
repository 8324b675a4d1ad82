#!/usr/bin/env bash
# CPU time against wall time of a 24-board run with the virtual machine at its default pace
# (25 ms a card, 1 s between boxes). Usage: run_cpu_vs_wall.sh BUILD_DIR [PACE_MS] [BOX_PAUSE_MS]
set -euo pipefail
build=${1:?build directory}
pace=${2:-25}
pause=${3:-1000}
tarvo="$build/app/tarvo"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
"$tarvo" --data "$work" event add "Bench night" --category 6 --boards 24 >/dev/null
"$tarvo" --data "$work" config set CON:AUTOFORWARD 1 >/dev/null
"$tarvo" --data "$work" config set CON:CARDTYPE "Bar Coded" >/dev/null
"$tarvo" --data "$work" prepare 1 >/dev/null
python3 - "$tarvo" "$work" "$pace" "$pause" <<'PY'
import resource, subprocess, sys, time
tarvo, work, pace, pause = sys.argv[1:]
start = time.monotonic()
run = subprocess.run([tarvo, "--data", work, "deal", "1", "--port", "virtual", "--run",
                      "--pace", pace, "--box-pause", pause],
                     stdin=subprocess.DEVNULL, capture_output=True, text=True)
wall = time.monotonic() - start
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
cpu = usage.ru_utime + usage.ru_stime
last = [l for l in run.stdout.splitlines() if l.startswith(("Status:", "Virtual"))][-2:]
print("\n".join(last))
print(f"24 boards: wall {wall:.2f} s, cpu {cpu:.3f} s (user {usage.ru_utime:.3f}, "
      f"system {usage.ru_stime:.3f}), cpu/wall {100 * cpu / wall:.2f} %")
sys.exit(run.returncode)
PY
