#!/usr/bin/env bash
# Makes docs/zoom-200-table.png: the table at 200 % with a pass line bet on the point of 6, saved from the
# window the zoom's end-to-end test compares pixel for pixel with the 200 % artwork.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target test_qt
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
ZANDEK_E2E_SHOTS="$shots" QT_QPA_PLATFORM=offscreen "$build/tests/test_qt" \
  --gtest_filter='E2EZoom.TheTableIsTheArtworkOfItsSizeWithTheChipsAtTheirAnchors/At200' >/dev/null
cp "$shots/zandek-e2e-the-point-6.png" docs/zoom-200-table.png
echo "wrote docs/zoom-200-table.png"
