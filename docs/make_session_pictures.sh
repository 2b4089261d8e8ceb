#!/usr/bin/env bash
# Makes docs/session-history.png and docs/session-seven-out.png: the end-to-end test of a hundred seeded
# rolls ending in a seven-out, offscreen, saves its History window and table here, and the table resumed from a journal.
# Usage: docs/make_session_pictures.sh [BUILD_DIR]   (default build; the tests must be built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
ZANDEK_DOC_PICTURES="$PWD/docs" QT_QPA_PLATFORM=offscreen \
  "$build/tests/test_qt" --gtest_filter='SessionE2E.HistoryAndSummaryAfterAHundredSeededRolls:JournalE2E.AJournalResumesToTheTableItLeft'
ls -l docs/session-history.png docs/session-seven-out.png docs/session-resumed.png
