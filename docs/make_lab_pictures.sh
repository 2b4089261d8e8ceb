#!/usr/bin/env bash
# Makes docs/strategy-lab.png and docs/statistics-charts.png: the end-to-end tests of the strategy lab and of
# the Statistics window, offscreen, save the lab with four strategies compared and the Statistics window's
# charts here. (docs/make_autoplay_pictures.sh makes the autoplay summary with its chart.)
# Usage: docs/make_lab_pictures.sh [BUILD_DIR]   (default build; the tests must be built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
ZANDEK_DOC_PICTURES="$PWD/docs" QT_QPA_PLATFORM=offscreen "$build/tests/test_qt" \
  --gtest_filter='StrategyLabE2E.FourStrategiesGiveTheSimulatorsFiguresInTheTablesWords:StatisticsE2E.CountsTheKeptSessionsAndTheOneBeingPlayed'
ls -l docs/strategy-lab.png docs/statistics-charts.png
