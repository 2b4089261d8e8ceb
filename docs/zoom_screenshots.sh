#!/usr/bin/env bash
# Makes the pictures of the table at 200 %, saved from the windows the zoom's end-to-end tests check:
# docs/zoom-200-table.png (a pass line bet on the point of 6, pixel for pixel the 200 % artwork), the hover
# tip over Place Six, the focus mark on the Pass Line and the bet dialog on Big Six.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target test_qt
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
ZANDEK_E2E_SHOTS="$shots" QT_QPA_PLATFORM=offscreen "$build/tests/test_qt" \
  --gtest_filter='E2EZoom.TheTableIsTheArtworkOfItsSizeWithTheChipsAtTheirAnchors/At200:E2EZoomMenu.TheTipTheFocusMarkAndTheBetDialogAtTwoHundred' >/dev/null
cp "$shots/zandek-e2e-the-point-6.png" docs/zoom-200-table.png
for picture in hover focus bet-dialog; do cp "$shots/zandek-e2e-zoom-200-$picture.png" "docs/zoom-200-$picture.png"; done
echo "wrote docs/zoom-200-table.png, zoom-200-hover.png, zoom-200-focus.png and zoom-200-bet-dialog.png"
