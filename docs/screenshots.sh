#!/usr/bin/env bash
# Remakes the pictures of the README (docs/*.png) under the tests' own X server and window manager.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j6 --target test_wm
ZANDEK_DOCS_SHOTS="$PWD/docs" build/tests/test_wm \
  --gtest_filter='WindowManager.TheFrameStands*:WindowManager.EveryDialog*:WindowManager.SpaceAndCtrlR*'
ls -l docs/*.png
