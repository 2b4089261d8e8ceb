#!/usr/bin/env bash
# Seeded random input into the real game window for a while, on a display of its own (Xvfb with openbox).
# Usage: scripts/random_input_run.sh SEED MINUTES [BUILD_DIR (build)]
# Exit status 0 when the game never crashed or hung, its money added up and its journal played back to
# the same table; 1 with the fault and the folder of the run's files otherwise (scripts/random_input.py).
set -euo pipefail
cd "$(dirname "$0")/.."
[[ $# -ge 2 && "$1" =~ ^[0-9]+$ && "$2" =~ ^[0-9]+([.][0-9]+)?$ ]] || {
  echo "usage: $0 SEED MINUTES [BUILD_DIR]" >&2
  exit 2
}
build=$(realpath "${3:-build}")
for tool in Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "random_input_run: $tool is missing (scripts/deps.sh --ci)" >&2; exit 2; }
done
[[ -x "$build/zandek" && -x "$build/zandek-sim" ]] || { echo "random_input_run: build $build first" >&2; exit 2; }

# Xvfb picks a free display and tells its number once it takes clients.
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
[[ -n "$display" ]] || { echo "random_input_run: Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$display"
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
python3 scripts/random_input.py "$1" "$2" "$build"
