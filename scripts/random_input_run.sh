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
source scripts/x_display.sh
start_x_display random_input_run "$build"
python3 scripts/random_input.py "$1" "$2" "$build"
