#!/usr/bin/env bash
# Idle CPU of the game with a window of its own open: starts zandek under Xvfb, opens Game > Configure (or
# Game > History) with the keyboard (xdotool), leaves the window alone and prints the share of a core the game
# used over 10 s.
# Usage: bench/idle_cpu_dialog.sh [path/to/zandek [configuration|history]]   (default: build/zandek,
# configuration). Exit status 2: a tool is missing.
set -euo pipefail

zandek=${1:-build/zandek}
case ${2:-configuration} in
  configuration) key=c title="Configuration" figure=idle_cpu_percent_dialog_open ;;
  history) key=h title="ZANDEK! History" figure=idle_cpu_percent_history_open ;;
  *) echo "idle_cpu_dialog: no window called ${2}" >&2; exit 1 ;;
esac
if [[ ! -x $zandek ]]; then
  echo "idle_cpu_dialog: no executable at $zandek" >&2
  exit 1
fi
command -v xvfb-run >/dev/null || { echo "idle_cpu_dialog: xvfb-run is missing (apt-get install xvfb)" >&2; exit 2; }
command -v xdotool >/dev/null || { echo "idle_cpu_dialog: xdotool is missing (apt-get install xdotool)" >&2; exit 2; }

config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT

# Inside the virtual display: start the game with a fresh settings folder, give the main window the
# keyboard, press Alt+G then the window's letter, check that the window is there, then read the game's
# user + system CPU ticks from /proc/<pid>/stat over 10 s.
measure='
  set -eu
  XDG_CONFIG_HOME="$CONFIG" XDG_STATE_HOME="$CONFIG/state" QT_QPA_PLATFORM=xcb "$ZANDEK" >/dev/null 2>&1 &
  pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  window=""
  for _ in $(seq 50); do
    window=$(xdotool search --name "^ZANDEK! version 1.02$" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  if [ -z "$window" ]; then echo "idle_cpu_dialog: the main window did not appear" >&2; exit 1; fi
  sleep 1
  xdotool windowfocus "$window"
  xdotool key alt+g
  sleep 0.3
  xdotool key "$KEY"
  dialog=""
  for _ in $(seq 30); do
    dialog=$(xdotool search --name "^$TITLE\$" 2>/dev/null | head -1 || true)
    [ -n "$dialog" ] && break
    sleep 0.1
  done
  if [ -z "$dialog" ]; then echo "idle_cpu_dialog: the $TITLE window did not open" >&2; exit 1; fi
  sleep 1
  if ! kill -0 "$pid" 2>/dev/null; then echo "idle_cpu_dialog: zandek ended" >&2; exit 1; fi
  # CPU time in ns of all the game'"'"'s threads (schedstat), else in clock ticks from stat.
  if [ -r "/proc/$pid/task/$pid/schedstat" ]; then
    cpu() { cat /proc/$pid/task/*/schedstat | awk "{ s += \$1 } END { printf \"%d\", s }"; }
    unit=1000000000
  else
    cpu() { awk "{print \$14 + \$15}" "/proc/$pid/stat"; }
    unit=$(getconf CLK_TCK)
  fi
  before=$(cpu)
  sleep 10
  after=$(cpu)
  awk -v a="$before" -v b="$after" -v unit="$unit" \
    "BEGIN { printf \"$FIGURE %.3f\n\", (b - a) / unit / 10 * 100 }"
'
KEY=$key TITLE=$title FIGURE=$figure CONFIG=$config ZANDEK=$(realpath "$zandek") xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$measure"
