// The about box: the logo and two lines, over a saved copy of the table that is put back when it closes.
#include "display/display.h"
#include "model/game_state.h"
#include "shell/shell.h"

namespace {
constexpr int kDialog = 20;
constexpr int kLogo = 101, kOk = 103;
}  // namespace

void ShowAboutBox() {
  Platform& p = CurrentPlatform();
  OpenModal(kDialog, 189, 80, 202, 255, "About ZANDEK! Ver 1.02");
  p.AddControl(kDialog, kLogo, ControlPictureArea, "", 18, 10, 160, 38);  // exactly the logo's size
  p.AddControl(kDialog, 102, ControlStaticCentred, "A Full Featured Crap Game", 5, 65, 185, 20);
  p.AddControl(kDialog, kOk, ControlDefaultPushButton, "OK", 65, 185, 65, 30);
  p.AddControl(kDialog, 104, ControlStaticCentred, "For the Linux Desktop", 5, 90, 185, 20);
  ShowModal(kDialog);
  p.FocusControl(kDialog, kOk);

  p.DrawOnControl(kDialog, kLogo);
  PutPicture(0, 0, game.logoBitmap, SRCCOPY);
  p.DrawOnMainWindow();

  WaitForModalEnd(kDialog, {kOk});
  CloseModal(kDialog);
}
