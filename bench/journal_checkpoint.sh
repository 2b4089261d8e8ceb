#!/usr/bin/env bash
# A long evening's journal, written as the window keeps it (checkpoints and all), taken up by the window:
# how long the resume takes and the memory it peaks at, against the number of rolls.
# Usage: bench/journal_checkpoint.sh [BUILD_DIR] [ROLLS...]   (default build, 200000 2000000; the build
# needs -DZANDEK_BENCHMARKS=ON for bench/journal_evening)
# For each count, journal_evening writes the evening where the journal of the last game stands (and says
# its own peak memory), zandek (offscreen) starts on it, and the resume is over when the journal is
# started again from the resumed session; zandek-sim then replays that journal to the cash it left.
# One line each:
#   journal_checkpoint_ROLLS_rolls evening_mb=E file_bytes=B writer_peak_mb=W seconds=S peak_mb=M
#     result=resumed|refused|ended cash=C resumed_cash=R
set -uo pipefail
cd "$(dirname "$0")/.."
bin=$(realpath "${1:-build}")
shift || true
counts=("$@")
((${#counts[@]})) || counts=(200000 2000000)
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

for rolls in "${counts[@]}"; do
  rm -rf "$home/s" "$home/c"
  mkdir -p "$home/s/zandek"
  journal="$home/s/zandek/current.zsession"
  written=$("$bin/bench/journal_evening" "$rolls" "$journal") || exit 1
  field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$written"; }
  inode=$(stat -c %i "$journal")
  start=$(date +%s.%N)
  XDG_CONFIG_HOME="$home/c" XDG_STATE_HOME="$home/s" QT_QPA_PLATFORM=offscreen "$bin/zandek" >/dev/null 2>&1 &
  pid=$!
  result=""
  peak=0
  while kill -0 "$pid" 2>/dev/null; do
    hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    [[ -n "$hwm" ]] && ((hwm > peak)) && peak=$hwm
    if compgen -G "$home/s/zandek/sessions/*unreadable*" >/dev/null; then
      result=refused
    elif [[ -f "$journal" && $(stat -c %i "$journal") != "$inode" ]]; then
      result=resumed
    fi
    [[ -n "$result" ]] && break
    sleep 0.02
  done
  end=$(date +%s.%N)
  hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
  [[ -n "$hwm" ]] && ((hwm > peak)) && peak=$hwm
  sleep 0.2  # the journal's new text written whole
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  resumed=$("$bin/zandek-sim" replay "$journal" | tail -1 | sed -n 's/.*"cash":\(-\{0,1\}[0-9]*\).*/\1/p')
  awk -v r="$rolls" -v e="$(field evening_mb)" -v b="$(field file_bytes)" -v w="$(field peak_mb)" -v s="$start" \
    -v t="$end" -v p="$peak" -v x="${result:-ended}" -v c="$(field cash)" -v k="${resumed:-none}" \
    'BEGIN { printf "journal_checkpoint_%d_rolls evening_mb=%s file_bytes=%s writer_peak_mb=%s seconds=%.2f peak_mb=%.0f result=%s cash=%s resumed_cash=%s\n", r, e, b, w, t - s, p / 1024, x, c, k }'
done
