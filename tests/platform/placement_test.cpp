// Side windows open on the screen, beside the game's windows and clear of them where there is room.
#include "platform/common/placement.h"

#include <gtest/gtest.h>

namespace {

constexpr PlaceRect kScreen{0, 0, 1280, 1024};
constexpr PlaceRect kTable{0, 0, 642, 520};

TEST(Placement, BesideTheTableThenBesideEachOther) {
  const struct {
    const char* what;
    PlaceRect screen;
    std::vector<PlaceRect> taken;
    PlaceRect wanted, placed;
  } cases[] = {
      {"right of the table", kScreen, {kTable}, {0, 0, 600, 460}, {642, 0, 600, 460}},
      {"the second below the table when its right is taken",
       kScreen,
       {kTable, {642, 0, 600, 460}},
       {0, 0, 600, 460},
       {0, 520, 600, 460}},
      {"the third right of the second one below",
       kScreen,
       {kTable, {642, 0, 600, 460}, {0, 520, 600, 460}},
       {0, 0, 600, 400},
       {642, 460, 600, 400}},
      {"left of a table that stands at the screen's right",
       kScreen,
       {{638, 0, 642, 520}},
       {0, 0, 600, 460},
       {38, 0, 600, 460}},
      {"a second screen: its own coordinates",
       {1280, 0, 1920, 1080},
       {{1280, 0, 642, 520}},
       {0, 0, 600, 460},
       {1922, 0, 600, 460}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PlaceSideWindow(c.screen, c.taken, c.wanted), c.placed);
  }
}

// Too big for the room beside the table: cut to the largest room there (below the table, the whole
// width, rather than the narrower room at its right), never below the smallest it may be.
TEST(Placement, ABigWindowIsCutToTheRoomBesideTheTable) {
  EXPECT_EQ(PlaceSideWindow(kScreen, {kTable}, {0, 0, 950, 620}, {0, 0, 400, 300}), (PlaceRect{0, 520, 950, 504}));
  // The room below taken by the History window: the room at the table's right.
  EXPECT_EQ(PlaceSideWindow(kScreen, {kTable, {0, 520, 600, 460}}, {0, 0, 950, 620}, {0, 0, 400, 300}),
            (PlaceRect{642, 0, 638, 620}));
}

// Too big for the screen: cut to it. No free place: on the screen, covering as little as can be.
TEST(Placement, ASmallScreenCutsAndCoversTheLeast) {
  const PlaceRect screen{0, 0, 800, 600};
  const PlaceRect placed = PlaceSideWindow(screen, {{0, 0, 642, 520}}, {0, 0, 950, 620}, {0, 0, 400, 300});
  EXPECT_EQ(placed.width, 800);
  EXPECT_EQ(placed.height, 600);
  const PlaceRect beside = PlaceSideWindow(screen, {{0, 0, 642, 520}}, {0, 0, 600, 460}, {0, 0, 400, 300});
  EXPECT_GE(beside.x, 0);
  EXPECT_LE(beside.Right(), 800);
  EXPECT_LE(beside.Bottom(), 600);
  EXPECT_EQ(beside, (PlaceRect{200, 0, 600, 460})) << "the least of the table covered: pushed to the right edge";
}

}  // namespace
