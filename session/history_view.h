// What the session shows: the History window (last rolls, bankroll chart, net by bet) and the table's line.
#pragma once

#include <string>

constexpr int kHistoryDialog = 25;
constexpr int kHistoryPicture = 100;  // the one drawing area that fills the window
constexpr int kHistoryRows = 20;      // rolls listed, newest first

// Opens the History window (again, if it is open) and draws it. It is not modal: the game goes on.
void OpenHistoryWindow();
// The player has closed it; nothing is drawn in it any more.
void HistoryWindowClosed();
bool HistoryWindowOpen();
// Draws the window's contents from the record (nothing when it is closed).
void DrawHistoryWindow();

// The line under the table's status line: what the last roll did, or blanks when it settled nothing.
void DrawRollSummary();
constexpr int kSummaryX = 40, kSummaryY = 458;

// After each settled roll in the window: the table's line, and the History window when it is open.
void ShowSettledRoll();

// "+$12", "-$5", "$0"
std::string SignedDollars(long long amount);
