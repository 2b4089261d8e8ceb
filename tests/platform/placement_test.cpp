// Side windows open on the screen, beside the game's windows and clear of them where there is room; dialogs
// stand over the table and on the screen.
#include "platform/common/placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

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

// The table at the screen's bottom-right, as a player may leave it: Help, History and Bet Odds opened one
// after another each find a place clear of the table and of each other, on the screen; Statistics after
// them, with no room left on the screen, covers none of the table.
TEST(Placement, WithTheTableAtTheBottomRightEveryWindowFindsAFreePlace) {
  const PlaceRect table{638, 504, 642, 520};
  const struct {
    const char* what;
    PlaceRect wanted;
    bool roomLeft;
  } windows[] = {{"Help", {0, 0, 600, 460}, true},
                 {"History", {0, 0, 602, 462}, true},
                 {"Bet Odds", {0, 0, 950, 620}, true},
                 {"Statistics", {0, 0, 562, 522}, false}};
  auto overlap = [](const PlaceRect& a, const PlaceRect& b) {
    const int64_t w = std::min(a.Right(), b.Right()) - std::max(a.x, b.x);
    const int64_t h = std::min(a.Bottom(), b.Bottom()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
  };
  std::vector<PlaceRect> taken{table};
  for (const auto& w : windows) {
    SCOPED_TRACE(w.what);
    const PlaceRect placed = PlaceSideWindow(kScreen, taken, w.wanted, {0, 0, 300, 200});
    EXPECT_GE(placed.x, 0);
    EXPECT_GE(placed.y, 0);
    EXPECT_LE(placed.Right(), kScreen.Right());
    EXPECT_LE(placed.Bottom(), kScreen.Bottom());
    EXPECT_GE(placed.width, 300);
    EXPECT_GE(placed.height, 200);
    EXPECT_EQ(overlap(placed, table), 0) << placed.x << "," << placed.y;
    int64_t covered = 0;
    for (const PlaceRect& t : taken) covered += overlap(placed, t);
    if (w.roomLeft) {
      EXPECT_EQ(covered, 0) << placed.x << "," << placed.y << " " << placed.width << "x" << placed.height;
    }
    taken.push_back(placed);
  }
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

// A dialog keeps its place over the table while that lies on the screen, and is pushed back onto the
// screen by as little as it takes where the table stands at or past an edge.
TEST(Placement, ADialogStandsOverTheTableAndOnTheScreen) {
  const struct {
    const char* what;
    PlaceRect table;
    int offsetX, offsetY;
    PlaceRect placed;
  } cases[] = {
      {"over the table", {100, 50, 642, 520}, 190, 60, {290, 110, 260, 120}},
      {"the table moved: the dialog with it", {400, 300, 642, 520}, 190, 60, {590, 360, 260, 120}},
      {"the table past the right edge", {1100, 300, 642, 520}, 190, 60, {1020, 360, 260, 120}},
      {"the table past the bottom edge", {100, 950, 642, 520}, 190, 60, {290, 904, 260, 120}},
      {"the table above and left of the screen", {-500, -400, 642, 520}, 190, 60, {0, 0, 260, 120}},
      {"a dialog moved by the player off the table", {100, 50, 642, 520}, 700, -30, {800, 20, 260, 120}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PlaceOverTable(kScreen, c.table, c.offsetX, c.offsetY, 260, 120), c.placed);
  }
  // A second screen keeps the dialog on it; a dialog larger than the screen stands at its corner.
  EXPECT_EQ(PlaceOverTable({1280, 0, 1920, 1080}, {2900, 600, 642, 520}, 190, 60, 260, 120),
            (PlaceRect{2940, 660, 260, 120}));
  EXPECT_EQ(PlaceOverTable({0, 0, 800, 600}, {0, 0, 642, 520}, 10, 10, 900, 700), (PlaceRect{0, 0, 900, 700}));
}

TEST(Placement, AMessageBoxIsCentredOnTheTable) {
  int x = 0, y = 0;
  CentreOnTable(kTable, 300, 120, x, y);
  EXPECT_EQ(PlaceOverTable(kScreen, kTable, x, y, 300, 120), (PlaceRect{171, 200, 300, 120}));
  CentreOnTable({1000, 0, 642, 520}, 300, 120, x, y);
  EXPECT_EQ(PlaceOverTable(kScreen, {1000, 0, 642, 520}, x, y, 300, 120), (PlaceRect{980, 200, 300, 120}))
      << "the table's centre is past the right edge: the box stands against it";
}

}  // namespace
