#!/usr/bin/env bash
# Makes docs/autoplay-dialog.png, docs/autoplay-watch.png and docs/autoplay-summary.png: the end-to-end
# tests of autoplay, offscreen, save the dialog, a Watch roll with its line and the summary here.
# Usage: docs/make_autoplay_pictures.sh [BUILD_DIR]   (default build; the tests must be built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
ZANDEK_DOC_PICTURES="$PWD/docs" QT_QPA_PLATFORM=offscreen "$build/tests/test_qt" --gtest_filter='AutoplayE2E.*'
ls -l docs/autoplay-dialog.png docs/autoplay-watch.png docs/autoplay-summary.png
