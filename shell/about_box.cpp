// The about box: the logo and two lines, over a saved copy of the table that is put back when it closes.
#include "display/display.h"
#include "model/dialogs.h"
#include "model/game_state.h"
#include "shell/shell.h"

void ShowAboutBox() {
  Platform& p = CurrentPlatform();
  SaveScreen();

  p.OpenDialog(kAboutDialog, 189, 80, 202, 255, "About ZANDEK! Ver 1.02");
  p.AddControl(kAboutDialog, kAboutLogo, ControlPictureArea, "", 18, 10, 160, 38);  // exactly the logo's size
  p.AddControl(kAboutDialog, kAboutLine1, ControlStaticCentred, "A Full Featured Crap Game", 5, 65, 185, 20);
  p.AddControl(kAboutDialog, kAboutOk, ControlDefaultPushButton, "OK", 65, 185, 65, 30);
  p.AddControl(kAboutDialog, kAboutLine2, ControlStaticCentred, "For the Linux Desktop", 5, 90, 185, 20);
  p.ShowDialog(kAboutDialog);
  p.FocusControl(kAboutDialog, kAboutOk);

  p.DrawOnControl(kAboutDialog, kAboutLogo);
  PutPicture(0, 0, game.logoBitmap, SRCCOPY);
  p.DrawOnMainWindow();

  p.EnableMainWindow(false);
  game.dialogShowing = 1;
  for (;;) {
    PollEvent();
    if (Event.eventKind == EventControl && Event.eventDialog == kAboutDialog && Event.eventControl == kAboutOk) break;
    if (Event.eventKind == EventMenu && Event.eventItem == kDefaultCommand && Event.eventDialog == kAboutDialog)
      break;  // Enter
  }

  p.EnableMainWindow(true);
  p.CloseDialog(kAboutDialog);
  PutBackSavedScreen();
  game.skipRepaint = 1;  // the screen is whole again: the repaint the closing causes draws nothing
  game.dialogShowing = 0;
}
