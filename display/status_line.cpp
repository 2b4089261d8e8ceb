// The three amounts of the bottom strip: the rack, the cash and the total on the table.
#include <string>

#include "display/display.h"
#include "model/game_state.h"

void DrawStatusLine() {
  if (drawingSkipped) return;
  static const std::string rackBlanks(13, ' '), amountBlanks(16, ' ');
  Platform& p = CurrentPlatform();
  p.DrawOnMainWindow();
  p.SetTextColour(RGB(0, 0, 0));
  p.SetBackColour(NearestPaletteColour(game.railRed, game.railGreen, game.railBlue));
  p.TextOut(200, 418, rackBlanks);
  p.TextOut(200, 418, std::to_string(game.rackAmount));
  p.TextOut(315, 418, amountBlanks);
  p.TextOut(315, 418, std::to_string(game.cash));
  SumTableBets();
  p.TextOut(465, 418, amountBlanks);
  p.TextOut(465, 418, std::to_string(game.tableTotal));
}
