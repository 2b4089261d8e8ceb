#!/usr/bin/env bash
# Builds everything and runs every test.
# ZANDEK_BUILD_DIR, ZANDEK_SANITIZE=1, ZANDEK_STRICT=1 and ZANDEK_BENCHMARKS=1 (build the benchmarks
# too; they are not run) select another build (CI uses them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh ${ZANDEK_DEPS_FLAGS:-}
build=${ZANDEK_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZANDEK_SANITIZE="${ZANDEK_SANITIZE:-0}" -DZANDEK_STRICT="${ZANDEK_STRICT:-0}" \
  -DZANDEK_BENCHMARKS="${ZANDEK_BENCHMARKS:-0}" >/dev/null
cmake --build "$build"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" ${ZANDEK_CTEST_ARGS:-}
