// The whole table put back from the clean copy, and the wipe after a seven.
#include "display/display.h"
#include "model/game_state.h"

void RepaintTable() {
  Platform& p = CurrentPlatform();
  p.DrawOnMainWindow();
  RestoreRect(0, 0, p.ClientWidth(), p.ClientHeight());
  DrawDice(game.die1, game.die2);
  DrawPuck(game.point);
  RedrawAllBets();
  DrawStatusLine();
  for (const auto& l : CurrentTable().listeners.repainted) l.call();
}

void RedrawAfterSevenOut() {
  if (!CurrentTable().Seen()) return;
  CurrentPlatform().DrawOnMainWindow();
  RestoreRect(0, 0, 640, 177);
  DrawPuck(game.point);
  RestoreRect(209, 176, 640, 100);
  RestoreRect(0, 232, 640, 380);
  // Everything the sweep left standing is drawn again: the Come box, a Seven left to ride, and a pass
  // line that won a come-out seven with bets working.
  RedrawAllBets();
}
