#!/usr/bin/env bash
# Autoplay at Instant pace in the window (offscreen) beside zandek-sim run of one table, for the same rolls.
# Usage: bench/autoplay_instant.sh [BUILD_DIR] [ROLLS]   (default build and 10000; zandek and zandek-sim built)
# RUNS sets the runs of each program (default 7); LUA=1 plays bench/pass_odds.lua, the same bets in Lua
# (its calls beside the window, on a thread of their own), instead of pass-odds. Prints two lines of medians, of wall time and of CPU
# time (user and system; steadier on a busy machine):
#   autoplay_instant_ROLLS_rolls window=Ws start_and_end=Es sim=Ss per_roll_us=U ratio=R(target 2)
#   autoplay_instant_ROLLS_rolls_cpu ...
# where the window's figure less its start and end (the same game playing one roll) is set against the
# simulator's whole run, start included. The strategy and seed play all ROLLS without running out of
# cash in the window (which has no top-ups) up to 19556 rolls; the script says so when they do not.
set -uo pipefail
cd "$(dirname "$0")/.."
bin=$(realpath "${1:-build}")
rolls=${2:-10000}
runs=${RUNS:-7}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# "WALL CPU" of one run, in seconds; nothing when it fails.
seconds() {
  local TIMEFORMAT="%3R %3U %3S" status
  { time "$@" >"$home/out" 2>/dev/null; } 2>"$home/time"
  status=$?
  ((status == 0)) || return 1
  awk '{ printf "%.4f %.4f\n", $1, $2 + $3 }' "$home/time"
}
median() {  # of the column given
  awk -v c="$1" '{ print $c }' | sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else printf "%.4f\n", v[int((NR + 1) / 2)] }'
}
strategy=(pass-odds)
simStrategy=(--strategy pass-odds)
label=
if [[ ${LUA:-0} == 1 ]]; then
  strategy=("$PWD/bench/pass_odds.lua")
  simStrategy=(--strategy-file "$PWD/bench/pass_odds.lua")
  label=_lua
fi
game() {  # rolls
  XDG_CONFIG_HOME="$home/c" XDG_STATE_HOME="$home/s" QT_QPA_PLATFORM=offscreen \
    seconds timeout 120 "$bin/zandek" --autoplay "${strategy[@]}" --seed 3 --rolls "$1" --pace instant --quit || return 1
  grep -q "^autoplay done: $1 rolls" "$home/out" || echo "autoplay_instant: the window did not play all $1 rolls" >&2
}

for _ in $(seq "$runs"); do game "$rolls"; done >"$home/window"
for _ in $(seq "$runs"); do game 1; done >"$home/empty"
for _ in $(seq "$runs"); do
  seconds "$bin/zandek-sim" run "${simStrategy[@]}" --seed 3 --rolls "$rolls" --jobs 1 --quiet
done >"$home/sim"
for column in 1 2; do
  window=$(median $column <"$home/window")
  empty=$(median $column <"$home/empty")
  sim=$(median $column <"$home/sim")
  if [[ $window == nan || $empty == nan || $sim == nan ]]; then
    echo "autoplay_instant${label}_${rolls}_rolls skipped: zandek --autoplay or zandek-sim failed"
    exit 1
  fi
  awk -v w="$window" -v e="$empty" -v s="$sim" -v n="$rolls" -v name="$label$([[ $column == 2 ]] && echo _cpu)" 'BEGIN {
    printf "autoplay_instant_%d_rolls%s window=%.3fs start_and_end=%.3fs sim=%.3fs per_roll_us=%.2f ratio=%.1f(target 2)\n",
      n, name, w, e, s, (w - e) / n * 1e6, (w - e) / (s > 0 ? s : 0.001) }'
done
