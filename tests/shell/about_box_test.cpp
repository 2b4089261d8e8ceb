// The about box: its controls and logo, its one way out, and the table left exactly as it was.
#include <gtest/gtest.h>

#include "display/display.h"
#include "shell/shell.h"
#include "tests/support/fixture.h"

namespace {

// Opens the about box on the headless platform and checks its controls, how it closes, and what it
// leaves behind. The dialogResponder callback plays the user while ShowAboutBox runs, so each
// script is set before the call and the results are checked after it. The pass line bet and the
// point put something on the table that closing the box must not disturb.
class AboutBoxTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game.passLineBet = 25;
    game.point = 8;
    RepaintTable();
  }
};

TEST_F(AboutBoxTest, TheLogoAndTwoLinesWithTheFocusOnOk) {
  std::string layout, state;
  bool logoShown = false;
  // The dialog is read in here because it can no longer be found once ShowAboutBox has returned.
  platform().dialogResponder = [&](HeadlessPlatform& p, int dialog) {
    HeadlessDialog& d = *p.FindDialog(dialog);
    state = std::to_string(d.number) + " " + d.title + " " + std::to_string(d.x) + "," + std::to_string(d.y) + " " +
            std::to_string(d.width) + "x" + std::to_string(d.height) + " focus " + std::to_string(d.focus) + " main " +
            (p.mainWindowEnabled ? "enabled" : "disabled") + " showing " + std::to_string(game.dialogShowing);
    for (const HeadlessControl& c : d.controls)
      layout += std::to_string(c.id) + ":" + std::to_string(int(c.kind)) + ":" + c.text + ":" + std::to_string(c.x) +
                "," + std::to_string(c.y) + "," + std::to_string(c.width) + "," + std::to_string(c.height) + ";";
    const HeadlessImage* logo = p.FindPicture(game.logoBitmap);
    // Compares pixels, so the logo must really be drawn in control 101; the null test comes first
    // because it guards the dereference.
    logoShown = logo != nullptr && d.Find(101)->surface.pixels == logo->pixels;
  };
  ShowAboutBox();
  EXPECT_EQ(state, "20 About ZANDEK! Ver 1.02 189,80 202x255 focus 103 main disabled showing 1");
  EXPECT_EQ(layout, "101:" + std::to_string(int(ControlPictureArea)) +
                        "::18,10,160,38;102:" + std::to_string(int(ControlStaticCentred)) +
                        ":A Full Featured Crap Game:5,65,185,20;103:" + std::to_string(int(ControlDefaultPushButton)) +
                        ":OK:65,185,65,30;104:" + std::to_string(int(ControlStaticCentred)) +
                        ":For the Linux Desktop:5,90,185,20;");
  EXPECT_TRUE(logoShown);
}

TEST_F(AboutBoxTest, ClosingPutsTheTableBackWithoutARepaint) {
  // A copy, not a reference: the responder scribbles on the live window.
  const HeadlessImage before = platform().Window();
  int polls = 0;
  platform().dialogResponder = [&](HeadlessPlatform& p, int) {
    if (++polls == 1) {
      // Scribble on the window while the box is up, and send what does not close it.
      std::fill(p.Window().pixels.begin(), p.Window().pixels.begin() + 640 * 100, 0x123456);
      p.PushControl(kAboutDialog, kAboutLine1);
      // The right button number but the wrong dialog: both must match before the box closes.
      p.PushControl(kBetDialog, kAboutOk);
      p.PushEnter(kBetDialog);
    } else {
      // Recording starts only at the second poll, so drawing done while the box opened is not
      // counted below.
      p.recordDrawing = true;
      p.PushControl(kAboutDialog, kAboutOk);
    }
  };
  ShowAboutBox();
  // Two polls show that nothing sent in the first one closed the box.
  EXPECT_EQ(polls, 2);
  EXPECT_EQ(platform().Window().pixels, before.pixels);
  ASSERT_EQ(platform().drawCalls.size(), 1u);  // the saved screen, nothing more
  EXPECT_EQ(platform().drawCalls[0].what, "PutPicture");
  EXPECT_EQ(platform().drawCalls[0].picture, game.savedScreenBitmap);
  EXPECT_EQ(platform().drawCalls[0].target, 0);
  EXPECT_EQ(platform().FindDialog(kAboutDialog), nullptr);
  EXPECT_TRUE(platform().mainWindowEnabled);
  EXPECT_EQ(game.skipRepaint, 1);
  EXPECT_EQ(game.dialogShowing, 0);
  EXPECT_EQ(Slots(), "passLineBet=25");
}

TEST_F(AboutBoxTest, EnterOnTheFocusedOkClosesIt) {
  platform().dialogResponder = [](HeadlessPlatform& p, int) { p.PushEnter(kAboutDialog); };
  ShowAboutBox();
  EXPECT_EQ(platform().FindDialog(kAboutDialog), nullptr);
  EXPECT_EQ(game.skipRepaint, 1);
}

TEST_F(AboutBoxTest, EscapeClosesItAsOkDoes) {
  int polls = 0;
  platform().dialogResponder = [&polls](HeadlessPlatform& p, int) {
    if (++polls > 1) {
      p.PushControl(kAboutDialog, kAboutOk);  // still open: OK ends the test
      return;
    }
    p.PushEscape(kBetDialog);  // not Escape in another dialog
    p.PushEscape(kAboutDialog);
  };
  ShowAboutBox();
  // Had Escape failed, the fallback OK would still close the box, and only this count would tell.
  EXPECT_EQ(polls, 1);
  EXPECT_EQ(platform().FindDialog(kAboutDialog), nullptr);
  EXPECT_EQ(game.dialogShowing, 0);
  EXPECT_EQ(Slots(), "passLineBet=25");
}

TEST_F(AboutBoxTest, EachOpeningReplacesTheSavedScreen) {
  ShowAboutBox();
  // Read after the first opening, so the difference below belongs to the second one alone.
  const int deleted = platform().picturesDeleted;
  const Picture first = game.savedScreenBitmap;
  ShowAboutBox();
  EXPECT_EQ(platform().picturesDeleted, deleted + 1);
  EXPECT_EQ(platform().FindPicture(first), nullptr);
  EXPECT_NE(platform().FindPicture(game.savedScreenBitmap), nullptr);
}

}  // namespace
