// What the session shows: the History window (last rolls, bankroll chart, net by bet) and the table's line.
#pragma once

#include <string>
#include <vector>

constexpr int kHistoryDialog = 25;
constexpr int kHistoryPicture = 100;  // the one drawing area that fills the window
constexpr int kHistoryRows = 20;      // rolls listed, newest first

// Opens the History window (again, if it is open) and draws it. It is not modal: the game goes on.
void OpenHistoryWindow();
// Shows a window whose drawing area answers DrawOnControl(kHistoryDialog, kHistoryPicture), of the
// size given; the desktop installs a modeless window of its own. Null: a numbered dialog of the platform
// (for the headless platform, where nothing waits on it).
using HistoryWindowOpener = void (*)(int width, int height);
void SetHistoryWindowOpener(HistoryWindowOpener opener);
// The player has closed it; nothing is drawn in it any more.
void HistoryWindowClosed();
bool HistoryWindowOpen();
// Draws the window's contents from the record (nothing when it is closed).
void DrawHistoryWindow();
// The window in lines a screen reader walks: the totals, the chart in a sentence ("Cash plus bets went
// from $1000 to $975 over 12 rolls, lowest $940, highest $1010"), every roll kept, newest first, with its
// whole line, and the net of each kind of bet.
std::vector<std::string> HistoryLines();

// The line under the table's status line: what the table did with the latest offer when it did not take
// it as offered (the betting's note), else what the last roll did, or blanks when it settled nothing.
void DrawRollSummary();
// The line under the status line cleared, then `text` on it (the window's own notes draw there too).
void DrawTableLine(const std::string& text);
// The betting's listener of notes: the line shows the note ("" puts the roll's summary back).
void ShowBetNote(const std::string& note);
void ForgetBetNote();  // a new game: the line says nothing of the old one's offers
// While a script plays the table, the line says so and how far it is ("" gives the line back); drawn
// at once unless `draw` is false (the window is going).
void ShowPlayingLine(const std::string& line, bool draw = true);
// What the line says now.
std::string TableLine();
constexpr int kSummaryX = 40, kSummaryY = 458, kSummaryRight = 631;  // the line's first and last columns

// After each settled roll in the window: the table's line, and the History window when it is open.
void ShowSettledRoll();

// "+$12", "-$5", "$0"
std::string SignedDollars(long long amount);
