// The table of bets holds together: one slot and one item for each bet, anchors inside their areas.
#include "model/bets.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The second rows of the Eleven, Twelve and Three boxes hold their first row's bet; no other two rows share
// a slot, and the bets' rows reach all 50 slots of the record.
TEST(BetTable, EverySlotHasOneAreaOfItsOwn) {
  std::set<int> slots;
  for (const Bet& bet : bets) {
    if (bet.slot == nullptr) {
      EXPECT_EQ(bet.rule, BetRule::None) << bet.area;
      continue;
    }
    const int slot = SlotNumber(bet.slot);
    ASSERT_GE(slot, 0) << bet.area;
    const bool second = bet.area == kAreaElevenToo || bet.area == kAreaTwelveToo || bet.area == kAreaThreeToo;
    if (second) {
      EXPECT_EQ(bet.slot, bets[bet.area - 2].slot) << bet.area;
    } else {
      EXPECT_TRUE(slots.insert(slot).second) << "area " << bet.area << " shares slot " << betSlots[slot].name;
    }
  }
  EXPECT_EQ(slots.size(), 50u);
}

// Each bet item offers one area, and that area's row names it; only the Don't Pass item offers two (the
// Don't Come bet during a point).
TEST(BetTable, EveryItemOffersOneArea) {
  std::set<int> items;
  for (const Bet& bet : bets) {
    if (bet.menuItem == 0) continue;
    EXPECT_TRUE((bet.menuItem >= kMenuPassLine && bet.menuItem <= kMenuLastOdds)) << bet.area;
    if (bet.area == kAreaDontCome) {
      EXPECT_EQ(bet.menuItem, kMenuDontPass);
      continue;
    }
    EXPECT_TRUE(items.insert(bet.menuItem).second) << "item " << bet.menuItem << " twice, at area " << bet.area;
    EXPECT_EQ(BetOfItem(bet.menuItem), &bet) << bet.area;
    EXPECT_NE(bet.rule, BetRule::None) << bet.area;
  }
  EXPECT_EQ(BetOfItem(kMenuRoll), nullptr);
}

// Odds stand behind the bet drawn under them, and the first chip of a bet's stack inside its own area.
TEST(BetTable, OddsAndAnchorsBelongToTheirArea) {
  for (const Bet& bet : bets) {
    SCOPED_TRACE(bet.area);
    EXPECT_EQ(bet.rule == BetRule::Odds, bet.flat != nullptr);
    if (bet.flat != nullptr && bet.area != kAreaPassLineOdds) {
      EXPECT_EQ(BetOfArea(bet.under)->slot, bet.flat);
    }
    if (bet.slot == nullptr) continue;
    // The first chip stands 2 pixels right of the anchor. The Don't 9 Odds rectangle starts 10 pixels
    // right of its column (335 for 325), and its chips stand in the column.
    const BetArea& row = betAreaTable[(bet.area == kAreaDontNineOdds ? kAreaDontNine : bet.area) - 1];
    for (int x : {bet.chipX + 2, bet.tableX + 2}) {
      EXPECT_TRUE(x >= row.x1 && x < row.x2) << x;
      EXPECT_TRUE(bet.chipY >= row.y1 && bet.chipY < row.y2) << bet.chipY;
    }
  }
}

}  // namespace
