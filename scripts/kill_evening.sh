#!/usr/bin/env bash
# An evening played with the mouse in the real game window and killed at random moments, on a display of its
# own (Xvfb with openbox): every kill is taken up again to the table it left (scripts/kill_evening.py).
# Usage: scripts/kill_evening.sh SEED KILLS [BUILD_DIR (build)]
# Exit status 0 when every journal a kill left was whole and taken up again to its table; 1 with the fault
# and the folder of the run's files otherwise; 2 when it cannot run.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ $# -ge 2 && "$1" =~ ^[0-9]+$ && "$2" =~ ^[0-9]+$ ]] || {
  echo "usage: $0 SEED KILLS [BUILD_DIR]" >&2
  exit 2
}
build=$(realpath "${3:-build}")
for tool in Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "kill_evening: $tool is missing (scripts/deps.sh --ci)" >&2; exit 2; }
done
[[ -x "$build/zandek" && -x "$build/zandek-sim" ]] || { echo "kill_evening: build $build first" >&2; exit 2; }

# Xvfb picks a free display and tells its number.
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r -t 30 display <"$fifo" || display=
rm -f "$fifo"
manager=
stop() {
  [[ -n "$manager" ]] && kill "$manager" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null || true
}
trap stop EXIT
[[ -n "$display" ]] || { echo "kill_evening: Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$display"
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
python3 scripts/kill_evening.py "$1" "$2" "$build"
