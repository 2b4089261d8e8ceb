#!/usr/bin/env bash
# Makes docs/strategy-lab.png: the end-to-end test of the strategy lab, offscreen, saves the lab with four
# strategies compared here.
# Usage: docs/make_lab_pictures.sh [BUILD_DIR]   (default build; the tests must be built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
ZANDEK_DOC_PICTURES="$PWD/docs" QT_QPA_PLATFORM=offscreen "$build/tests/test_qt" \
  --gtest_filter='StrategyLabE2E.FourStrategiesGiveTheSimulatorsFiguresInTheTablesWords'
ls -l docs/strategy-lab.png
