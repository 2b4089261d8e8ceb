#!/usr/bin/env bash
# Runs the whole suite several times at ctest -j$(nproc) while a busy loop runs on every core, and
# prints each run's count, failures, wall time and slowest tests: the proof that no test leans on the clock.
# Usage: scripts/loaded_runs.sh [RUNS (5)] [BUILD_DIR (build)]   (builds first; exit status 1 if any run failed)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
build=${2:-build}
cores=$(nproc)
[[ -f "$build/build.ninja" ]] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" >/dev/null

busy=()
stop_busy() { ((${#busy[@]})) && kill "${busy[@]}" 2>/dev/null; wait 2>/dev/null || true; }
trap stop_busy EXIT
for ((i = 0; i < cores; ++i)); do
  (while :; do :; done) &
  busy+=($!)
done
echo "busy loops: $cores, one a core"

failed=0
for ((run = 1; run <= runs; ++run)); do
  log=$(mktemp)
  start=$(date +%s.%N)
  status=0
  (cd "$build" && QT_QPA_PLATFORM=offscreen ctest -j "$cores" --output-on-failure >"$log" 2>&1) || status=$?
  end=$(date +%s.%N)
  summary=$(grep -E '^[0-9]+% tests passed' "$log" || echo "no summary")
  printf 'run %d: %s, %.0f s wall\n' "$run" "$summary" "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')"
  grep -E '\*\*\*Failed|\*\*\*Timeout|\*\*\*Exception' "$log" | sed 's/^/  /' || true
  echo "  slowest:"
  grep -E 'Test +#[0-9]+: .* sec$' "$log" | sed -E 's/.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/' |
    sort -rn | head -5 | sed 's/^/    /'
  if ((status != 0)); then
    failed=1
    echo "  what failed:"
    grep -E 'FAILED|never came|Failure|Expected|Which is' "$log" | head -12 | sed 's/^/    /' || true
  fi
  rm -f "$log"
done
exit "$failed"
