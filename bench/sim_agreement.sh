#!/usr/bin/env bash
# The long agreement check: every named strategy over 10,000,000 rolls with every winner taken down, its
# result per unit wagered beside the exact value worked out from the 36 dice outcomes, and the 95 % interval.
# Usage: bench/sim_agreement.sh [BUILD_DIR]   (ZANDEK_SIM_AGREEMENT_ROLLS and ZANDEK_SIM_AGREEMENT_SEED
# change the rolls and the seed; JOBS the strategies run at once). Exit status 1 if any disagrees.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-sim}
rolls=${ZANDEK_SIM_AGREEMENT_ROLLS:-10000000}
seed=${ZANDEK_SIM_AGREEMENT_SEED:-1}
jobs=${JOBS:-$(nproc)}
# Each strategy's run split into shards (as zandek-sim run --jobs), the cores shared among the strategies.
shards=${SHARDS:-$(( $(nproc) / 8 > 1 ? $(nproc) / 8 : 2 ))}
test_sim=$build/tests/test_sim
if [[ ! -x $test_sim ]]; then
  echo "sim_agreement: no $test_sim; build it first (cmake --build $build --target test_sim)" >&2
  exit 2
fi
strategies=(pass_odds dont_pass_lay come_odds place_6_8 iron_cross field hardways any_seven)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
start=$(date +%s)
running=0
for s in "${strategies[@]}"; do
  (
    status=0
    ZANDEK_SIM_AGREEMENT_ROLLS=$rolls ZANDEK_SIM_AGREEMENT_SEED=$seed ZANDEK_SIM_AGREEMENT_JOBS=$shards "$test_sim" \
      --gtest_filter="NamedStrategies/Agreement.PerUnitLiesInsideItsInterval/$s" >"$tmp/$s.out" 2>&1 || status=$?
    echo "$status" >"$tmp/$s.status"
  ) &
  running=$((running + 1))
  if ((running >= jobs)); then
    wait -n
    running=$((running - 1))
  fi
done
wait
echo "zandek-sim agreement: $rolls rolls per strategy, seed $seed, every winner taken down, $(($(date +%s) - start)) s"
failed=0
for s in "${strategies[@]}"; do
  grep -E '^[a-z0-9-]+ +rolls |^  [a-zA-Z0-9]+ +perUnit ' "$tmp/$s.out" || true
  if [[ $(cat "$tmp/$s.status") != 0 ]]; then
    failed=$((failed + 1))
    grep -E 'Failure|Expected|actual' "$tmp/$s.out" | sed 's/^/    /' || true
  fi
done
if ((failed > 0)); then
  echo "$failed of ${#strategies[@]} strategies disagree"
  exit 1
fi
echo "all ${#strategies[@]} strategies agree"
