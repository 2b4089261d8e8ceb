// The bet dialog of the menus, answered by the responder: its controls, the chip buttons, OK and Enter,
// take-backs, and the checks a menu bet goes through before it is placed.
#include <gtest/gtest.h>

#include <limits>

#include "betting/betting.h"
#include "display/display.h"
#include "tests/betting/betting_cases.h"
#include "tests/support/fixture.h"

namespace {

// The number the bet dialog opens under; ItsWindowAndControls checks it against the open window.
constexpr int kDialog = 12;

// What the player does in the dialog: type, press chip buttons, tick the box, then OK or Enter.
struct Answer {
  // Null leaves the field as the dialog opened it, while "" would be written into it.
  const char* typed = nullptr;
  // Control numbers, pressed in this order: 102 is $1, 103 is $5 and 104 is $25.
  std::vector<int> buttons;
  bool takeBack = false;
  bool enter = false;
};

// The platform calls the responder again whenever the dialog is still open and has used up its
// events, so step_ tells which call this is: 0 enters the answer, 1 notes the field and confirms,
// 2 records a dialog that stayed open and leaves it. The values noted here outlive the dialog, so
// a test can compare them after PlaceMenuBet has returned.
class BetDialog : public GameTest {
 protected:
  // Answers the next bet dialog. The field's text is noted once the buttons have been taken,
  // while the dialog is still open, and only then is it confirmed.
  void Answering(const Answer& answer) {
    // The answer is copied into the fixture because the responder runs later, inside PlaceMenuBet,
    // and reads it from there. The other members are reset so that nothing noted for an earlier
    // dialog is left.
    answer_ = answer;
    step_ = 0;
    fieldShown_.clear();
    again_.clear();
    platform().dialogResponder = [this](HeadlessPlatform& p, int dialog) {
      ASSERT_EQ(dialog, kDialog);
      if (step_ == 0) {
        // Typing comes before the chip buttons because a chip adds to what the field holds: "10"
        // and then the $5 button give 15.
        if (answer_.typed != nullptr) p.SetControlText(kDialog, 101, answer_.typed);
        if (answer_.takeBack) p.SetCheck(kDialog, 107, true);
        for (int b : answer_.buttons) p.PushControl(kDialog, b);
        // Without a button there would be no event to take, so an empty one gives the dialog a
        // pass over the new text before step 1 reads the field.
        if (answer_.buttons.empty()) p.PushEvent(ScriptedEvent{});  // one idle pass
      } else if (step_ == 1) {
        // The field has to be read before the confirming event is queued, since a dialog that
        // accepts the answer is gone afterwards.
        fieldShown_ = p.ControlText(kDialog, 101);
        if (answer_.enter)
          p.PushEnter(kDialog);
        else
          p.PushControl(kDialog, 105);
      } else {
        // Asked again: OK was greyed, or a refusal brought the dialog back. What it shows, then Escape.
        const HeadlessControl* field = p.FindDialog(kDialog)->Find(101);
        const HeadlessControl* ok = p.FindDialog(kDialog)->Find(105);
        // Both marks can be missing. A refused amount gives "[6] selected", its text marked for
        // retyping; a text that is no amount gives "[2.9] OK greyed".
        again_ = "[" + field->text + "]" + (field->textSelected ? " selected" : "") + (ok->enabled ? "" : " OK greyed");
        p.PushEscape(kDialog);
        if (step_ > 2) ADD_FAILURE() << "the dialog came back after Escape";
      }
      // The count ends at 2 when the confirmation closed the dialog and at 3 when it had to be
      // left with Escape.
      ++step_;
    };
  }

