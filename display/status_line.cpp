// The three amounts of the bottom strip: the rack, the cash and the total on the table.
#include <string>

#include "display/display.h"
#include "model/game_state.h"

void DrawStatusLine() {
  Platform& p = CurrentPlatform();
  p.DrawOnMainWindow();
  p.SetTextColour(RGB(0, 0, 0));
  p.SetBackColour(NearestPaletteColour(game.railRed, game.railGreen, game.railBlue));
  p.TextOut(200, 418, std::string(13, ' '));
  p.TextOut(200, 418, std::to_string(game.rackAmount));
  p.TextOut(315, 418, std::string(16, ' '));
  p.TextOut(315, 418, std::to_string(game.cash));
  SumTableBets();
  p.TextOut(465, 418, std::string(16, ' '));
  p.TextOut(465, 418, std::to_string(game.tableTotal));
}
