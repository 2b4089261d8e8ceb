#!/usr/bin/env bash
# Builds the two libFuzzer targets with clang and runs each for a bounded time (seconds, default 60).
# Any crash input is kept under tests/fuzz/regressions/<target>/, where the test suite replays it.
# ZANDEK_FUZZ_BUILD_DIR selects another build folder (default build-fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${ZANDEK_FUZZ_BUILD_DIR:-build-fuzz}
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "usage: $0 [seconds per target]" >&2; exit 2; }
command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (scripts/deps.sh --ci)" >&2; exit 2; }

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZANDEK_FUZZ=ON -DZANDEK_WITH_QT=OFF -DZANDEK_TESTS=OFF >/dev/null
cmake --build "$build" --target fuzz_profile fuzz_number

# The files the profile target writes go to memory when there is a tmpfs.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm

failed=0
for target in profile number; do
  case $target in
    profile) max_len=2048 ;;
    number) max_len=256 ;;
  esac
  work="$build/fuzz-work/$target"          # what this run discovers; the committed seeds stay as they are
  artifacts="$build/fuzz-artifacts/$target"
  rm -rf "$artifacts"
  mkdir -p "$work" "$artifacts" "tests/fuzz/regressions/$target"
  echo "== fuzz_$target: ${seconds} s, inputs up to $max_len bytes"
  status=0
  "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
    -rss_limit_mb=2048 -dict="tests/fuzz/$target.dict" -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$work" "tests/fuzz/corpus/$target" >"$build/fuzz-$target.log" 2>&1 || status=$?
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' \
    "$build/fuzz-$target.log" || true
  found=0
  for input in "$artifacts"/*; do
    [[ -f "$input" ]] || continue
    name=$(basename "$input")
    cp "$input" "tests/fuzz/regressions/$target/$name"
    echo "fuzz_$target found $name; kept as tests/fuzz/regressions/$target/$name"
    found=1
  done
  if ((status != 0 || found)); then
    echo "fuzz_$target FAILED (exit $status); its log:"
    grep -vE '^#[0-9]+' "$build/fuzz-$target.log" | tail -40
    failed=1
  else
    echo "fuzz_$target: no crash"
  fi
done
exit $failed