  Answer answer_;
  int step_ = 0;
  std::string fieldShown_;
  std::string again_;  // the dialog when it was there again after OK or Enter; "" when it was not
};

// One dialog from start to end: the game before it, the answer, and what must be left. The bets in
// "before" are written straight into their slots without touching cash, so cash is given as it
// stands with them already paid: 990 with 10 on the Field becomes 1000 after a take-back.
struct DialogCase {
  const char* rule;
  int area;
  int32_t cash, minimumBet;
  int point;
  std::vector<Preset> before;
  Answer answer;
  // The text just before confirming, which can differ from the amount placed: come odds typed as 4
  // show "4" although 5 is bet.
  const char* fieldShows;
  std::vector<std::string> captions;
  int32_t cashAfter;
  // The bets on the table as Slots() writes them; "" means that none is left.
  const char* slotsAfter;
  const char* again = "";  // the dialog as it was after the confirmation, when it was there again
};

using G = GameState;
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Chips and typing treat cash differently. With cash 30, two $25 chips stop at 30 and the bet is
// placed, while a typed 50 is left as it is and refused with OUT OF CASH. On the Horn, 3 with a
// minimum of 3 buys one unit of 4, so cash goes from 1000 to 996. With cash at kMax a further $1
// chip leaves 2147483647 instead of wrapping to a negative amount.
const DialogCase kDialogs[] = {
    {"cash 30: $25 twice is capped at 30",
     2,
     30,
     1,
     0,
     {},
     {nullptr, {104, 104}, false, false},
     "30",
     {},
     0,
     "fieldBet=30"},
    {"$25 twice and $1 once give 51",
     2,
     1000,
     1,
     0,
     {},
     {nullptr, {104, 104, 102}, false, false},
     "51",
     {},
     949,
     "fieldBet=51"},
    {"$5 adds to a typed amount", 2, 1000, 1, 0, {}, {"10", {103}, false, false}, "15", {}, 985, "fieldBet=15"},
    {"Enter confirms like OK", 2, 1000, 1, 0, {}, {"15", {}, false, true}, "15", {}, 985, "fieldBet=15"},
    {"a fraction is no whole number of dollars: OK greys",
     2,
     1000,
     1,
     0,
     {},
     {"2.9", {}, false, false},
     "2.9",
     {},
     1000,
     "",
     "[2.9] OK greyed"},
    {"letters after the digits grey OK",
     2,
     1000,
     1,
     0,
     {},
     {"12abc", {}, false, false},
     "12abc",
     {},
     1000,
     "",
     "[12abc] OK greyed"},
    {"letters grey OK", 2, 1000, 1, 0, {}, {"abc", {}, false, false}, "abc", {}, 1000, "", "[abc] OK greyed"},
    {"Enter does nothing while OK is greyed",
     2,
     1000,
     1,
     0,
     {},
     {"5.5", {}, false, true},
     "5.5",
     {},
     1000,
     "",
     "[5.5] OK greyed"},
    {"thousands commas are read", 2, 2000, 1, 0, {}, {"$1,250", {}, false, false}, "$1,250", {}, 750, "fieldBet=1250"},
    {"commas out of their places grey OK",
     2,
     2000,
     1,
     0,
     {},
     {"12,50", {}, false, false},
     "12,50",
     {},
     2000,
     "",
     "[12,50] OK greyed"},
    {"an amount beyond the range greys OK",
     2,
     1000,
     1,
     0,
     {},
     {"99999999999", {}, false, false},
     "99999999999",
     {},
     1000,
     "",
     "[99999999999] OK greyed"},
    {"a typed $25 reads 25", 2, 1000, 1, 0, {}, {"$25", {}, false, false}, "$25", {}, 975, "fieldBet=25"},
    {"Horn: $1 three times with minimum 3 buys one unit",
     20,
     1000,
     3,
     0,
     {},
     {nullptr, {102, 102, 102}, false, false},
     "3",
     {},
     996,
     "hornBet=4"},
    {"Horn: $1 three times with minimum 4 is too small",
     20,
     1000,
     4,
     0,
     {},
     {nullptr, {102, 102, 102}, false, false},
     "3",
     {"BET TOO SMALL"},
     1000,
     "",
     "[3] selected"},
    {"a Horn below the minimum in units of 4 brings the dialog back",
     20,
     1000,
     5,
     0,
     {},
     {"6", {}, false, false},
     "6",
     {"INCREASE BET"},
     1000,
     "",
     "[6] selected"},
    {"an empty field greys OK", 2, 1000, 1, 0, {}, {nullptr, {}, false, false}, "", {}, 1000, "", "[] OK greyed"},
    {"a take-back ignores the minimum",
     2,
     990,
     10,
     0,
     {{&G::fieldBet, 10}},
     {nullptr, {}, true, false},
     "",
     {},
     1000,
     ""},
    {"a take-back is not checked against cash",
     2,
     -5,
     1,
     0,
     {{&G::fieldBet, 10}},
     {nullptr, {}, true, false},
     "",
     {},
     5,
     ""},
    {"the pass line cannot be taken back during a point, said once",
     1,
     990,
     1,
     6,
     {{&G::passLineBet, 10}},
     {nullptr, {}, true, false},
     "",
     {"CANNOT REMOVE BET"},
     990,
     "passLineBet=10"},
    {"odds behind a flat bet of 0 place nothing", 41, 1000, 1, 6, {}, {"50", {}, false, false}, "50", {}, 1000, ""},
    {"a typed amount above cash is refused and asked again",
     2,
     30,
     1,
     0,
     {},
     {"50", {}, false, false},
     "50",
     {"OUT OF CASH"},
     30,
     "",
     "[50] selected"},
    {"above cash is refused before the minimum is looked at",
     2,
     5,
     10,
     0,
     {},
     {"8", {}, false, false},
     "8",
     {"OUT OF CASH"},
     5,
     "",
     "[8] selected"},
    {"a typed amount equal to cash is placed", 2, 30, 1, 0, {}, {"30", {}, false, false}, "30", {}, 0, "fieldBet=30"},
    {"a chip button with negative cash writes the cash back",
     2,
     -5,
     1,
     0,
     {},
     {nullptr, {102}, false, false},
     "-5",
     {},
     -5,
     "",
     "[-5] OK greyed"},
    {"a chip on a text that is no amount starts from 0",
     2,
     1000,
     1,
     0,
     {},
     {"-2.5", {103}, false, false},
     "5",
     {},
     995,
     "fieldBet=5"},
    {"the chip buttons saturate",
     2,
     kMax,
     1,
     0,
     {},
     {"2147483647", {102}, false, false},
     "2147483647",
     {},
     0,
     "fieldBet=2147483647"},
    {"the menu's Big Six is area 27", 27, 1000, 1, 0, {}, {"10", {}, false, false}, "10", {}, 990, "bigSixBet=10"},
    {"come 6 odds from the menu are raised from 4 to 5",
     56,
     1000,
     1,
     6,
     {{&G::comeBet6, 10}},
     {"4", {}, false, false},
     "4",
     {},
     995,
     "comeBet6=10 comeOdds6=5"},
};

TEST_F(BetDialog, AnsweredCases) {
  for (const DialogCase& c : kDialogs) {
    SCOPED_TRACE(c.rule);
    // The cases share one game, so bets, messages and cash are set anew for each. Clearing has to
    // come before the presets, or it would wipe them.
    ClearAllBetSlots();
    ApplyPresets(c.before);
    platform().alerts.clear();
    game.cash = c.cash;
    game.minimumBet = c.minimumBet;
    game.point = int8_t(c.point);
    // Set again for each case because PlaceMenuBet puts it back to 0, which is checked below.
    game.menuBetArea = c.area;
    Answering(c.answer);
    PlaceMenuBet();
    // Two calls mean that the confirmation ended the dialog, three that it was shown again.
    // Checking the count catches a dialog that came back even where the bets end up right.
    EXPECT_EQ(step_, *c.again != '\0' ? 3 : 2);
    EXPECT_EQ(again_, c.again);
    EXPECT_EQ(fieldShown_, c.fieldShows);
    EXPECT_EQ(Captions(platform()), c.captions);
    EXPECT_EQ(game.cash, c.cashAfter);
    EXPECT_EQ(Slots(), c.slotsAfter);
    EXPECT_EQ(game.menuBetArea, 0);
    EXPECT_EQ(game.betRefused, 0);
  }
}

TEST_F(BetDialog, ItsWindowAndControls) {
  game.menuBetArea = 1;
  // The responder may be called more than once while the dialog is open; the flag lets the checks
  // run on the first call only and proves afterwards that they ran.
  bool inspected = false;
  platform().dialogResponder = [&](HeadlessPlatform& p, int dialog) {
    if (inspected) return;
    inspected = true;
    HeadlessDialog* d = p.FindDialog(dialog);
    // A failed ASSERT leaves only the lambda, not the test, which is enough to keep the null
    // dialog from being read below.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->number, 12);
    EXPECT_EQ(d->title, "Bet on Pass Line");
    EXPECT_EQ(d->x, 235);
    EXPECT_EQ(d->y, 75);
    EXPECT_EQ(d->width, 170);
    EXPECT_EQ(d->height, 128);  // a line below the controls for the whole-dollars note
    EXPECT_TRUE(d->shown);
    EXPECT_EQ(d->focus, 101);
    // While the dialog is open the main window takes no input and dialogShowing is 1; both are
    // checked again after PlaceMenuBet, when they must be back.
    EXPECT_FALSE(p.mainWindowEnabled);
    EXPECT_EQ(game.dialogShowing, 1);
    struct Expected {
      int id;
      ControlKind kind;
      const char* text;
      int x, y, width, height;
    };
    // The four buttons touch without gaps: 5 + 35 = 40, 40 + 35 = 75 and 75 + 40 = 115, so
    // changing one width means moving those to its right. Text 108 starts empty and holds the
    // whole-dollars note.
    const Expected controls[] = {
        {100, ControlStatic, "Bet Amount", 10, 10, 80, 20},
        {101, ControlEdit, "", 90, 5, 64, 24},
        {102, ControlPushButton, "$1", 5, 30, 35, 30},
        {103, ControlPushButton, "$5", 40, 30, 35, 30},
        {104, ControlPushButton, "$25", 75, 30, 40, 30},
        {105, ControlDefaultPushButton, "OK", 115, 30, 40, 30},
        {107, ControlCheckBox, "Take Back Bet", 25, 60, 130, 25},
        {108, ControlStatic, "", 10, 88, 150, 16},
    };
    // The sizes must agree before the loop indexes both lists by position, which also checks the
    // order of the controls.
    ASSERT_EQ(d->controls.size(), std::size(controls));
    for (size_t i = 0; i < std::size(controls); ++i) {
      SCOPED_TRACE(controls[i].text);
      const HeadlessControl& got = d->controls[i];
      EXPECT_EQ(got.id, controls[i].id);
      EXPECT_EQ(got.kind, controls[i].kind);
      EXPECT_EQ(got.text, controls[i].text);
      EXPECT_EQ(got.x, controls[i].x);
      EXPECT_EQ(got.y, controls[i].y);
      EXPECT_EQ(got.width, controls[i].width);
      EXPECT_EQ(got.height, controls[i].height);
      EXPECT_FALSE(got.checked);
    }
    // No event is queued after the text, so the dialog is ended by the headless platform's own
    // press of OK and the 10 is placed.
    p.SetControlText(kDialog, 101, "10");
  };
  PlaceMenuBet();
  EXPECT_TRUE(inspected);
  EXPECT_EQ(platform().dialogTitlesShown, std::vector<std::string>{"Bet on Pass Line"});
  EXPECT_EQ(platform().FindDialog(kDialog), nullptr);
  EXPECT_TRUE(platform().mainWindowEnabled);
  EXPECT_EQ(game.dialogShowing, 0);
  EXPECT_EQ(game.skipRepaint, 1);
  EXPECT_EQ(game.passLineBet, 10);
  // the pass line's stack at (230, 350): two $5 chips, the first at x 232
  EXPECT_EQ(platform().Window().At(243, 361), ChipCentre(platform(), game.chip5Bitmap));
}

TEST_F(BetDialog, OnlyOkOrEnterOfItsOwnEndIt) {
  // Another dialog's Enter, a menu command and a press of the box do not end the dialog.
  game.menuBetArea = 2;
  int calls = 0;
  platform().dialogResponder = [&](HeadlessPlatform& p, int) {
    // Only the first call queues events. The second queues none, which lets OK end the dialog; a
    // count of 1 would mean that one of the events had closed it.
    if (calls++ > 0) return;
    p.SetControlText(kDialog, 101, "7");
    p.PushEnter(5);
    p.PushMenu(kMenuNew);
    p.PushControl(kDialog, 107);
    p.PushControl(kDialog, 100);
  };
  PlaceMenuBet();
  EXPECT_EQ(calls, 2);  // asked again once all that was taken; the OK press then ended it
  EXPECT_EQ(game.fieldBet, 7);
}

// Escape leaves the dialog offering nothing: no bet, no take-back, no message, whatever the field shows.
TEST_F(BetDialog, EscapePlacesNothing) {
  struct Case {
    const char* what;
    int area;
    const char* typed;
    bool takeBack;
  } cases[] = {
      {"an amount typed on the Field", 2, "25", false},
      {"an empty field, which OK would refuse as too small", 2, "", false},
      {"Take Back Bet checked on the Pass Line", 1, "", true},
      {"more than the cash", 2, "5000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearAllBetSlots();
    // Both bets stand at 5 or more and cash is ample, so a bet added or taken back by mistake
    // would change the slots or the cash.
    game.passLineBet = 10;
    game.fieldBet = 5;
    game.cash = 985;
    game.minimumBet = 5;
    platform().alerts.clear();
    game.menuBetArea = c.area;
    int calls = 0;
    platform().dialogResponder = [&](HeadlessPlatform& p, int) {
      // Were Escape ignored, a second call would come, and the count of 1 checked below would fail
      // instead of the test hanging.
      if (calls++ > 0) return;
      p.SetControlText(kDialog, 101, c.typed);
      // The box is set in each case, to unchecked as well, so it does not depend on how the dialog
      // opens.
      p.SetCheck(kDialog, 107, c.takeBack);
      p.PushEscape(4);  // another dialog's Escape is not this one's
      p.PushEscape(kDialog);
    };
    PlaceMenuBet();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(platform().FindDialog(kDialog), nullptr);
    EXPECT_TRUE(platform().alerts.empty());
    EXPECT_EQ(game.cash, 985);
    EXPECT_EQ(Slots(), "passLineBet=10 fieldBet=5");
    EXPECT_EQ(game.dialogShowing, 0);
    EXPECT_TRUE(platform().mainWindowEnabled);
  }
  // The next dialog answered with OK places as before.
  game.menuBetArea = 2;
  // This responder must replace the one from the loop, which refers to a "calls" that no longer
  // exists. The 10 is added to the 5 still on the Field, which gives 15.
  platform().dialogResponder = [](HeadlessPlatform& p, int) { p.SetControlText(kDialog, 101, "10"); };
  PlaceMenuBet();
  EXPECT_EQ(game.fieldBet, 15);
}

// A text that is no whole number of dollars greys OK, and the dialog says why under its controls; a whole
// number takes the words away again.
TEST_F(BetDialog, ATextThatIsNoWholeNumberOfDollarsSaysSo) {
  game.menuBetArea = 2;
  // An empty text greys OK just as "five" does but brings no note, so the note and the button are
  // expected separately.
  const struct {
    const char* typed;
    const char* said;
    bool ok;
  } steps[] = {{"5.75", "Whole dollars only", false},
               {"five", "Whole dollars only", false},
               {"", "", false},
               {"$1,005", "", true},
               {"5", "", true}};
  // Each call first reads what the text typed by the call before it led to, then types the next
  // one. Five texts therefore take six calls, and the last one presses OK.
  size_t step = 0;
  std::vector<std::string> said;
  std::vector<bool> enabled;
  platform().dialogResponder = [&](HeadlessPlatform& p, int) {
    // On the first call nothing has been typed yet, so there is no result to note.
    if (step > 0) {
      said.push_back(p.ControlText(kDialog, 108));
      enabled.push_back(p.FindDialog(kDialog)->Find(105)->enabled);
    }
    if (step == std::size(steps)) {
      p.PushControl(kDialog, 105);
      return;
    }
    p.SetControlText(kDialog, 101, steps[step++].typed);
    p.PushControl(kDialog, 100);  // a poll that changes nothing else
  };
  PlaceMenuBet();
  // One result for each text is required before the loop indexes the two lists side by side.
  ASSERT_EQ(said.size(), std::size(steps));
  for (size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_EQ(said[i], steps[i].said) << steps[i].typed;
    EXPECT_EQ(enabled[i], steps[i].ok) << steps[i].typed;
  }
  // Only the last text is confirmed: had "$1,005" been placed on the way, the Field would hold
  // more than 5.
  EXPECT_EQ(game.fieldBet, 5);
}

TEST_F(BetDialog, TheScreenUnderTheDialogIsPutBack) {
  game.passLineBet = 136;
  game.fieldBet = 30;
  RepaintTable();
  // A copy of the pixels with chips on the table, so that restoring a bare table would not pass.
  const std::vector<Colour> before = platform().Window().pixels;
  // A picture of one pixel takes the place of an earlier saved screen. The dialog must release it
  // and save a new one, or each dialog would leave a picture behind.
  const Picture oldSaved = platform().AddPicture(HeadlessImage{1, 1, {0}});
  game.savedScreenBitmap = oldSaved;
  // RunBetDialog is called directly, without PlaceMenuBet, so the test gives the area's name
  // itself.
  game.areaName = "Field";
  platform().dialogResponder = [](HeadlessPlatform& p, int) {
    // What the dialog leaves on the window where it stood.
    p.DrawOnMainWindow();
    // A colour foreign to the table, painted where the dialog stands, makes any pixel that is not
    // put back show up in the comparison.
    p.SetBrush(RGB(255, 0, 255), false);
    p.Rectangle(235, 75, 404, 184);
  };
  RunBetDialog();
  EXPECT_TRUE(platform().Window().pixels == before);
  EXPECT_EQ(platform().FindPicture(oldSaved), nullptr);
  // The new saved picture covers the whole 640 by 480 window, not just the part under the dialog.
  const HeadlessImage* saved = platform().FindPicture(game.savedScreenBitmap);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->width, 640);
  EXPECT_EQ(saved->height, 480);
}

TEST_F(BetDialog, NoDialogForAnAreaThatIsNoRow) {
  // An area without a row opens no dialog, yet the request must still be cleared, or it would be
  // left standing for the next call.
  game.menuBetArea = 61;
  PlaceMenuBet();
  EXPECT_TRUE(platform().dialogTitlesShown.empty());
  EXPECT_EQ(game.menuBetArea, 0);
}

}  // namespace
