// The notes on what the table did with an offer: every cut, raise, cap and refusal, and clicks that take nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "betting/betting.h"
#include "model/bet_areas.h"
#include "tests/support/fixture.h"

namespace {

// Makes one offer at a time and checks the note that the table tells about it. The fixture
// registers KeepNote as a listener, and KeepNote appends each note to this file-wide list. For
// each row the test resets the table, applies the row's own set-up, empties the list and then
// offers by a click or through the menu's bet dialog. The first note must be the empty one that
// clears the line, and the last must be the row's text.
std::vector<std::string> notes;

void KeepNote(const std::string& note) {
  notes.push_back(note);
}

class BetNotes : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    notes.clear();
    // The fixture's address is the key under which the listener is held; TearDown passes the same
    // key to remove it.
    CurrentTable().listeners.betNoted.push_back({this, KeepNote});
  }
  void TearDown() override {
    // Done before the base fixture's teardown, so that no note of this test's table arrives after
    // the test has ended.
    CurrentTable().StopListening(this);
    GameTest::TearDown();
  }
};

// How the offer is made: a click with the rack holding the amount, or an area named as the menus do.
struct Offer {
  int x = 0, y = 0;  // a click, when area is 0
  int32_t area = 0;  // a menu bet on this area
  // What the rack holds for a click, or what is typed into the dialog's field for a menu bet.
  int32_t amount = 0;
};

Offer Click(int x, int y, int32_t rack) {
  return {x, y, 0, rack};
}
Offer Menu(int32_t area, int32_t amount) {
  return {0, 0, area, amount};
}

struct NoteCase {
  const char* rule;
  std::function<void()> table;  // the table before the offer
  Offer offer;
  // Compared with the last note only, since an offer first clears the line with an empty note.
  const char* note;  // the last note told; "" when the offer was taken as it was
  int32_t cashAfter;
};

// Changes nothing, because the loop has already set point 0, cash 1000, minimum 1 and double odds.
const auto kComeOut = [] {};
// Takes the $10 stake out of the cash as well, so rows built on it count from 990, and double odds
// allow 20 behind the bet.
const auto kPassLineOn6 = [] {
  game.point = 6;
  game.passLineBet = 10;
  game.cash -= 10;
};

// Cash shows what was really paid. Topping up odds: 1000 - 10 - 15 leaves 975, the limit is 2 x 10
// = 20, so only 5 of the 10 offered goes down and 970 remains. Odds behind a $2 pass line: the
// limit is 4, the offer of 10 is cut to 4, then made 5, and 998 - 5 = 993. In a place box, a click
// at y 150 bets on the number, while one at y 110 hits the come box and takes nothing.
const NoteCase kCases[] = {
    {"a place bet cut to units of $6", kComeOut, Click(230, 150, 10), "Six: $10 cut to $6 (units of $6)", 994},
    {"a place bet raised to one unit", kComeOut, Click(120, 150, 1), "Four: $1 raised to $5 (units of $5)", 995},
    {"a place bet of whole units says nothing", kComeOut, Click(230, 150, 12), "", 988},
    {"the Horn cut to units of $4", kComeOut, Click(500, 360, 5), "Horn: $5 cut to $4 (units of $4)", 996},
    {"the Horn raised to one unit", kComeOut, Menu(kAreaHorn, 3), "Horn: $3 raised to $4 (units of $4)", 996},
    {"the Horn refused below the minimum", [] { game.minimumBet = 10; }, Click(500, 360, 10),
     "Horn: $10 makes $8 in units of $4, below the $10 minimum", 1000},
    {"odds cut at the limit", kPassLineOn6, Click(200, 400, 25), "Odds: $25 cut to $20 (double odds)", 970},
    {"odds cut at a triple limit",
     [] {
       kPassLineOn6();
       game.oddsMultiple = 3;
     },
     Click(200, 400, 50), "Odds: $50 cut to $30 (triple odds)", 960},
    {"odds topped up to the limit",
     [] {
       kPassLineOn6();
       game.passLineOddsBet = 15;
       game.cash -= 15;
     },
     Click(200, 400, 10), "Odds: $10 cut to $5 (double odds, $20 in all)", 970},
    {"full odds take nothing",
     [] {
       kPassLineOn6();
       game.passLineOddsBet = 20;
       game.cash -= 20;
     },
     Click(200, 400, 5), "Odds: full at $20 (double odds)", 970},
    {"odds within the limit say nothing", kPassLineOn6, Click(200, 400, 20), "", 970},
    {"odds of $4 are made $5",
     [] {
       game.point = 6;
       game.passLineBet = 2;
       game.cash -= 2;
     },
     Click(200, 400, 4), "Odds: $4 raised to $5 (odds of $4 are made $5)", 993},
    {"odds cut to $4 and made $5",
     [] {
       game.point = 6;
       game.passLineBet = 2;
       game.cash -= 2;
     },
     Click(200, 400, 10), "Odds: $10 cut to $5 (double odds; odds of $4 are made $5)", 993},
    {"come odds with no come bet on the number", kPassLineOn6, Menu(kAreaComeFourOdds, 10),
     "Come 4 Odds: no bet for odds to stand behind", 990},
    {"come odds cut at the limit",
     [] {
       kPassLineOn6();
       game.comeBet9 = 5;
       game.cash -= 5;
     },
     Click(350, 110, 25), "Come 9 Odds: $25 cut to $10 (double odds)", 975},
    {"the upper half of a place box is the come box", kComeOut, Click(230, 110, 5),
     "Come box: bets come here from the Come area; click the lower half to place the Six", 1000},
    {"the come box of the Ten", kComeOut, Click(400, 110, 5),
     "Come box: bets come here from the Come area; click the lower half to place the Ten", 1000},
    {"a don't box with no bet on its number", kComeOut, Click(230, 60, 5),
     "Don't Come box: bets come here from the Don't Come area; lay odds here once one stands", 1000},
    {"the pass line odds strip on the come-out", kComeOut, Click(200, 400, 5),
     "Odds: taken behind the Pass Line once a point is set", 1000},
    {"a label strip between the boxes", kComeOut, Click(120, 167, 5), "All Numbers: a label of the table, not a bet",
     1000},
    {"an empty rack on an empty area", kComeOut, Click(300, 300, 0), "Field: no bet to take back (the rack is empty)",
     1000},
    {"bare felt says nothing", kComeOut, Click(20, 20, 5), "", 1000},
    {"a plain bet says nothing", kComeOut, Click(300, 300, 5), "", 995},
};

