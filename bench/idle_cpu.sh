#!/usr/bin/env bash
# Idle CPU of the game: starts zandek under Xvfb, leaves it alone and prints the share of a core it used.
# Usage: bench/idle_cpu.sh [path/to/zandek]   (default: build/zandek)
set -euo pipefail

zandek=${1:-build/zandek}
if [[ ! -x $zandek ]]; then
  echo "idle_cpu: no executable at $zandek" >&2
  exit 1
fi
command -v xvfb-run >/dev/null || { echo "idle_cpu: xvfb-run is missing (apt-get install xvfb)" >&2; exit 1; }

config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT

# Inside the virtual display: start the game with a fresh settings folder, let it settle for 2 s,
# then read its user + system CPU ticks from /proc/<pid>/stat over 10 s.
measure='
  set -eu
  XDG_CONFIG_HOME="$CONFIG" XDG_STATE_HOME="$CONFIG/state" QT_QPA_PLATFORM=xcb "$ZANDEK" >/dev/null 2>&1 &
  pid=$!
  sleep 2
  if ! kill -0 "$pid" 2>/dev/null; then echo "idle_cpu: zandek ended during start-up" >&2; exit 1; fi
  ticks() { awk "{print \$14 + \$15}" "/proc/$pid/stat"; }
  before=$(ticks)
  sleep 10
  after=$(ticks)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v a="$before" -v b="$after" -v hz="$(getconf CLK_TCK)" \
    "BEGIN { printf \"idle_cpu_percent %.2f\n\", (b - a) / hz / 10 * 100 }"
'
CONFIG=$config ZANDEK=$(realpath "$zandek") xvfb-run -a bash -c "$measure"
