// Charts drawn through the platform as the History window's chart is: the totals rolled against fair dice
// with the test's verdict, the net of every session, and a stretch's cash plus bets roll by roll.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "session/statistics.h"

constexpr int kStatisticsChartDialog = 27;
constexpr int kStretchChartDialog = 28;
constexpr int kChartPicture = 100;
constexpr int kStatisticsChartWidth = 540, kStatisticsChartHeight = 200;
constexpr int kStretchChartWidth = 600, kStretchChartHeight = 170;

// On the drawing area (kStatisticsChartDialog, kChartPicture): bars of how often each total came beside
// how often fair dice give it, the chi-square test's verdict, and a bar for each session's net.
void DrawStatisticsCharts(const SessionStatistics& stats);
// On the drawing area (kStretchChartDialog, kChartPicture): cash plus bets after the rolls of the stretch,
// as (roll, money) from roll 0 (before the first) in the order played, against where it started.
void DrawStretchChart(const std::vector<std::pair<int64_t, int64_t>>& money);
