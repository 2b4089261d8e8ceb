#!/usr/bin/env bash
# A long evening's journal, written as the window keeps it (checkpoints and all), taken up by the window:
# how long the resume takes and the memory it peaks at, against the number of rolls.
# Usage: bench/journal_checkpoint.sh [BUILD_DIR] [ROLLS...]   (default build, 200000 2000000; the build
# needs -DZANDEK_BENCHMARKS=ON for bench/journal_evening)
# Two evenings of each count:
#  - written: bench/journal_evening writes it where the journal of the last game stands (its own peak
#    memory said as writer_peak_mb);
#  - window: the window itself plays it, zandek --autoplay bench/even_money.lua --pace instant --quit on a
#    $60,000 table (its peak memory said as writer_peak_mb, its time as played_s).
# Then zandek (offscreen) starts on the journal; the resume is over when the journal is started again
# from the resumed session, and zandek-sim replays that journal to the cash it left. One line each:
#   journal_checkpoint_KIND_ROLLS_rolls file_bytes=B writer_peak_mb=W seconds=S peak_mb=M
#     result=resumed|refused|ended cash=C resumed_cash=R
set -uo pipefail
cd "$(dirname "$0")/.."
source bench/resume_watch.sh
here=$(pwd)
bin=$(realpath "${1:-build}")
shift || true
counts=("$@")
((${#counts[@]})) || counts=(200000 2000000)
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# resume KIND ROLLS WRITER_PEAK_MB CASH [EXTRA]: the window takes up $journal; one line of figures.
resume() {
  local start end result peak pid resumed
  watch_resume "$bin" "$home" "$journal" 0.02
  sleep 0.2  # the journal's new text written whole
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  resumed=$("$bin/zandek-sim" replay "$journal" | tail -1 | sed -n 's/.*"cash":\(-\{0,1\}[0-9]*\).*/\1/p')
  awk -v k="$1" -v r="$2" -v b="$bytes" -v w="$3" -v s="$start" -v t="$end" -v p="$peak" -v x="$result" \
    -v c="$4" -v q="${resumed:-none}" -v e="${5:-}" \
    'BEGIN { printf "journal_checkpoint_%s_%d_rolls file_bytes=%d writer_peak_mb=%s seconds=%.2f peak_mb=%.0f result=%s cash=%s resumed_cash=%s%s\n", k, r, b, w, t - s, p / 1024, x, c, q, e }'
}

fresh() {
  rm -rf "$home/s" "$home/c"
  mkdir -p "$home/s/zandek" "$home/c/zandek"
  journal="$home/s/zandek/current.zsession"
}

for rolls in "${counts[@]}"; do
  fresh
  written=$("$bin/bench/journal_evening" "$rolls" "$journal") || exit 1
  field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$written"; }
  bytes=$(stat -c %s "$journal")
  resume written "$rolls" "$(field peak_mb)" "$(field cash)" " evening_mb=$(field evening_mb)"

  fresh
  printf '[Zandek!]\nCash=60000\nMinimum=1\nOdds=2\nWorking=0\nSound=0\n' >"$home/c/zandek/Zandek!.ini"
  start=$(date +%s.%N)
  played=$(XDG_CONFIG_HOME="$home/c" XDG_STATE_HOME="$home/s" QT_QPA_PLATFORM=offscreen /usr/bin/time -f 'peak_kb=%M' \
    "$bin/zandek" --autoplay "$here/bench/even_money.lua" --rolls "$rolls" --pace instant --quit 2>&1)
  end=$(date +%s.%N)
  peak_kb=$(sed -n 's/^peak_kb=//p' <<<"$played")
  cash=$("$bin/zandek-sim" replay "$journal" | tail -1 | sed -n 's/.*"cash":\(-\{0,1\}[0-9]*\).*/\1/p')
  bytes=$(stat -c %s "$journal")
  resume window "$rolls" "$(awk -v k="$peak_kb" 'BEGIN { printf "%.0f", k / 1024 }')" "$cash" \
    "$(awk -v s="$start" -v e="$end" 'BEGIN { printf " played_s=%.1f", e - s }')"
done