TEST_F(BetNotes, EveryOfferNotTakenAsOfferedIsTold) {
  for (const NoteCase& c : kCases) {
    SCOPED_TRACE(c.rule);
    ClearAllBetSlots();
    game.point = 0;
    game.cash = 1000;
    game.minimumBet = 1;
    game.oddsMultiple = 2;
    // Runs after the resets because it overrides some of them, such as the minimum or the odds
    // multiple.
    c.table();
    // Emptied last, so that the first note kept belongs to the offer itself.
    notes.clear();
    // Area 0 marks a click, so a row cannot offer a menu bet on area 0.
    if (c.offer.area == 0) {
      game.rackAmount = c.offer.amount;
      platform().SetMouse(ButtonLeft, c.offer.x, c.offer.y);
      HandleTableClick();
    } else {
      // Turned into text and captured by value, so the responder owns what it types.
      const std::string amount = std::to_string(c.offer.amount);
      platform().dialogResponder = [amount](HeadlessPlatform& p, int dialog) {
        if (dialog != kBetDialog) return;
        p.SetControlText(kBetDialog, kBetAmount, amount);
        p.PushControl(kBetDialog, kBetOk);
      };
      game.menuBetArea = c.offer.area;
      PlaceMenuBet();
    }
    // Must stop here when the list is empty, since front() and back() need an element. An offer
    // taken as it was still tells the clearing note.
    ASSERT_FALSE(notes.empty()) << "every offer clears the note first";
    EXPECT_EQ(notes.front(), "");
    EXPECT_EQ(notes.back(), c.note);
    // The notes hold names and amounts of varying length, so each row's text is measured against
    // the width of the line.
    EXPECT_LE(notes.back().size(), kBetNoteWidth) << "fits the line";
    EXPECT_EQ(game.cash, c.cashAfter);
  }
}

// The chip rack offers nothing: the note on the last offer stays.
TEST_F(BetNotes, TheChipRackTellsNothing) {
  platform().SetMouse(ButtonLeft, 130, 450);
  HandleTableClick();
  // Not even the clearing note may come, or the last offer's note would vanish when the player
  // picks up chips.
  EXPECT_TRUE(notes.empty());
  // Shows that the click did land on the rack's $5 chip, so the silence is not that of a missed
  // click.
  EXPECT_EQ(game.rackAmount, 5);
}

}  // namespace
