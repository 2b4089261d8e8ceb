// The three amounts of the bottom strip: the rack, the cash and the total on the table.
#include <string>

#include "display/display.h"
#include "model/game_state.h"

namespace {

// Each amount's field runs from where its figure starts to where the next one starts (the total's to
// the window's edge).
constexpr int kRackX = 200, kCashX = 315, kTotalX = 465, kStatusY = 418;

// One amount over its blanks. The field is first put back from the clean table: in the window's font
// the blanks are narrower than a figure of ten digits (which the amounts saturate to), and such a
// figure reaches into the label after it, so a shorter one printed over blanks alone would leave
// digits of the old one and a torn label.
void PrintAmount(int x, int nextX, size_t blankCount, int32_t amount) {
  const std::string blanks(blankCount, ' ');
  Platform& p = CurrentPlatform();
  RestoreRect(x, kStatusY, nextX - x, p.LineHeight());
  p.TextOut(x, kStatusY, blanks);
  p.TextOut(x, kStatusY, std::to_string(amount));
}

}  // namespace

void DrawStatusLine() {
  if (!CurrentTable().Seen()) return;
  constexpr size_t rackBlanks = 13, amountBlanks = 16;
  Platform& p = CurrentPlatform();
  p.DrawOnMainWindow();
  p.SetTextColour(RGB(0, 0, 0));
  p.SetBackColour(NearestPaletteColour(game.railRed, game.railGreen, game.railBlue));
  PrintAmount(kRackX, kCashX, rackBlanks, game.rackAmount);
  PrintAmount(kCashX, kTotalX, amountBlanks, game.cash);
  SumTableBets();
  PrintAmount(kTotalX, p.ClientWidth(), amountBlanks, game.tableTotal);
}
