#!/usr/bin/env bash
# Makes docs/screenshot.png: the real game on the offscreen platform, as an end-to-end test plays it
# (a pass line bet with the point of 6 on), saved from the window the test checks.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target test_qt
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
ZANDEK_E2E_SHOTS="$shots" QT_QPA_PLATFORM=offscreen "$build/tests/test_qt" \
  --gtest_filter='E2ERolling.APointTurnsThePuckOn*' >/dev/null
cp "$shots/zandek-e2e-the-point-6.png" docs/screenshot.png
echo "wrote docs/screenshot.png"
