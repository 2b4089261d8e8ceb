#!/usr/bin/env bash
# Autoplay at Instant pace in the window (offscreen) beside zandek-sim run of one table, for the same rolls.
# Usage: bench/autoplay_instant.sh [BUILD_DIR] [ROLLS]   (default build and 10000; zandek and zandek-sim built)
# RUNS sets the runs of each program (default 7). Prints one line of medians:
#   autoplay_instant_ROLLS_rolls window=Ws start_and_end=Es sim=Ss per_roll_us=U ratio=R(target 2)
# where the window's figure less its start and end (the same game playing one roll) is set against the
# simulator's whole run, start included.
set -uo pipefail
cd "$(dirname "$0")/.."
bin=$(realpath "${1:-build}")
rolls=${2:-10000}
runs=${RUNS:-7}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

seconds() {
  local s e
  s=$(date +%s.%N)
  "$@" >/dev/null 2>&1 || return 1
  e=$(date +%s.%N)
  awk -v s="$s" -v e="$e" 'BEGIN { printf "%.4f\n", e - s }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else printf "%.4f\n", v[int((NR + 1) / 2)] }'; }
game() {  # rolls
  XDG_CONFIG_HOME="$home/c" XDG_STATE_HOME="$home/s" QT_QPA_PLATFORM=offscreen \
    seconds timeout 120 "$bin/zandek" --autoplay pass-odds --seed 3 --rolls "$1" --pace instant --quit
}

window=$(for _ in $(seq "$runs"); do game "$rolls"; done | median)
empty=$(for _ in $(seq "$runs"); do game 1; done | median)
sim=$(for _ in $(seq "$runs"); do
  seconds "$bin/zandek-sim" run --strategy pass-odds --seed 3 --rolls "$rolls" --jobs 1 --quiet
done | median)
if [[ $window == nan || $empty == nan || $sim == nan ]]; then
  echo "autoplay_instant_${rolls}_rolls skipped: zandek --autoplay or zandek-sim failed"
  exit 1
fi
awk -v w="$window" -v e="$empty" -v s="$sim" -v n="$rolls" 'BEGIN {
  printf "autoplay_instant_%d_rolls window=%.3fs start_and_end=%.3fs sim=%.3fs per_roll_us=%.2f ratio=%.1f(target 2)\n",
    n, w, e, s, (w - e) / n * 1e6, (w - e) / s }'
