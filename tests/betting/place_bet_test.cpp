// The placement rules: Plain, Place, Horn and Odds, the raise of odds of four, and every take-back.
#include <gtest/gtest.h>

#include <limits>

#include "betting/betting.h"
#include "display/display.h"
#include "model/bet_areas.h"
#include "shell/shell.h"
#include "tests/betting/betting_cases.h"
#include "tests/support/fixture.h"

namespace {

// Calls PlaceBet directly, without the dialog and its checks, and compares what it leaves behind.
// Its inputs are fields of the game: the area found by FindAreaRow, the offer, the take-back flag,
// the point, the odds multiple, the minimum and the cash. The rows of kCases cover stakes and
// take-backs through the cash, the slots and the message captions. The later tests cover the
// refusal texts, the menu's odds item and the chips on the window, including the square that two
// bets share.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
// The floor for a stake: from kMin + 3, a bet of 10 leaves the cash at kMin while the slot still
// gets its 10.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Rows are filled by position, and several neighbouring fields are plain integers, so swapped
// values would still compile. Keep the order of the fields when adding a row.
struct PlaceCase {
  const char* rule;
  int area;
  // Not always what is paid: it may be cut to whole units or to the odds limit, or raised to one
  // unit. Take-back rows leave it at 0.
  int32_t offer;
  // 1 returns the standing bet instead of placing one. On a come or don't come odds area the flat
  // bet goes back along with the odds: from cash 970, odds of 20 and a come bet of 10 give 1000.
  // On the pass line odds only the odds return, giving 990.
  int takeBack;
  // 0 is the come-out. The pass line can be taken back only then; with a point set the take-back
  // is refused with a message.
  int point;
  // Times the flat bet, this is the most the odds may reach. At 2 behind a 10 the limit is 20, so
  // with 15 standing an offer of 10 adds 5. With a flat bet of kMax and a multiple of 3 the
  // product does not fit in 32 bits, yet the offer of 100 must still be taken whole.
  int oddsMultiple;
  // Decides the Horn rows, where it is compared with the cost after the cut to units of 4: 10
  // becomes 8 and is refused at minimum 10, while 9 becomes 8 and is placed at minimum 8. A
  // take-back of 4 goes through even at minimum 10.
  int32_t minimumBet;
  // PlaceBet does not refuse a stake above the cash: with cash 5, an offer of 5 on the Six is
  // raised to one unit of 6 and leaves -1.
  int32_t cash;
  // Written into the slots without touching the cash, so cashAfter counts from `cash` alone.
  std::vector<Preset> before;
  // Moves by what really entered or left the slots. A Field bet of kMax - 3 has room for only 3 of
  // an offered 10, so the cash goes from 1000 to 997.
  int32_t cashAfter;
  const char* slotsAfter;
  // Empty when no message box may appear. Areas without a rule change nothing and say nothing
  // either.
  std::vector<std::string> captions;
};

using G = GameState;

// Odds that end at exactly 4 on the pass line or on the six and eight boxes become 5, and the
// extra dollar is paid too. Come 6 odds of 3 with 1 more make 4, then 5, so the cash falls by 2 to
// 998. The raise also happens when the limit is already reached: behind a $2 pass line at double
// odds, 4 is full and an offer of 1 adds nothing, yet the odds go to 5 for $1. The 4 and 5 boxes
// keep their 4.
const PlaceCase kCases[] = {
    // Place: whole units of 5 or 6, at least one; the rest of the offer stays in cash.
    {"place: offer 1 on Four buys one unit of 5", 6, 1, 0, 0, 2, 1, 1000, {}, 995, "placeBet4=5", {}},
    {"place: offer 7 on Five buys one unit, 2 stay in cash", 7, 7, 0, 0, 2, 1, 1000, {}, 995, "placeBet5=5", {}},
    {"place: offer 12 on Six buys two units of 6", 8, 12, 0, 0, 2, 1, 1000, {}, 988, "placeBet6=12", {}},
    {"place: offer 25 on Eight buys four units, 1 stays", 9, 25, 0, 0, 2, 1, 1000, {}, 976, "placeBet8=24", {}},
    {"place: offer 14 on Nine adds two units to the bet there",
     10,
     14,
     0,
     0,
     2,
     1,
     1000,
     {{&G::placeBet9, 5}},
     990,
     "placeBet9=15",
     {}},
    {"place: offer 0 on Ten still buys one unit", 11, 0, 0, 0, 2, 1, 1000, {}, 995, "placeBet10=5", {}},
    {"place: cash 5, offer 5 on Six costs 6 and leaves -1", 8, 5, 0, 0, 2, 1, 5, {}, -1, "placeBet6=6", {}},

    // Horn: units of 4, at least one, refused below the table minimum.
    {"horn: 10 cuts to 8, below the minimum 10", 20, 10, 0, 0, 2, 10, 1000, {}, 1000, "", {"INCREASE BET"}},
    {"horn: 12 with the minimum 10 places 12", 20, 12, 0, 0, 2, 10, 1000, {}, 988, "hornBet=12", {}},
    {"horn: a cost equal to the minimum is placed", 20, 9, 0, 0, 2, 8, 1000, {}, 992, "hornBet=8", {}},
    {"horn: 3 buys one unit of 4", 20, 3, 0, 0, 2, 1, 1000, {}, 996, "hornBet=4", {}},
    {"horn: 7 cuts to one unit of 4", 20, 7, 0, 0, 2, 1, 1000, {}, 996, "hornBet=4", {}},

    // Plain: the whole offer.
    {"plain: the Field takes the whole offer", 2, 7, 0, 0, 2, 1, 1000, {}, 993, "fieldBet=7", {}},
    {"plain: the second Eleven row adds to the Eleven",
     14,
     5,
     0,
     0,
     2,
     1,
     1000,
     {{&G::elevenBet, 5}},
     995,
     "elevenBet=10",
     {}},
    {"plain: area 27 is the Big Six", 27, 10, 0, 0, 2, 1, 1000, {}, 990, "bigSixBet=10", {}},
    {"plain: area 26 is the Big Eight", 26, 10, 0, 0, 2, 1, 1000, {}, 990, "bigEightBet=10", {}},
    {"plain: the pass line during a point", 1, 10, 0, 6, 2, 1, 1000, {}, 990, "passLineBet=10", {}},
    {"plain: the don't come bar", 4, 10, 0, 6, 2, 1, 1000, {}, 990, "dontComeBet=10", {}},
    {"plain: C and E", 28, 3, 0, 0, 2, 1, 1000, {}, 997, "cAndEBet=3", {}},

    // Odds: limited to oddsMultiple times the flat bet, filled to the limit paying only the difference.
    {"odds: 25 behind 10 at double odds fills to 20 and takes 20",
     41,
     25,
     0,
     6,
     2,
     1,
     1000,
     {{&G::passLineBet, 10}},
     980,
     "passLineBet=10 passLineOddsBet=20",
     {}},
    {"odds: at the limit a further offer changes nothing",
     41,
     5,
     0,
     6,
     2,
     1,
     1000,
     {{&G::passLineBet, 10}, {&G::passLineOddsBet, 20}},
     1000,
     "passLineBet=10 passLineOddsBet=20",
     {}},
    {"odds: 15 and an offer of 10 fill to 20 and take 5",
     41,
     10,
     0,
     6,
     2,
     1,
     1000,
     {{&G::passLineBet, 10}, {&G::passLineOddsBet, 15}},
     995,
     "passLineBet=10 passLineOddsBet=20",
     {}},
    {"odds: an offer that reaches the limit exactly is taken whole",
     41,
     20,
     0,
     6,
     2,
     1,
     1000,
     {{&G::passLineBet, 10}},
     980,
     "passLineBet=10 passLineOddsBet=20",
     {}},
    {"odds: nothing stands behind a flat bet of 0", 41, 10, 0, 6, 2, 1, 1000, {}, 1000, "", {}},
    {"odds: single odds on the come 5 stop at the flat bet",
     55,
     15,
     0,
     6,
     1,
     1,
     1000,
     {{&G::comeBet5, 10}},
     990,
     "comeBet5=10 comeOdds5=10",
     {}},
    {"odds: triple lay odds on the don't 10 reach three times",
     53,
     40,
     0,
     6,
     3,
     1,
     1000,
     {{&G::dontComeBet10, 10}},
     970,
     "dontComeBet10=10 dontComeOdds10=30",
     {}},
    {"odds: a huge flat bet at triple odds does not overflow the limit",
     41,
     100,
     0,
     6,
     3,
     1,
     1000,
     {{&G::passLineBet, kMax}},
     900,
     "passLineBet=2147483647 passLineOddsBet=100",
     {}},

    // Odds of exactly 4 on the pass line and the six and eight boxes become 5.
    {"raise: a $2 pass line at double odds carries $5 odds",
     41,
     4,
     0,
     4,
     2,
     1,
     1000,
     {{&G::passLineBet, 2}},
     995,
     "passLineBet=2 passLineOddsBet=5",
     {}},
    {"raise: the pass line odds are raised on the come-out too",
     41,
     4,
     0,
     0,
     2,
     1,
     1000,
     {{&G::passLineBet, 2}},
     995,
     "passLineBet=2 passLineOddsBet=5",
     {}},
    {"raise: come 6 odds of 4 become 5",
     56,
     4,
     0,
     6,
     2,
     1,
     1000,
     {{&G::comeBet6, 2}},
     995,
     "comeBet6=2 comeOdds6=5",
     {}},
    {"raise: come 8 odds of 4 become 5",
     57,
     4,
     0,
     6,
     2,
     1,
     1000,
     {{&G::comeBet8, 2}},
     995,
     "comeBet8=2 comeOdds8=5",
     {}},
    {"raise: don't 6 lay odds of 4 become 5",
     50,
     4,
     0,
     6,
     2,
     1,
     1000,
     {{&G::dontComeBet6, 2}},
     995,
     "dontComeBet6=2 dontComeOdds6=5",
     {}},
    {"raise: don't 8 lay odds of 4 become 5",
     51,
     4,
     0,
     6,
     2,
     1,
     1000,
     {{&G::dontComeBet8, 2}},
     995,
     "dontComeBet8=2 dontComeOdds8=5",
     {}},
    {"raise: come 4 odds of 4 stay 4", 54, 4, 0, 6, 2, 1, 1000, {{&G::comeBet4, 2}}, 996, "comeBet4=2 comeOdds4=4", {}},
    {"raise: don't 5 lay odds of 4 stay 4",
     49,
     4,
     0,
     6,
     2,
     1,
     1000,
     {{&G::dontComeBet5, 2}},
     996,
     "dontComeBet5=2 dontComeOdds5=4",
     {}},
    {"raise: odds of 4 already at their limit are still raised",
     41,
     1,
     0,
     6,
     2,
     1,
     1000,
     {{&G::passLineBet, 2}, {&G::passLineOddsBet, 4}},
     999,
     "passLineBet=2 passLineOddsBet=5",
     {}},
    {"raise: come 6 odds of 3 and 1 more make 4, raised to 5",
     56,
     1,
     0,
     6,
     2,
     1,
     1000,
     {{&G::comeBet6, 10}, {&G::comeOdds6, 3}},
     998,
     "comeBet6=10 comeOdds6=5",
     {}},

    // Take-backs.
    {"take back: the Field returns its bet", 2, 0, 1, 0, 2, 1, 990, {{&G::fieldBet, 10}}, 1000, "", {}},
    {"take back: the pass line on the come-out", 1, 0, 1, 0, 2, 1, 990, {{&G::passLineBet, 10}}, 1000, "", {}},
    {"take back: the pass line stays during a point",
     1,
     0,
     1,
     6,
     2,
     1,
     990,
     {{&G::passLineBet, 10}},
     990,
     "passLineBet=10",
     {"CANNOT REMOVE BET"}},
    {"take back: a place bet returns all of it", 8, 0, 1, 6, 2, 1, 988, {{&G::placeBet6, 12}}, 1000, "", {}},
    {"take back: the Horn is not held to the minimum", 20, 0, 1, 0, 2, 10, 996, {{&G::hornBet, 4}}, 1000, "", {}},
    {"take back: the pass line odds come down alone",
     41,
     0,
     1,
     6,
     2,
     1,
     970,
     {{&G::passLineBet, 10}, {&G::passLineOddsBet, 20}},
     990,
     "passLineBet=10",
     {}},
    {"take back: come 4 odds return 30 with the come bet",
     54,
     0,
     1,
     6,
     2,
     1,
     970,
     {{&G::comeBet4, 10}, {&G::comeOdds4, 20}},
     1000,
     "",
     {}},
    {"take back: don't 9 lay odds return with the don't bet",
     52,
     0,
     1,
     6,
     2,
     1,
     970,
     {{&G::dontComeBet9, 10}, {&G::dontComeOdds9, 20}},
     1000,
     "",
     {}},
    {"take back: come 6 without odds still takes the come bet, and nothing is raised",
     56,
     0,
     1,
     6,
     2,
     1,
     990,
     {{&G::comeBet6, 10}},
     1000,
     "",
     {}},
    {"take back: negative cash gets the bet back", 2, 0, 1, 0, 2, 1, -5, {{&G::fieldBet, 10}}, 5, "", {}},

    // Areas without a rule change nothing in either mode.
    {"no rule: the Don't 4 box itself",
     29,
     10,
     0,
     6,
     2,
     1,
     1000,
     {{&G::dontComeBet4, 10}},
     1000,
     "dontComeBet4=10",
     {}},
    {"no rule: the Don't 4 box cannot be taken back",
     29,
     0,
     1,
     6,
     2,
     1,
     1000,
     {{&G::dontComeBet4, 10}},
     1000,
     "dontComeBet4=10",
     {}},
    {"no rule: All Numbers", 35, 10, 0, 6, 2, 1, 1000, {}, 1000, "", {}},
    {"no rule: the Come Four box cannot be taken back",
     42,
     0,
     1,
     6,
     2,
     1,
     1000,
     {{&G::comeBet4, 10}},
     1000,
     "comeBet4=10",
     {}},
    {"no rule: the Come Ten box", 47, 10, 0, 6, 2, 1, 1000, {}, 1000, "", {}},
    {"no rule: the end row", 60, 10, 0, 0, 2, 1, 1000, {}, 1000, "", {}},
    {"no rule: area 0", 0, 10, 0, 0, 2, 1, 1000, {}, 1000, "", {}},

    // Sums stay inside the signed 32-bit range.
    {"saturate: a take-back stops at the top of the range",
     2,
     0,
     1,
     0,
     2,
     1,
     kMax - 5,
     {{&G::fieldBet, 10}},
     kMax,
     "",
     {}},
    {"saturate: a stake stops at the bottom of the range", 2, 10, 0, 0, 2, 1, kMin + 3, {}, kMin, "fieldBet=10", {}},
    {"saturate: a full slot takes only what fits and cash pays only that",
     2,
     10,
     0,
     0,
     2,
     1,
     1000,
     {{&G::fieldBet, kMax - 3}},
     997,
     "fieldBet=2147483647",
     {}},
};

class PlaceBetRules : public GameTest {};

TEST_F(PlaceBetRules, EveryRuleOfTheTable) {
  for (const PlaceCase& c : kCases) {
    SCOPED_TRACE(c.rule);
    // Clearing has to come before the presets, or bets left by the row before would count in the
    // slots and in the odds limits.
    ClearAllBetSlots();
    platform().alerts.clear();
    ApplyPresets(c.before);
    game.point = int8_t(c.point);
    game.oddsMultiple = uint8_t(c.oddsMultiple);
    game.minimumBet = c.minimumBet;
    game.cash = c.cash;
    // PlaceBet works on the area chosen here, so the lookup has to be done before each call.
    FindAreaRow(c.area);
    game.areaNumber = c.area;  // area 0 matches no row; the rules still see it
    game.betAmount = c.offer;
    game.takeBackFlag = uint8_t(c.takeBack);
    PlaceBet();
    EXPECT_EQ(game.cash, c.cashAfter);
    EXPECT_EQ(Slots(), c.slotsAfter);
    EXPECT_EQ(Captions(platform()), c.captions);
  }
}

TEST_F(PlaceBetRules, TheRefusalsShowTheirTexts) {
  // With a point set and a pass line bet standing, the take-back below meets the first refusal.
  game.point = 6;
  game.passLineBet = 10;
  FindAreaRow(1);
  game.takeBackFlag = 1;
  PlaceBet();
  game.minimumBet = 10;
  FindAreaRow(20);
  game.takeBackFlag = 0;
  // Cut to two units of 4, which is 8 and below the minimum of 10, so the second refusal follows.
  game.betAmount = 11;
  PlaceBet();
  // Must stop here on a wrong count, because the next lines index both messages.
  ASSERT_EQ(platform().alerts.size(), 2u);
  EXPECT_EQ(platform().alerts[0].text, "Passline bet cannot be removed | while point is established.");
  EXPECT_EQ(platform().alerts[1].text, "The offered bet is insufficient. |  Increase bet amount.");
}

// "&Passline Odds" (item 47) follows the pass line after every call on area 1, refused or not.
struct OddsItemCase {
  const char* rule;
  int area;
  int point;
  int32_t passLineBefore;
  int takeBack;
  // Set opposite to the expected state wherever the item should be refreshed, so that a call which
  // forgets it cannot pass. In the row for another area both are true: with point 0 a refresh
  // would grey the item, so staying enabled shows that it was left alone.
  bool enabledBefore;
  bool enabledAfter;
};

// The item is enabled only while a pass line bet stands and a point is set. In the refused
// take-back the 10 stays with point 6, so the item comes on although the call changed no bet.
const OddsItemCase kOddsItem[] = {
    {"a pass line bet during a point enables it", 1, 6, 0, 0, false, true},
    {"a pass line bet on the come-out leaves it grey", 1, 0, 0, 0, true, false},
    {"taking the pass line back on the come-out greys it", 1, 0, 10, 1, true, false},
    {"a refused take-back during a point still refreshes it", 1, 6, 10, 1, false, true},
    {"a bet on another area leaves it alone", 2, 0, 10, 0, true, true},
};

TEST_F(PlaceBetRules, PassLineOddsItemFollowsThePassLine) {
  // The menu bar has to be there before the loop sets and reads the odds item.
  BuildMenuBar();
  for (const OddsItemCase& c : kOddsItem) {
    SCOPED_TRACE(c.rule);
    ClearAllBetSlots();
    game.passLineBet = c.passLineBefore;
    game.point = int8_t(c.point);
    EnableMenuItem(47, c.enabledBefore);
    FindAreaRow(c.area);
    // Counts only for the rows that place a bet; a take-back returns what stands in the slot.
    game.betAmount = 10;
    game.takeBackFlag = uint8_t(c.takeBack);
    PlaceBet();
    EXPECT_EQ(platform().menu.at(kMenuPassLineOdds).enabled, c.enabledAfter);
  }
}

TEST_F(PlaceBetRules, TakingABetBackErasesItsChips) {
  game.fieldBet = 10;
  // The slot was written directly, so the chips have to be drawn before their removal can be seen.
  RedrawArea(2);
  // Makes sure that chips are really showing; otherwise the final check would pass on a table that
  // never had any.
  ASSERT_FALSE(RegionIsClean(platform(), 131, 277, 407, 329));
  FindAreaRow(2);
  game.takeBackFlag = 1;
  PlaceBet();
  EXPECT_TRUE(RegionIsClean(platform(), 131, 277, 407, 329));
}

// Big Six and Big Eight share one square; taking one back must leave the other's stack drawn.
struct SharedSquareCase {
  const char* rule;
  int area;            // taken back
  // The top-left corner of that stack's single chip; the test checks the 22 by 22 pixels from
  // here.
  int goneX1, goneY1;  // a part of the square only the taken-back stack covered
  int keptX, keptY;    // the centre of the remaining stack's chip
  Picture GameState::*keptChip;
};

// Chips are drawn 2 pixels right of their stack's position, and the centre lies 11 further in. Big
// Six at (65, 280) starts at x 67 and has its centre at (78, 291); Big Eight at (85, 315) starts
// at x 87 and has its centre at (98, 326). Each row pairs the corner of one chip with the centre
// of the other.
const SharedSquareCase kSharedSquare[] = {
    {"taking back the Big Six leaves the Big Eight", 27, 67, 280, 98, 326, &GameState::chip25Bitmap},
    {"taking back the Big Eight leaves the Big Six", 26, 87, 315, 78, 291, &GameState::chip1Bitmap},
};

TEST_F(PlaceBetRules, BigSixAndBigEightShareTheirSquare) {
  for (const SharedSquareCase& c : kSharedSquare) {
    SCOPED_TRACE(c.rule);
    // $1 of Big Six at (65, 280), $25 of Big Eight at (85, 315): one chip each.
    game.bigSixBet = 1;
    game.bigEightBet = 25;
    // Redrawing area 26 alone has to bring up both stacks, since the chip checked next belongs to
    // the Big Six in the first row.
    RedrawArea(26);
    ASSERT_FALSE(RegionIsClean(platform(), c.goneX1, c.goneY1, c.goneX1 + 21, c.goneY1 + 21));
    FindAreaRow(c.area);
    game.takeBackFlag = 1;
    PlaceBet();
    // The two amounts differ, so the sum tells which bet is left: 25 after taking back the Big
    // Six, 1 after the Big Eight.
    EXPECT_EQ(game.bigSixBet + game.bigEightBet, c.area == 27 ? 25 : 1);
    // The square's top-left and bottom-right chips do not overlap, so the gone one leaves clean felt.
    EXPECT_TRUE(RegionIsClean(platform(), c.goneX1, c.goneY1, c.goneX1 + 21, c.goneY1 + 21));
    // Catches an erase that wipes the whole square without drawing the other stack again.
    EXPECT_EQ(platform().Window().At(c.keptX, c.keptY), ChipCentre(platform(), game.*c.keptChip));
  }
}

}  // namespace
