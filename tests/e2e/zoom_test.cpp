// The table at a zoom: bets, take-backs and rolls drawn as the artwork for that size shows them.
#include <QMainWindow>
#include <string>

#include "model/game_state.h"
#include "tests/e2e/e2e_support.h"

namespace {

class E2EZoom : public E2ETest, public ::testing::WithParamInterface<int> {};

// A fixed script of bets, a take-back and two rolls; after each step the window shows, pixel for pixel, the
// table composed from the pictures drawn for the zoom with every stack at its anchor, and nothing of a stack
// taken back.
TEST_P(E2EZoom, TheTableIsTheArtworkOfItsSizeWithTheChipsAtTheirAnchors) {
  const int zoom = GetParam();
  platform->SetZoom(zoom);
  OpenGame();
  QtPlatform* p = platform.get();
  When("the table at its zoom", nullptr, [p, zoom] {
    EXPECT_EQ(p->Zoom(), zoom);
    EXPECT_EQ(p->Backing().size(), QSize(640 * zoom / 100, 480 * zoom / 100));
  });
  ExpectScreen("the table at " + std::to_string(zoom) + " %", Reference::StartUp(1000, zoom));

  ClickTable(kChip25);
  ClickTable(kChip25);
  ClickTable(kChip5);
  WaitUntil("$55 in the rack", [] { return game.rackAmount == 55; });
  ClickTable(kField);
  WaitUntil("the field bet", [] { return game.fieldBet == 55; });
  ClickTable(kPassLine);
  WaitUntil("the pass line bet", [] { return game.passLineBet == 55; });
  Reference both = Reference::StartUp(1000, zoom);
  both.Chips(55, kFieldStack.x(), kFieldStack.y());
  both.Chips(55, kPassLineStack.x(), kPassLineStack.y());
  both.Status(55, 890, 110);
  ExpectScreen("55 on the field and the pass line", both);

  ClickTable(kReset);
  WaitUntil("an empty rack", [] { return game.rackAmount == 0; });
  ClickTable(kField);
  WaitUntil("the field bet taken back", [] { return game.fieldBet == 0; });
  Reference back = Reference::StartUp(1000, zoom);
  back.Chips(55, kPassLineStack.x(), kPassLineStack.y());
  back.Status(0, 945, 55);
  ExpectScreen("the field bet taken back", back);

  RollTo(1, 3);  // two and four: the point is 6
  WaitUntil("the point", [] { return game.point == 6; });
  Reference point(zoom);  // the off puck wiped from 75
  point.Dice(1, 3);
  point.Puck(210, true);
  point.Chips(55, kPassLineStack.x(), kPassLineStack.y());
  point.Status(0, 945, 55);
  ExpectScreen("the point 6", point);

  RollTo(2, 3);  // three and four: seven out
  WaitUntil("the seven out", [] { return game.point == 0 && game.passLineBet == 0; });
  Reference sevenOut(zoom);
  sevenOut.Dice(2, 3);
  sevenOut.Puck(210, false);
  sevenOut.Status(0, 945, 0);
  ExpectScreen("the seven out", sevenOut);
  CloseMainWindow();
  Play();
  EXPECT_EQ(game.cash, 945);
}

INSTANTIATE_TEST_SUITE_P(, E2EZoom, ::testing::Values(200, 150),
                         [](const ::testing::TestParamInfo<int>& row) { return "At" + std::to_string(row.param); });

}  // namespace
