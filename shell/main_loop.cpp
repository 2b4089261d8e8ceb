// The game's one loop: menu commands and repaints through the handlers, left clicks, the right-button roll, each a
// command.
#include "betting/betting.h"
#include "display/display.h"
#include "model/game_state.h"
#include "settlement/settlement.h"
#include "shell/shell.h"

void MainLoop(void (*onceShown)()) {
  Platform& p = CurrentPlatform();
  p.SetCursor(CursorArrow);
  p.SetHandlers(MenuChosen, HandleWindowEvent);
  for (;;) {
    PollEvent();
    if (onceShown != nullptr) {
      onceShown();
      onceShown = nullptr;
    }
    // The left button alone; the second press of a double click carries its own bit and places nothing
    // on the table, but on the chip rack it is a click of its own, so that no chip is lost.
    // Each is a command where it is released, carried out by the executor.
    const bool single = Event.eventButtons == ButtonLeft,
               twice = Event.eventButtons == (ButtonLeft | ButtonDoubleClick);
    if ((single || twice) && Event.eventKind != EventMenu) {
      WaitForButtonsUp();
      int32_t x = 0, y = 0;
      MousePosition(x, y);
      // The second press of a double click is a click of its own on the chip rack, and nothing elsewhere.
      if (single || y >= 415) CarryOutClick(x, y, twice);
    }
    // The right button alone, sampled now, rolls once it is released.
    if (MouseButtons() == ButtonRight && p.MainWindowHasFocus()) {
      WaitForButtonsUp();
      CarryOutRoll();
    }
    // Whatever the latest poll took, here or inside a handler, a dialog or a wait.
    if (Event.eventKind == EventClose && Event.eventWindow == 1) return;
  }
}

void HandleWindowEvent() {
  if (Event.eventKind != EventPaint) return;
  if (Event.eventWindow == 1 && game.skipRepaint != 1) {
    CurrentPlatform().DrawOnMainWindow();
    if (game.dialogShowing == 1) {
      PutPicture(0, 0, game.savedScreenBitmap, SRCCOPY);  // the table as it was when the dialog opened
    } else {
      RepaintTable();
    }
  }
  game.skipRepaint = 0;
}
