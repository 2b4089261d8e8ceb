// Chip stacks: how an amount becomes chips, where every area's stacks stand, and what a redraw restores.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "betting/betting.h"
#include "display/display.h"
#include "display/resets.h"
#include "model/bet_areas.h"
#include "tests/support/fixture.h"

namespace {

// Checks how bets become chips, either from the recorded drawing calls or from the window's
// pixels. Record starts a fresh recording; Chips reduces it to one position and picture per chip
// and then empties it, so each call sees only what was drawn since the last. The expected
// positions follow from DrawChipStack: the first chip stands two pixels right of the anchor and
// each further one three pixels beyond it. The pixel tests instead compare a partial redraw with a
// screen known to be right.
class ChipStacks : public GameTest {
 protected:
  // (x, y, picture) of every chip drawn since the last call; each chip is the mask ORed then the chip ANDed.
  struct Chip {
    int x, y;
    Picture picture;
    bool operator==(const Chip&) const = default;
  };
  std::vector<Chip> Chips() {
    std::vector<Chip> chips;
    const auto& calls = platform().drawCalls;
    for (size_t i = 0; i < calls.size(); ++i) {
      // Counting only the AND half gives one entry for each mask and chip pair and leaves out the
      // erasing calls.
      if (calls[i].what != "PutPicture" || calls[i].op != SRCAND) continue;
      EXPECT_GT(i, 0u);
      EXPECT_EQ(calls[i - 1].op, SRCPAINT);
      EXPECT_EQ(calls[i - 1].picture, game.chipMaskBitmap);
      chips.push_back({calls[i].x, calls[i].y, calls[i].picture});
    }
    platform().drawCalls.clear();
    return chips;
  }
  // Dropping the earlier calls keeps the drawing done during setup out of the first result.
  void Record() {
    platform().recordDrawing = true;
    platform().drawCalls.clear();
  }
};

TEST_F(ChipStacks, AmountsBreakIntoHundredsTwentyFivesFivesAndOnes) {
  Record();
  // The largest chips go first: 136 is 100 + 25 + 5 + 5 + 1, five chips from x 102 to x 114.
  DrawChipStack(136, 100, 200);
  const std::vector<Chip> expected136 = {{102, 200, game.chip100Bitmap},
                                         {105, 200, game.chip25Bitmap},
                                         {108, 200, game.chip5Bitmap},
                                         {111, 200, game.chip5Bitmap},
                                         {114, 200, game.chip1Bitmap}};
  EXPECT_EQ(Chips(), expected136);
  DrawChipStack(99, 100, 200);
  std::vector<Chip> chips = Chips();
  // 99 is three 25s, four 5s and four 1s, eleven chips, so a new kind starts at index 3 and at
  // index 7. The last stands at 102 + 10 * 3 = 132.
  ASSERT_EQ(chips.size(), 11u);
  EXPECT_EQ(chips[0].picture, game.chip25Bitmap);
  EXPECT_EQ(chips[3].picture, game.chip5Bitmap);
  EXPECT_EQ(chips[7].picture, game.chip1Bitmap);
  EXPECT_EQ(chips[10].x, 132);
  DrawChipStack(0, 100, 200);
  DrawChipStack(-5, 100, 200);
  EXPECT_TRUE(Chips().empty());
}

TEST_F(ChipStacks, AHugeStackDrawsOnlyTheChipsThatReachTheTable) {
  Record();
  // The amount is worth twenty million $100 chips, so the drawing has to stop at the table's edge.
  // From x 602 in steps of 3 the last chip that starts on the table is at 638, the thirteenth; the
  // limit of 15 leaves a little room.
  DrawChipStack(2'000'000'000, 600, 100);
  const std::vector<Chip> chips = Chips();
  ASSERT_FALSE(chips.empty());
  EXPECT_LE(chips.size(), 15u);
  EXPECT_EQ(chips.front().picture, game.chip100Bitmap);
  EXPECT_LT(chips.back().x, 640);
}

TEST_F(ChipStacks, RedrawAreaErasesItsOwnRectangleThenDrawsAtItsAnchors) {
  // The slot is a pointer to member, so one loop can fill a different bet for each row. Each bet
  // is 1, a single chip, which makes the drawn positions exactly the first chips of the stacks.
  struct Case {
    const char* area;
    int number;
    int32_t GameState::*slot;
    std::vector<std::pair<int, int>> anchors;  // first chip of each stack, in drawing order
  } cases[] = {
      {"pass line", 1, &GameState::passLineBet, {{232, 350}}},
      {"field", 2, &GameState::fieldBet, {{252, 300}}},
      {"come", 5, &GameState::comeBet, {{302, 200}}},
      {"place six", 8, &GameState::placeBet6, {{212, 139}}},
      {"seven", 12, &GameState::sevenBet, {{457, 105}}},
      {"twelve by its second row", 16, &GameState::twelveBet, {{457, 310}}},
      {"horn", 20, &GameState::hornBet, {{457, 355}}},
      {"C and E", 28, &GameState::cAndEBet, {{414, 230}}},
      {"don't 9", 33, &GameState::dontComeBet9, {{328, 62}}},
      {"don't 9 odds: the bet, then the lay odds", 52, &GameState::dontComeBet9, {{328, 62}, {333, 54}}},
      {"come 5 odds: the bet, then the odds ten pixels right", 55, &GameState::comeBet5, {{152, 113}, {162, 105}}},
      {"pass line odds", 41, &GameState::passLineOddsBet, {{232, 385}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    game = GameState{game};
    ClearAllBetSlots();
    game.*c.slot = 1;
    game.dontComeOdds9 = c.number == 52 ? 1 : 0;
    game.comeOdds5 = c.number == 55 ? 1 : 0;
    Record();
    RedrawArea(c.number);
    const auto& calls = platform().drawCalls;
    ASSERT_FALSE(calls.empty());
    // The erase has to be the first call; after the chips it would wipe them out again.
    EXPECT_EQ(calls[0].what, "PutPicturePart");
    // Area numbers start at 1 and the table at index 0, so area 2 is betAreaTable[1].
    const BetArea& row = betAreaTable[c.number - 1];
    EXPECT_EQ(calls[0].x, row.x1);
    EXPECT_EQ(calls[0].y, row.y1);
    EXPECT_EQ(calls[0].width, row.x2 - row.x1);
    EXPECT_EQ(calls[0].height, row.y2 - row.y1);
    std::vector<std::pair<int, int>> drawn;
    // Chips empties the list that calls refers to, so the checks on calls[0] must stand before it.
    for (const Chip& chip : Chips()) drawn.push_back({chip.x, chip.y});
    EXPECT_EQ(drawn, c.anchors);
  }
}

TEST_F(ChipStacks, TheSharedSquaresRedrawBothStacks) {
  game.bigSixBet = 1;
  game.bigEightBet = 1;
  game.dontPassBet = 1;
  game.dontComeBet = 1;
  Record();
  // Redrawing one area of a shared square erases its neighbour's chips as well, so both stacks are
  // drawn again. The area's own stack leads: 26 starts with the Big Six, 27 with the Big Eight.
  RedrawArea(26);
  std::vector<Chip> chips = Chips();
  ASSERT_EQ(chips.size(), 2u);
  EXPECT_EQ(chips[0].x, 67);  // Big Six at (65, 280) first
  EXPECT_EQ(chips[1].y, 315);
  RedrawArea(27);
  chips = Chips();
  ASSERT_EQ(chips.size(), 2u);
  EXPECT_EQ(chips[0].x, 87);  // Big Eight at (85, 315) first
  RedrawArea(4);
  chips = Chips();
  ASSERT_EQ(chips.size(), 2u);
  EXPECT_EQ(chips[0].x, 247);  // Don't Come, then Don't Pass
  EXPECT_EQ(chips[1].x, 77);
}

TEST_F(ChipStacks, AreasWithoutStacksOnlyEraseAndTheLookupEndsOnTheEndRow) {
  Record();
  for (int n : {0, 35, 40, 60, 200}) {
    RedrawArea(n);
    EXPECT_TRUE(Chips().empty()) << n;
  }
  // The last number looked up was 200, which has no row, so the search ran on to the end row and
  // left that row's number and name behind.
  EXPECT_EQ(game.rowAreaNumber, 60);
  EXPECT_EQ(game.areaName, "x");
}

TEST_F(ChipStacks, RedrawAllBetsPutsComeOddsFivePixelsRightAndFollowsItsOrder) {
  game.comeBet5 = 25;
  game.comeOdds5 = 50;
  game.bigSixBet = 1;
  game.passLineBet = 1;
  game.dontComeBet4 = 1;
  game.dontComeOdds4 = 1;
  Record();
  RedrawAllBets();
  std::vector<std::pair<int, int>> firsts;
  for (const Chip& chip : Chips()) firsts.push_back({chip.x, chip.y});
  // The odds on 5 start at x 157 here, but at x 162 when RedrawArea draws area 55; the two paths
  // use different offsets, and this test and the one on anchors each hold one of them.
  const std::vector<std::pair<int, int>> expected = {
      {232, 350},              // pass line
      {152, 113},              // come bet on 5
      {157, 105}, {160, 105},  // its odds of 50 at (155, 105): two 25s
      {97, 62},   {102, 54},   // don't bet on 4, then its lay odds
      {67, 280},               // Big Six
  };
  EXPECT_EQ(firsts, expected);
}

TEST_F(ChipStacks, AnEmptyAreaRestoredIsTheCleanTable) {
  // This must be a copy, since the redraws below change the window itself.
  const HeadlessImage clean = platform().Window();
  game.fieldBet = 136;
  RedrawArea(2);
  // Proves that the chips were visible; otherwise the last comparison would pass even if nothing
  // had been drawn.
  EXPECT_NE(platform().Window().pixels, clean.pixels);
  game.fieldBet = 0;
  RedrawArea(2);
  EXPECT_EQ(platform().Window().pixels, clean.pixels);
}

}  // namespace

// A wide stack fans out across a neighbour's stack; whichever goes first, what is left looks exactly as
// if only the other had ever been drawn, and with both gone the table is clean.
TEST_F(ChipStacks, AWideStackLeavesNothingBehindAndSparesItsNeighbour) {
  struct Bet {
    int area;
    int32_t GameState::*slot;
    int32_t amount;
  };
  // The amounts are chosen for their width. 499 is 4 + 3 + 4 + 4 = 15 chips, the last 42 pixels
  // right of the first; 999 makes 20 chips and reaches 57 pixels.
  struct Case {
    const char* what;
    Bet wide, other;
  } cases[] = {
      {"C and E $24 across the Hard Eight", {28, &GameState::cAndEBet, 24}, {24, &GameState::hardEightBet, 5}},
      {"Place 4 $499 across the Place 5", {6, &GameState::placeBet4, 499}, {7, &GameState::placeBet5, 10}},
      {"Don't 4 $999 across the Don't 5 and its lay odds",
       {29, &GameState::dontComeBet4, 999},
       {49, &GameState::dontComeOdds5, 30}},
  };
  // Returns a copy of the pixels, so a screen kept earlier does not change with later drawing.
  auto screen = [this] { return platform().Window().pixels; };
  // Builds a reference by a full repaint from the slots alone, so nothing of an earlier stack can
  // remain in it.
  auto showOnly = [&](std::initializer_list<Bet> bets) {
    ClearAllBetSlots();
    for (const Bet& b : bets) game.*b.slot = b.amount;
    RepaintTable();
    return screen();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.dontComeBet5 = 0;
    const auto clean = showOnly({});
    const auto onlyWide = showOnly({c.wide});
    const auto onlyOther = showOnly({c.other});
    for (bool wideFirst : {true, false}) {
      SCOPED_TRACE(wideFirst ? "the wide stack goes first" : "the neighbour goes first");
      showOnly({c.wide, c.other});
      // Both stacks must show at the start, or removing one of them would prove nothing.
      ASSERT_NE(screen(), onlyWide);
      ASSERT_NE(screen(), onlyOther);
      const Bet& first = wideFirst ? c.wide : c.other;
      const Bet& second = wideFirst ? c.other : c.wide;
      // The slot is emptied before the redraw because RedrawArea draws whatever amount the slot
      // still holds.
      game.*first.slot = 0;
      RedrawArea(first.area);
      DrawStatusLine();  // the total on the table, as the game draws it after a bet goes
      // What remains is the bet that was not removed, so the screen must equal that bet's own
      // reference, including the chips the erase cut through.
      EXPECT_TRUE(screen() == (wideFirst ? onlyOther : onlyWide));
      game.*second.slot = 0;
      RedrawArea(second.area);
      DrawStatusLine();
      EXPECT_TRUE(screen() == clean);
    }
  }
}

// A bet taken back through the placement rules erases its whole fan too.
TEST_F(ChipStacks, ATakenBackFanLeavesTheTableClean) {
  RepaintTable();
  const auto clean = platform().Window().pixels;
  // 995 is nine 100s, three 25s and four 5s: sixteen chips from x 252 to x 297.
  game.fieldBet = 995;
  RedrawArea(2);
  ASSERT_NE(platform().Window().pixels, clean);
  // PlaceBet takes no arguments. It works on the row found here, and the flag set next turns the
  // call into a take-back, so both must come before it.
  FindAreaRow(2);
  game.takeBackFlag = 1;
  PlaceBet();
  DrawStatusLine();
  EXPECT_EQ(game.fieldBet, 0);
  EXPECT_TRUE(platform().Window().pixels == clean);
}
