// The winner dialog: its controls and texts, the three choices, OK and Enter, the mouse wait, the saved screen.
#include <gtest/gtest.h>

#include <limits>

#include "display/display.h"
#include "settlement/settlement.h"
#include "tests/settlement/settle_fixture.h"

namespace {

// Drives ShowWinner directly and checks the dialog while it is up and the game state after it
// closes. What must be seen during the dialog is checked in duringWinner, which the fixture's
// responder calls before it applies the queued answer. The results are then read from cash,
// rideAmount, the poll count and the saved screen. With no queued answer the dialog closes on its
// opening selection, Same Bet.
class WinnerDialog : public SettleTest {};

TEST_F(WinnerDialog, IsDialogTwoWithItsFiveControlsAndSameBetSelected) {
  // The checks below sit in a callback that would be skipped silently if the dialog never came up,
  // so this flag proves that they ran.
  bool inspected = false;
  duringWinner = [&] {
    inspected = true;
    HeadlessDialog* d = probe().FindDialog(kWinnerDialog);
    // A failed ASSERT here leaves the lambda, not the test, so ShowWinner still goes on to close
    // the dialog.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->title, "A Winner on Pass Line");
    EXPECT_EQ(d->x, 230);
    EXPECT_EQ(d->y, 50);
    EXPECT_EQ(d->width, 280);
    EXPECT_EQ(d->height, 180);
    EXPECT_TRUE(d->shown);
    struct Control {
      int id;
      ControlKind kind;
      const char* text;
      int x, y, width, height;
      bool checked;
    };
    const Control expected[] = {
        {100, ControlStatic, "You Rolled 7, Bet $10 And Won $10!", 10, 10, 275, 20, false},
        {101, ControlRadioGroupStart, "Parlay Bet (Let it Ride!)", 15, 30, 270, 25, false},
        {102, ControlRadioButton, "Same Bet (Take Winnings)", 15, 55, 270, 25, true},
        {103, ControlRadioButton, "Take Winnings and Bet Back", 15, 80, 270, 25, false},
        {105, ControlDefaultPushButton, "  OK  ", 110, 125, 50, 25, false},
    };
    // The sizes must agree before the loop, which indexes both lists by the same i and so fixes
    // the order of the controls too.
    ASSERT_EQ(d->controls.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
      SCOPED_TRACE(expected[i].id);
      const HeadlessControl& c = d->controls[i];
      EXPECT_EQ(c.id, expected[i].id);
      EXPECT_EQ(c.kind, expected[i].kind);
      EXPECT_EQ(c.text, expected[i].text);
      EXPECT_EQ(c.x, expected[i].x);
      EXPECT_EQ(c.y, expected[i].y);
      EXPECT_EQ(c.width, expected[i].width);
      EXPECT_EQ(c.height, expected[i].height);
      EXPECT_EQ(c.checked, expected[i].checked);
    }
    EXPECT_FALSE(probe().mainWindowEnabled);
    EXPECT_EQ(game.dialogShowing, 1);
  };
  ShowWinner(7, 10, 10, "Pass Line");
  EXPECT_TRUE(inspected);
  // Closing has to undo what the callback saw: the dialog is gone, the main window takes input
  // again and dialogShowing is back to 0.
  EXPECT_EQ(probe().FindDialog(kWinnerDialog), nullptr);
  EXPECT_TRUE(probe().mainWindowEnabled);
  EXPECT_EQ(game.dialogShowing, 0);
  EXPECT_EQ(game.skipRepaint, 1);
}

TEST_F(WinnerDialog, MessageWritesPlainDecimals) {
  struct Case {
    const char* rule;
    int32_t total, bet, winnings;
    const char* name;
    Winner shown;
  };
  const Case cases[] = {
      {"the bet before the win and the winnings alone",
       7,
       5,
       20,
       "Seven",
       {"A Winner on Seven", "You Rolled 7, Bet $5 And Won $20!"}},
      {"no thousands separator",
       12,
       1000000,
       30000000,
       "Aces",
       {"A Winner on Aces", "You Rolled 12, Bet $1000000 And Won $30000000!"}},
      {"a minus sign before a negative number",
       6,
       -5,
       7,
       "Six",
       {"A Winner on Six", "You Rolled 6, Bet -$5 And Won $7!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // The responder appends to winners, so without this the earlier cases would stay in the list.
    // Comparing with a list of one also proves that each call shows exactly one dialog.
    winners.clear();
    ShowWinner(c.total, c.bet, c.winnings, c.name);
    EXPECT_EQ(winners, std::vector<Winner>{c.shown});
  }
}

TEST_F(WinnerDialog, TheChoicePaysCashAndLeavesTheRide) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    const char* rule;
    Answer answer;
    int32_t cashBefore, bet, winnings;
    int32_t cashAfter, ride;
  };
  // With bet b and winnings w, Same Bet adds w to cash and rides b, Parlay leaves cash alone and
  // rides b + w, and taking all adds b + w and rides 0. So a bet of 25 winning 25 gives 1000 + 50
  // = 1050. Sums stop at kMax: cash of kMax - 5 plus 10 gives kMax. In the last case b + w alone
  // already exceeds 32 bits, so it cannot be added up in an int32_t first.
  const Case cases[] = {
      {"OK at once keeps Same Bet", {Choice::Keep, false}, 1000, 10, 10, 1010, 10},
      {"Same Bet chosen again", {Choice::SameBet, false}, 1000, 10, 25, 1025, 10},
      {"Parlay on a Field of 10 winning 20", {Choice::Parlay, false}, 1000, 10, 20, 1000, 30},
      {"Take Winnings and Bet Back on a Pass Line of 25", {Choice::TakeAll, false}, 1000, 25, 25, 1050, 0},
      {"no choice selected acts as Take Winnings and Bet Back", {Choice::NoneSelected, false}, 1000, 5, 20, 1025, 0},
      {"Enter keeps the default", {Choice::Keep, true}, 1000, 10, 10, 1010, 10},
      {"Enter closes with the choice then selected", {Choice::Parlay, true}, 1000, 10, 15, 1000, 25},
      {"Escape is OK with the default", {Choice::Keep, false, true}, 1000, 10, 10, 1010, 10},
      {"Escape is OK with the choice then selected", {Choice::TakeAll, false, true}, 1000, 10, 15, 1025, 0},
      {"a parlay cannot overflow", {Choice::Parlay, false}, 1000, kMax - 5, 10, 1000, kMax},
      {"Same Bet winnings saturate cash", {Choice::SameBet, false}, kMax - 5, 10, 10, kMax, 10},
      {"taking everything saturates cash", {Choice::TakeAll, false}, kMax - 5, kMax, kMax, kMax, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    game.cash = c.cashBefore;
    // No case expects -1, so a ride that ShowWinner fails to write shows up as a mismatch, even
    // where the right ride is 0.
    game.rideAmount = -1;
    answers = {c.answer};
    const int pollsBefore = probe().polls;
    ShowWinner(7, c.bet, c.winnings, "Seven");
    EXPECT_EQ(game.cash, c.cashAfter);
    EXPECT_EQ(game.rideAmount, c.ride);
    EXPECT_EQ(probe().polls - pollsBefore, 1);
  }
}

TEST_F(WinnerDialog, OnlyItsOwnOkOrDefaultCommandClosesIt) {
  // A main-window menu item 1, another dialog's Enter and OK, and clicks on the radio buttons go unanswered.
  probe().PushMenu(kMenuNew);
  // Dialog 3 gets the same kinds of closing event, and the control message even carries 105, the
  // id of the winner dialog's own OK. The dialog number must therefore be compared as well as the
  // control id.
  probe().PushEnter(3);
  probe().PushEscape(3);
  probe().PushControl(3, 105);
  probe().PushControl(kWinnerDialog, kWinnerParlay);
  probe().PushControl(kWinnerDialog, kWinnerMessage);
  answers = {{Choice::TakeAll, false}};
  ShowWinner(11, 10, 10, "Come");
  // Six ignored events take one poll each, and the seventh poll brings the real answer. The single
  // entry in winners shows that the responder did not run while events were still queued.
  EXPECT_EQ(probe().polls, 7);
  EXPECT_EQ(winners.size(), 1u);
  // Taking all returns the bet of 10 and the win of 10. Had the earlier click on the Parlay button
  // counted as the answer, cash would not have risen.
  EXPECT_EQ(game.cash, 1020);
}

TEST_F(WinnerDialog, WaitsForTheButtonThatPressedOkWithoutPolling) {
  duringWinner = [&] { probe().heldButtonReads = 5; };  // the button stays down a while after OK
  ShowWinner(7, 10, 10, "Pass Line");
  // Each read of the mouse buttons uses up one held read, so 0 means that the wait read on until
  // the button was up. One poll in total shows that it fetched no events meanwhile.
  EXPECT_EQ(probe().heldButtonReads, 0);
  EXPECT_EQ(probe().polls, 1);
  EXPECT_TRUE(probe().mainWindowEnabled);
}

TEST_F(WinnerDialog, ReplacesTheSavedScreenAndPutsTheTableBack) {
  game.passLineBet = 10;
  RepaintTable();
  // This is a copy, so it keeps the table's pixels while the window itself is drawn over.
  const HeadlessImage before = probe().Window();
  HeadlessImage stale;
  stale.width = stale.height = 4;
  // The 4 by 4 picture needs 16 pixels. Its size and colour differ from a real saved screen, so a
  // stale picture left in place could not pass for the new one.
  stale.pixels.assign(16, 0x123456);
  const Picture old = probe().AddPicture(stale);
  game.savedScreenBitmap = old;
  // While the dialog is up something draws over the table (a repaint would draw the saved screen).
  duringWinner = [&] { PutPicture(0, 0, game.chip100Bitmap, SRCCOPY); };
  ShowWinner(7, 10, 10, "Pass Line");
  EXPECT_EQ(probe().FindPicture(old), nullptr);
  const HeadlessImage* saved = probe().FindPicture(game.savedScreenBitmap);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->width, 640);
  EXPECT_EQ(saved->height, 480);
  // Equality with the earlier copy shows that the screen was saved before the callback drew its
  // chip. The next check shows that the chip was then covered again on closing.
  EXPECT_EQ(saved->pixels, before.pixels);
  EXPECT_EQ(probe().Window().pixels, before.pixels);
}

}  // namespace
