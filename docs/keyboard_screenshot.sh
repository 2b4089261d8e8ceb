#!/usr/bin/env bash
# Makes docs/keyboard-focus.png: the focus mark on the Pass Line after a hand bet with keys alone, from the
# real game on the offscreen platform, as its end-to-end test shows it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target test_qt
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
ZANDEK_E2E_SHOTS="$shots" QT_QPA_PLATFORM=offscreen "$build/tests/test_qt" --gtest_filter='E2EKeyboard.*' >/dev/null
cp "$shots/zandek-e2e-keyboard-focus-pass-line.png" docs/keyboard-focus.png
echo "wrote docs/keyboard-focus.png"
