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
source scripts/x_display.sh
start_x_display kill_evening "$build"
python3 scripts/kill_evening.py "$1" "$2" "$build"
