#!/usr/bin/env bash
# How long the window takes to take up a journal of many rolls, and its peak memory meanwhile.
# Usage: bench/journal_resume.sh [BUILD_DIR] [ROLLS...]   (default build and 100000 500000 2000000)
# For each count, zandek-sim run --record writes an evening of that many rolls (pass-odds, seed 3, one
# table), which is put where the journal of the last game stands; zandek (offscreen) then starts on it.
# The resume is over when the journal is started again (resumed) or the file is moved to sessions/
# (refused). One line each:
#   journal_resume_ROLLS_rolls bytes=B seconds=S peak_mb=M result=resumed|refused
set -uo pipefail
cd "$(dirname "$0")/.."
source bench/resume_watch.sh
bin=$(realpath "${1:-build}")
shift || true
counts=("$@")
((${#counts[@]})) || counts=(100000 500000 2000000)
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

for rolls in "${counts[@]}"; do
  rm -rf "$home/s" "$home/c"
  mkdir -p "$home/s/zandek"
  journal="$home/s/zandek/current.zsession"
  "$bin/zandek-sim" run --strategy pass-odds --seed 3 --rolls "$rolls" --jobs 1 --quiet --record "$journal" >/dev/null
  bytes=$(stat -c %s "$journal")
  watch_resume "$bin" "$home" "$journal" 0.05
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  awk -v r="$rolls" -v b="$bytes" -v s="$start" -v e="$end" -v p="$peak" -v x="$result" \
    'BEGIN { printf "journal_resume_%d_rolls bytes=%d seconds=%.2f peak_mb=%.0f result=%s\n", r, b, e - s, p / 1024, x }'
done
