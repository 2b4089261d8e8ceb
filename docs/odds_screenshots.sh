#!/usr/bin/env bash
# Makes docs/hover-place-six.png, docs/hover-at-screen-edge.png, docs/bet-odds.png and docs/bet-odds-strip.png: the
# hover help over Place Six with $12 on it, the tip over the Horn with the table in the screen's corner, and the Bet
# Odds window at the classic table and at the Strip table, from the real game on the offscreen platform, as their
# end-to-end tests show them.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target test_qt
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
ZANDEK_E2E_SHOTS="$shots" QT_QPA_PLATFORM=offscreen "$build/tests/test_qt" --gtest_filter='E2EOddsHelp.*' >/dev/null
cp "$shots/zandek-e2e-hover-place-six.png" docs/hover-place-six.png
cp "$shots/zandek-e2e-hover-at-screen-edge.png" docs/hover-at-screen-edge.png
cp "$shots/zandek-e2e-bet-odds.png" docs/bet-odds.png
cp "$shots/zandek-e2e-bet-odds-strip.png" docs/bet-odds-strip.png
echo "wrote docs/hover-place-six.png, docs/hover-at-screen-edge.png, docs/bet-odds.png and docs/bet-odds-strip.png"
