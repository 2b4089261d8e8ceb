#!/usr/bin/env bash
# The rate of zandek-sim compare against run on the same cores: four named strategies compared over
# ROLLS rolls each, beside run playing the same four strategies for ROLLS rolls each (4 x ROLLS in all),
# and beside one run of 4 x ROLLS rolls of pass-odds. Prints "name value" lines; the ratio should be
# at least 0.9. Usage: bench/compare_rate.sh [BUILD_DIR] (ROLLS, default 10000000; JOBS, default the cores).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rolls=${ROLLS:-10000000}
jobs=${JOBS:-$(nproc)}
sim=$build/zandek-sim
[[ -x $sim ]] || { echo "compare_rate: no $sim; build it first" >&2; exit 2; }
strategies=(pass-odds come-odds iron-cross field)
seconds() { local t0 t1; t0=$(date +%s.%N); "$@" >/dev/null; t1=$(date +%s.%N); echo "$t1 - $t0" | bc -l; }
best() { # the shortest of three timings, against a busy machine
  local best="" t
  for _ in 1 2 3; do
    t=$("$@")
    if [[ -z $best ]] || (( $(echo "$t < $best" | bc -l) )); then best=$t; fi
  done
  echo "$best"
}
run_four() {
  local total=0 t
  for s in "${strategies[@]}"; do
    t=$(seconds "$sim" run --strategy "$s" --rolls "$rolls" --jobs "$jobs" --quiet)
    total=$(echo "$total + $t" | bc -l)
  done
  echo "$total"
}
compare_s=$(best seconds "$sim" compare "${strategies[@]}" --rolls "$rolls" --jobs "$jobs" --quiet)
run_s=$(best run_four)
one_s=$(best seconds "$sim" run --strategy pass-odds --rolls $((4 * rolls)) --jobs "$jobs" --quiet)
all=$((4 * rolls))
printf 'compare_rolls_per_second %.0f\n' "$(echo "$all / $compare_s" | bc -l)"
printf 'run_same_four_rolls_per_second %.0f\n' "$(echo "$all / $run_s" | bc -l)"
printf 'run_pass_odds_rolls_per_second %.0f\n' "$(echo "$all / $one_s" | bc -l)"
printf 'compare_to_run_ratio %.3f\n' "$(echo "$run_s / $compare_s" | bc -l)"
echo "jobs $jobs"
