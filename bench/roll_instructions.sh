#!/usr/bin/env bash
# Instructions per roll of zandek-sim run, counted by callgrind: the pass-odds strategy over 200,000 rolls less
# the same over 100,000, divided by 100,000 (start-up and the report cancel out), on each table given.
# Usage: bench/roll_instructions.sh [SIM] [TABLE ...]   (SIM defaults to build/zandek-sim, tables to classic
# and every casino preset; STRATEGY changes the strategy). With MAX=N it exits 1 when a table's roll costs
# more than N instructions.
set -euo pipefail
cd "$(dirname "$0")/.."
sim=${1:-build/zandek-sim}
shift || true
tables=("$@")
if [[ ${#tables[@]} -eq 0 ]]; then tables=(classic strip downtown hundred for-one); fi
strategy=${STRATEGY:-pass-odds}
if ! command -v valgrind >/dev/null; then
  echo "roll_instructions: valgrind is not installed (scripts/deps.sh --ci installs it)" >&2
  exit 2
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The instructions of one run: callgrind's total of "Ir".
instructions() {
  valgrind --tool=callgrind --callgrind-out-file="$tmp/out" "$sim" run --strategy "$strategy" --rolls "$1" \
    --jobs 1 --seed 1 --quiet --table "$2" >/dev/null 2>"$tmp/log"
  grep -E '^(summary|totals):' "$tmp/out" | head -1 | awk '{print $2}'
}
printf '%-10s %14s\n' table "instr/roll"
dearer=0
for t in "${tables[@]}"; do
  long=$(instructions 200000 "$t")
  short=$(instructions 100000 "$t")
  per=$(( (long - short) / 100000 ))
  printf '%-10s %14d\n' "$t" "$per"
  if [[ -n ${MAX:-} && $per -gt $MAX ]]; then
    echo "roll_instructions: a roll on $t costs $per instructions, more than $MAX" >&2
    dearer=1
  fi
done
exit $dearer
