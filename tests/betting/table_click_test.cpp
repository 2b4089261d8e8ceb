// Clicks on the table: the chip rack's ranges, the order of the checks, and what a click redraws.
#include <gtest/gtest.h>

#include <limits>

#include "betting/betting.h"
#include "tests/betting/betting_cases.h"
#include "tests/support/fixture.h"

namespace {

// Drives HandleTableClick with a scripted mouse and checks what it did to the rack, the cash, the
// bet slots, the message boxes and the drawing. Click holds the button down at a point and calls
// the handler; RackShown and Slots then turn the outcome into text that can be compared. The two
// table-driven tests run many clicks on one game, so each loop sets the state it depends on again
// before the click. Tests that judge drawing turn recording on and empty the recorded calls first,
// or an earlier click would be judged too.
class TableClick : public GameTest {
 protected:
  // A left click released at (x, y): the button is still down when the game is told of it.
  void Click(int x, int y) {
    platform().SetMouse(ButtonLeft, x, y);
    HandleTableClick();
  }
  // The rack amount as the status line showed it last ("" when it was not drawn).
  std::string RackShown() const {
    // A later call at the same spot overwrites an earlier one, so the last text wins. Texts of
    // blanks alone are passed over because they show no figure.
    std::string shown;
    for (const DrawCall& call : platform_->drawCalls)
      if (call.what == "TextOut" && call.x == 200 && call.y == 418 &&
          call.text.find_first_not_of(' ') != std::string::npos)
        shown = call.text;
    return shown;
  }
};

struct RackCase {
  const char* rule;
  int x, y;
  int32_t rackAfter;  // from a rack of 5
};

// Both ends of a range belong to it, so the rows test each end and the pixels next to it. For the
// $1 chip x 92 and x 115 turn 5 into 6, while x 116 and x 117 fall in the gap before the $5 chip
// and leave 5.
const RackCase kRack[] = {
    {"x 40 lies left of the reset spot", 40, 450, 5},
    {"x 41 starts the reset spot", 41, 450, 0},
    {"x 89 ends the reset spot", 89, 450, 0},
    {"x 90 is between reset and $1", 90, 450, 5},
    {"x 91 is between reset and $1", 91, 450, 5},
    {"x 92 starts the $1 chip", 92, 450, 6},
    {"x 115 ends the $1 chip", 115, 450, 6},
    {"x 116 is between $1 and $5", 116, 450, 5},
    {"x 117 is between $1 and $5", 117, 450, 5},
    {"x 118 starts the $5 chip", 118, 450, 10},
    {"x 141 ends the $5 chip", 141, 450, 10},
    {"x 142 is between $5 and $25", 142, 450, 5},
    {"x 143 is between $5 and $25", 143, 450, 5},
    {"x 144 starts the $25 chip", 144, 450, 30},
    {"x 150 adds 25 to a rack of 5", 150, 450, 30},
    {"x 166 ends the $25 chip", 166, 450, 30},
    {"x 167 is between $25 and $100", 167, 450, 5},
    {"x 168 is between $25 and $100", 168, 450, 5},
    {"x 169 starts the $100 chip", 169, 450, 105},
    {"x 192 ends the $100 chip", 192, 450, 105},
    {"x 193 lies right of the rack", 193, 450, 5},
    {"x 400 on the rack row changes nothing", 400, 450, 5},
    {"y 415 already belongs to the rack", 100, 415, 6},
    {"(60, 416) clears the rack although it lies in the pass line odds row", 60, 416, 0},
};

TEST_F(TableClick, ChipRackRanges) {
  platform().recordDrawing = true;
  for (const RackCase& c : kRack) {
    SCOPED_TRACE(c.rule);
    platform().drawCalls.clear();
    // Without this reset the chips would add up from row to row: the second $1 row would find 6
    // and end on 7.
    game.rackAmount = 5;
    // With a point on, the pass line odds row is a live betting area, so the click at (60, 416)
    // shows that the rack is tested before the bet areas.
    game.point = 6;
    Click(c.x, c.y);
    EXPECT_EQ(game.rackAmount, c.rackAfter);
    // This holds for the gaps too: a click on the rack row that changes nothing still draws the
    // amount again.
    EXPECT_EQ(RackShown(), std::to_string(c.rackAfter));
    // Click left the button down, so 0 here shows that the handler did not return before the
    // release.
    EXPECT_EQ(platform().MouseButtons(), 0);
    EXPECT_EQ(Slots(), "");
    EXPECT_TRUE(platform().alerts.empty());
  }
}

TEST_F(TableClick, RowAboveTheRackIsTheTable) {
  // y 414 lies in the pass line odds strip: with a point it is a bet, not a chip.
  game.rackAmount = 5;
  game.point = 6;
  // The odds are laid behind this bet. At x 100 a click one pixel lower would hit the $1 chip and
  // make the rack 6.
  game.passLineBet = 10;
  Click(100, 414);
  EXPECT_EQ(game.rackAmount, 5);
  EXPECT_EQ(Slots(), "passLineBet=10 passLineOddsBet=5");
}

TEST_F(TableClick, TheRackSaturates) {
  // The $100 chip would carry the rack 50 past the largest int32_t; it must stop at that limit and
  // not wrap to a negative amount.
  game.rackAmount = std::numeric_limits<int32_t>::max() - 50;
  Click(180, 450);
  EXPECT_EQ(game.rackAmount, std::numeric_limits<int32_t>::max());
}

// An empty captions list means that no box may open. The field drawsNothing is stronger than a
// false statusDrawn: the first demands no drawing call at all, the second only that no rack amount
// appears. Where drawsNothing is false, other drawing goes unchecked, as in the out-of-cash rows.
struct ClickCase {
  const char* rule;
  int32_t cash, rack, minimumBet;
  int point;
  std::vector<Preset> before;
  int x, y;
  std::vector<std::string> captions;
  int32_t cashAfter;
  const char* slotsAfter;
  bool statusDrawn;
  bool drawsNothing;
};

using G = GameState;

// The rows pin the order of the checks. Cash below the rack stops everything first, even on bare
// felt and even when the rack is also under the minimum. Next, a rack of 0 takes the bet back and
// skips the minimum: 990 plus the Field's 10 gives 1000. Only then is the rack held against the
// minimum, and the area's own rule comes last: 11 passes a minimum of 10, but the Horn cuts it
// below 10 and refuses with another message.
const ClickCase kClicks[] = {
    {"out of cash even on bare felt", 3, 5, 1, 0, {}, 20, 20, {"OUT OF CASH"}, 3, "", false, false},
    {"out of cash is checked before the minimum", 3, 5, 10, 0, {}, 250, 300, {"OUT OF CASH"}, 3, "", false, false},
    {"negative cash with an empty rack cannot take a bet back",
     -5,
     0,
     1,
     0,
     {{&G::fieldBet, 10}},
     250,
     300,
     {"OUT OF CASH"},
     -5,
     "fieldBet=10",
     false,
     false},
    {"an empty rack takes the Field back without a message, minimum 25",
     990,
     0,
     25,
     0,
     {{&G::fieldBet, 10}},
     250,
     300,
     {},
     1000,
     "",
     true,
     false},
    {"a rack below the minimum is refused on the Seven",
     1000,
     5,
     10,
     0,
     {},
     500,
     110,
     {"BET TOO SMALL"},
     1000,
     "",
     true,
     false},
    {"a rack at the minimum is placed", 1000, 10, 10, 0, {}, 500, 110, {}, 990, "sevenBet=10", true, false},
    {"cash equal to the rack is enough", 5, 5, 1, 0, {}, 250, 300, {}, 0, "fieldBet=5", true, false},
    {"a click outside every area redraws nothing", 1000, 5, 1, 0, {}, 20, 20, {}, 1000, "", false, true},
    {"the pass line odds strip on the come-out is no area",
     1000,
     5,
     1,
     0,
     {{&G::passLineBet, 10}},
     200,
     390,
     {},
     1000,
     "passLineBet=10",
     false,
     true},
    {"an area without a rule places nothing but is redrawn", 1000, 5, 1, 6, {}, 230, 60, {}, 1000, "", true, false},
    {"the pass line cannot be taken back during a point",
     1000,
     0,
     1,
     6,
     {{&G::passLineBet, 10}},
     200,
     360,
     {"CANNOT REMOVE BET"},
     1000,
     "passLineBet=10",
     true,
     false},
    {"a Horn cut below the minimum is refused by the rule, not the rack",
     1000,
     11,
     10,
     0,
     {},
     500,
     360,
     {"INCREASE BET"},
     1000,
     "",
     true,
     false},
};

TEST_F(TableClick, OrderOfTheChecks) {
  platform().recordDrawing = true;
  for (const ClickCase& c : kClicks) {
    SCOPED_TRACE(c.rule);
    // Bets from the row before must go first, or sevenBet=10 would turn up in the slots of the
    // rows after it.
    ClearAllBetSlots();
    ApplyPresets(c.before);
    platform().alerts.clear();
    platform().drawCalls.clear();
    game.cash = c.cash;
    game.rackAmount = c.rack;
    game.minimumBet = c.minimumBet;
    game.point = int8_t(c.point);
    Click(c.x, c.y);
    EXPECT_EQ(Captions(platform()), c.captions);
    EXPECT_EQ(game.cash, c.cashAfter);
    EXPECT_EQ(Slots(), c.slotsAfter);
    // A bet takes its amount from cash, not from the rack, so the rack stays the same whether the
    // bet is placed, refused or taken back.
    EXPECT_EQ(game.rackAmount, c.rack);
    // The flag has to be back at 0 even after a refusal, so that it cannot affect the next click.
    EXPECT_EQ(game.betRefused, 0);
    EXPECT_EQ(RackShown() != "", c.statusDrawn);
    if (c.drawsNothing) {
      EXPECT_TRUE(platform().drawCalls.empty());
    }
  }
}

TEST_F(TableClick, APlacedBetIsDrawnAtItsAnchor) {
  game.rackAmount = 25;
  Click(250, 300);
  // the Field's stack stands at (250, 300): one $25 chip at x 252
  EXPECT_EQ(platform().Window().At(263, 311), ChipCentre(platform(), game.chip25Bitmap));
  // With an empty rack the same click takes the bet back, which returns the 25 to cash and must
  // restore the felt.
  game.rackAmount = 0;
  Click(250, 300);
  EXPECT_TRUE(RegionIsClean(platform(), 131, 277, 407, 329));
  EXPECT_EQ(game.cash, 1000);
}

TEST_F(TableClick, TheMinimumMessageNamesTheMinimum) {
  game.minimumBet = 25;
  game.rackAmount = 10;
  Click(250, 300);
  ASSERT_EQ(platform().alerts.size(), 1u);
  EXPECT_EQ(platform().alerts[0].text, "The minimum bet on | this table is $25.");
  EXPECT_EQ(game.fieldBet, 0);
  EXPECT_EQ(game.rackAmount, 10);
}

TEST_F(TableClick, TheClickCountsWhereTheButtonsWereReleased) {
  // Pressed on the Field, dragged to the Seven and released there.
  game.rackAmount = 5;
  ScriptedEvent move;
  move.event.eventKind = EventMouse;
  // The button stays down in this event, so it moves the mouse without ending the wait for the
  // release.
  move.buttonsAfter = ButtonLeft;
  move.x = 400;
  move.y = 200;
  platform().PushEvent(move);
  ScriptedEvent release;
  release.event.eventKind = EventMouse;
  release.buttonsAfter = 0;
  release.x = 500;
  release.y = 110;
  platform().PushEvent(release);
  // Both events are queued beforehand because Click returns only when the handler has finished.
  Click(250, 300);
  EXPECT_EQ(Slots(), "sevenBet=5");
}

}  // namespace
