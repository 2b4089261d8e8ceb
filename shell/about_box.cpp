// The about box: the logo and two lines, over a saved copy of the table that is put back when it closes.
#include "display/display.h"
#include "model/dialogs.h"
#include "model/game_state.h"
#include "model/version.h"
#include "shell/shell.h"

void ShowAboutBox() {
  Platform& p = CurrentPlatform();
  OpenModal(kAboutDialog, 189, 80, 202, 255, "About ZANDEK! Ver " ZANDEK_VERSION);
  p.AddControl(kAboutDialog, kAboutLogo, ControlPictureArea, "", 18, 10, 160, 38);  // exactly the logo's size
  p.AddControl(kAboutDialog, kAboutLine1, ControlStaticCentred, "A Full Featured Crap Game", 5, 65, 185, 20);
  p.AddControl(kAboutDialog, kAboutOk, ControlDefaultPushButton, "OK", 65, 185, 65, 30);
  p.AddControl(kAboutDialog, kAboutLine2, ControlStaticCentred, "For the Linux Desktop", 5, 90, 185, 20);
  ShowModal(kAboutDialog);
  p.FocusControl(kAboutDialog, kAboutOk);

  p.DrawOnControl(kAboutDialog, kAboutLogo);
  PutPicture(0, 0, game.logoBitmap, SRCCOPY);
  p.DrawOnMainWindow();

  WaitForModalEnd(kAboutDialog, {kAboutOk});
  CloseModal(kAboutDialog);
}
