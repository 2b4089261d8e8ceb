// The one protocol of every modal dialog: the screen kept, the main window disabled, its own loop, the screen put back.
#include <algorithm>

#include "display/display.h"
#include "model/dialogs.h"
#include "model/game_state.h"

void OpenModal(int dialog, int x, int y, int width, int height, const std::string& title) {
  SaveScreen();
  CurrentPlatform().OpenDialog(dialog, x, y, width, height, title);
}

void ShowModal(int dialog) {
  Platform& p = CurrentPlatform();
  p.EnableMainWindow(false);
  p.ShowDialog(dialog);
  game.dialogShowing = 1;
}

bool ModalEnds(int dialog, std::initializer_list<int> buttons) {
  if (Event.eventKind == EventMenu && Event.eventItem == kDefaultCommand && Event.eventDialog == dialog)
    return true;  // Enter
  return Event.eventKind == EventControl && Event.eventDialog == dialog &&
         std::find(buttons.begin(), buttons.end(), Event.eventControl) != buttons.end();
}

bool ModalCancelled(int dialog) {
  return Event.eventKind == EventMenu && Event.eventItem == DialogCancelCommand && Event.eventDialog == dialog;
}

void WaitForModalEnd(int dialog, std::initializer_list<int> buttons) {
  do PollEvent();
  while (!ModalEnds(dialog, buttons) && !ModalCancelled(dialog));
}

void CloseModal(int dialog, ModalScreen screen) {
  Platform& p = CurrentPlatform();
  p.EnableMainWindow(true);
  p.CloseDialog(dialog);
  if (screen == ModalScreen::PutBack) {
    PutBackSavedScreen();
    game.skipRepaint = 1;  // the screen is whole again: the repaint the closing causes draws nothing
  }
  game.dialogShowing = 0;
}
