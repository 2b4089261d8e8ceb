// The game's menu item states: a call that would change nothing does not reach the platform, and what
// the platform itself changes (a new menu, a new text) is never hidden by what was known before.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless.h"

namespace {

class CountingPlatform : public HeadlessPlatform {
 public:
  void EnableMenuItem(int id, bool enabled) override {
    calls.push_back(enabled ? id : -id);
    HeadlessPlatform::EnableMenuItem(id, enabled);
  }
  std::vector<int> calls;  // +id enabled, -id disabled
};

bool Enabled(CountingPlatform& p, int id) {
  const HeadlessMenuItem* item = p.menu.find(id);
  return item != nullptr && item->enabled;
}

TEST(MenuItemStates, OnlyChangesReachThePlatformAndItAlwaysEndsAsAsked) {
  CountingPlatform p;
  Platform* before = SwapCurrentPlatform(&p);
  const std::vector<std::string> texts = {"&Game", "&New", "Pass Line &Odds", "&Exit", "-"};
  BuildMenu(texts);

  EnableMenuItem(2, false);
  EnableMenuItem(2, false);  // already so
  EnableMenuItem(2, true);
  EnableMenuItem(2, true);  // already so
  EnableMenuItem(3, false);
  EXPECT_EQ(p.calls, (std::vector<int>{-2, 2, -3}));
  EXPECT_TRUE(Enabled(p, 2));
  EXPECT_FALSE(Enabled(p, 3));

  // A new text enables the item on the platform: disabling it again must reach it.
  p.calls.clear();
  ModifyMenu(3, "Pass Line Odds", false);
  EXPECT_TRUE(Enabled(p, 3));
  EnableMenuItem(3, false);
  EXPECT_EQ(p.calls, (std::vector<int>{-3}));
  EXPECT_FALSE(Enabled(p, 3));

  // A menu built again has every item enabled: nothing known before holds.
  p.calls.clear();
  EnableMenuItem(2, false);
  BuildMenu(texts);
  EXPECT_TRUE(Enabled(p, 2));
  EnableMenuItem(2, false);
  EnableMenuItem(3, false);
  EXPECT_EQ(p.calls, (std::vector<int>{-2, -2, -3}));
  EXPECT_FALSE(Enabled(p, 2));

  // Identifiers beyond what is kept are passed on every time.
  p.calls.clear();
  EnableMenuItem(500, false);
  EnableMenuItem(500, false);
  EnableMenuItem(-1, true);
  EnableMenuItem(-1, true);
  EXPECT_EQ(p.calls, (std::vector<int>{-500, -500, -1, -1}));
  SetCurrentPlatform(before);
}

TEST(MenuItemStates, AGroupIsAlreadySoOnlyWhenEveryItemIsKnownAndAsAsked) {
  CountingPlatform p;
  Platform* before = SwapCurrentPlatform(&p);
  BuildMenu({"&Game", "&New", "&Open", "&Exit"});
  const int items[] = {1, 2, 3};
  const bool offOnOff[] = {false, true, false};
  EXPECT_FALSE(p.MenuItemsAlready(items, offOnOff, 3));  // nothing known after a build
  EnableMenuItem(1, false);
  EnableMenuItem(2, true);
  EXPECT_FALSE(p.MenuItemsAlready(items, offOnOff, 3));  // item 3 not known
  EnableMenuItem(3, false);
  EXPECT_TRUE(p.MenuItemsAlready(items, offOnOff, 3));
  const bool allOff[] = {false, false, false};
  EXPECT_FALSE(p.MenuItemsAlready(items, allOff, 3));
  ModifyMenu(1, "&New", false);
  EXPECT_FALSE(p.MenuItemsAlready(items, offOnOff, 3));
  const int outside[] = {1, 500};
  EnableMenuItem(1, false);
  EXPECT_FALSE(p.MenuItemsAlready(outside, offOnOff, 2));
  EXPECT_TRUE(p.MenuItemsAlready(items, offOnOff, 0));
  SetCurrentPlatform(before);
}

// A range of items reads as the items one by one would, inside one word of states and across two.
TEST(MenuItemStates, ARangeIsAlreadySoAsItsItemsAre) {
  CountingPlatform p;
  for (int first : {40, 60, 100}) {
    SCOPED_TRACE(first);
    p.ForgetMenuItems();
    EXPECT_FALSE(p.MenuRangeAlready(first, 0b101, 3));  // nothing known
    p.RememberMenuItem(first, true);
    p.RememberMenuItem(first + 1, false);
    p.RememberMenuItem(first + 2, true);
    EXPECT_TRUE(p.MenuRangeAlready(first, 0b101, 3));
    EXPECT_FALSE(p.MenuRangeAlready(first, 0b100, 3));
    EXPECT_FALSE(p.MenuRangeAlready(first, 0b101, 4));  // the fourth not known
    // The items that differ are named by their bits: a wrong state, and one not known.
    EXPECT_EQ(p.MenuRangeDiffers(first, 0b101, 3), 0u);
    EXPECT_EQ(p.MenuRangeDiffers(first, 0b110, 4), 0b1011u);
    p.ForgetMenuItem(first + 1);
    EXPECT_FALSE(p.MenuRangeAlready(first, 0b101, 3));
    EXPECT_EQ(p.MenuRangeDiffers(first, 0b101, 3), 0b010u);
    EXPECT_TRUE(p.MenuRangeAlready(first + 2, 0b1, 1));
  }
  EXPECT_FALSE(p.MenuRangeAlready(126, 0, 3));  // past the items kept
  EXPECT_FALSE(p.MenuRangeAlready(-1, 0, 1));
  EXPECT_EQ(p.MenuRangeDiffers(126, 0, 3) & 0b111u, 0b111u);
}

// Each platform knows only its own menu: a table lent another platform (as the odds engine does) finds
// its own states untouched when it comes back.
TEST(MenuItemStates, EachPlatformKeepsItsOwn) {
  CountingPlatform a, b;
  Platform* before = SwapCurrentPlatform(&a);
  BuildMenu({"&Game", "&New", "&Exit"});
  EnableMenuItem(1, false);
  SetCurrentPlatform(&b);
  BuildMenu({"&Game", "&New", "&Exit"});
  EnableMenuItem(1, false);
  SetCurrentPlatform(&a);
  EnableMenuItem(1, true);
  EXPECT_EQ(a.calls, (std::vector<int>{-1, 1}));
  EXPECT_EQ(b.calls, (std::vector<int>{-1}));
  SetCurrentPlatform(before);
}

}  // namespace
