// The whole table put back from the clean copy, and the wipe after a seven.
#include "display/display.h"
#include "model/game_state.h"

TableRepaintHook tableRepaintHook = nullptr;

void RepaintTable() {
  Platform& p = CurrentPlatform();
  p.DrawOnMainWindow();
  RestoreRect(0, 0, p.ClientWidth(), p.ClientHeight());
  DrawDice(game.die1, game.die2);
  DrawPuck(game.point);
  RedrawAllBets();
  DrawStatusLine();
  if (tableRepaintHook != nullptr) tableRepaintHook();
}

void RedrawAfterSevenOut() {
  if (drawingSkipped) return;
  CurrentPlatform().DrawOnMainWindow();
  RestoreRect(0, 0, 640, 177);
  DrawPuck(game.point);
  RestoreRect(209, 176, 640, 100);
  RestoreRect(0, 232, 640, 380);
  // Everything the sweep left standing is drawn again: the Come box, a Seven left to ride, and a pass
  // line that won a come-out seven with bets working.
  RedrawAllBets();
}
