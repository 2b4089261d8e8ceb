#!/usr/bin/env bash
# Makes docs/side-windows.png: Help, History and Bet Odds opened one after another beside the table under
# a real window manager (the test's own Xvfb and openbox), as the end-to-end test that places them shows them.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target test_wm
ZANDEK_DOCS_SHOTS="$PWD/docs" "$build/tests/test_wm" --gtest_filter='WindowManager.SideWindowsOpenClearOfEachOther*' >/dev/null
echo "wrote docs/side-windows.png"
