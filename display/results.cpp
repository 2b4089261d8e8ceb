// The results window: cash won or lost, points made and lost, and a bar chart of the totals rolled.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "display/display.h"
#include "model/dialogs.h"
#include "model/game_state.h"
#include "model/money.h"

namespace {

// The totals 2 to 12 spaced so that each number stands under its bar in the game's font (digits 8
// pixels wide, blanks 4).
constexpr const char* kAxisLabels = "  2    3   4    5   6    7   8    9  10  11 12";

// The chart's text rows are laid out for lines of at least 16 pixels: with shorter rows the axis texts
// would fall inside the frame, whose bottom is at y 200.
int ChartRowHeight(Platform& p) {
  return std::max(p.LineHeight(), 16);
}

// A count on the chart's scale: the largest count reaches y 50, a count of 0 stays at y 200.
int ScaleY(int base, int64_t value, int64_t largest) {
  return int(double(base) - double(value) * 150.0 / double(largest));
}

void DrawChart(int64_t totalRolls, int64_t largest) {
  Platform& p = CurrentPlatform();
  const int column = p.AverageCharWidth(), row = ChartRowHeight(p);
  p.DrawOnControl(kResultsDialog, kResultsChart);
  p.SetTextColour(RGB(0, 0, 0));
  p.SetBackColour(p.PixelColour(0, 0));  // the texts stand on the drawing area's own colour
  p.TextOut(5 * column, 1 * row, std::to_string(totalRolls) + " Times Rolled");
  p.TextOut(13 * column, 14 * row, "Number Rolled");
  p.SetPen(RGB(0, 0, 0));
  p.SetBrush(RGB(255, 255, 255), true);
  p.Rectangle(30, 35, 262, 200);
  p.TextOut(5 * column, 13 * row, kAxisLabels);
  if (largest > 0) {
    const int64_t labelStep = largest < 12 ? 2 : 5;
    for (int64_t i = 0; i <= largest; i += labelStep) p.TextOut(11, ScaleY(192, i, largest), std::to_string(i));
    const int64_t gridStep = largest <= 20 ? 1 : 5;
    for (int64_t i = 0; i <= largest; i += gridStep) {
      const int y = ScaleY(200, i, largest);
      p.MoveTo(30, y);
      p.LineTo(262, y);
    }
    p.SetBrush(NearestPaletteColour(255, 0, 0), false);
    p.SetPen(RGB(0, 0, 0));
    for (int t = 0; t < 11; ++t) p.Rectangle(21 * t + 34, ScaleY(200, game.rollCounts[t], largest), 21 * t + 51, 200);
  }
  p.DrawOnMainWindow();
}

}  // namespace

void ShowResults() {
  Platform& p = CurrentPlatform();
  int64_t totalRolls = 0;
  for (int32_t count : game.rollCounts) totalRolls += count;

  int64_t largest = 0;
  for (int32_t count : game.rollCounts) largest = std::max<int64_t>(largest, count);

  // An even game reads "Lost $0".
  const int64_t difference = int64_t(game.cash) - int64_t(game.startingCash);
  const std::string outcome =
      std::string("You've ") + (difference > 0 ? "Won $" : "Lost $") + std::to_string(std::llabs(difference));

  OpenModal(kResultsDialog, 100, 40, 320, 420, "ZANDEK! Results");
  p.AddControl(kResultsDialog, kResultsOk, ControlDefaultPushButton, "OK", 123, 350, 75, 30);
  p.AddControl(kResultsDialog, kResultsStartingCash, ControlStatic, "Starting Cash:  " + Dollars(game.startingCash), 20,
               20, 160, 20);
  p.AddControl(kResultsDialog, kResultsCurrentCash, ControlStatic, "Current Cash: " + Dollars(game.cash), 20, 40, 160,
               20);
  p.AddControl(kResultsDialog, kResultsOutcome, ControlStatic, outcome, 20, 60, 300, 20);
  p.AddControl(kResultsDialog, kResultsPointsMade, ControlStatic, "Points Made:  " + std::to_string(game.pointsMade),
               180, 20, 160, 20);
  p.AddControl(kResultsDialog, kResultsPointsLost, ControlStatic, "Points Lost:  " + std::to_string(game.pointsLost),
               180, 40, 160, 20);
  // Tall enough for the axis texts below the frame, which reach past y 230 of the chart.
  p.AddControl(kResultsDialog, kResultsChart, ControlPictureArea, "", 10, 80, 290, 260);
  ShowModal(kResultsDialog);
  p.FocusControl(kResultsDialog, kResultsOk);

  DrawChart(totalRolls, largest);

  WaitForModalEnd(kResultsDialog, {kResultsOk});
  CloseModal(kResultsDialog);
}
