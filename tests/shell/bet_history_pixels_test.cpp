// Undo and Redo on a drawn table: after Undo the window is the table as it was before the bet, pixel for
// pixel, and after Redo the table as it was after it.
#include <gtest/gtest.h>

#include "betting/betting.h"
#include "display/display.h"
#include "model/bet_areas.h"
#include "settlement/settlement.h"
#include "shell/shell.h"
#include "tests/support/fixture.h"

namespace {

class BetHistoryPixels : public GameTest {
 protected:
  void SetUp() override {
    InstallBetHistory();  // before the menu bar is built, as the game does
    GameTest::SetUp();
    platform().dialogResponder = [this](HeadlessPlatform& p, int dialog) {
      if (dialog != kBetDialog) return;
      p.SetControlText(kBetDialog, kBetAmount, amount);
      p.PushControl(kBetDialog, kBetOk);
    };
  }
  void ClickArea(int32_t number) {
    for (const BetArea& a : betAreaTable)
      if (a.number == number) {
        platform().SetMouse(0, (a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2);
        HandleTableClick();
        return;
      }
  }
  void Choose(int item, const std::string& typed = "") {
    amount = typed;
    platform().PushMenu(item);
    PollEvent();
  }
  std::vector<Colour> Screen() { return platform().Window().pixels; }
  // Where two pictures of the window differ: the box around every differing pixel ("" when none).
  std::string Differences(const std::vector<Colour>& a, const std::vector<Colour>& b) {
    const int w = platform().Window().width;
    int x1 = w, y1 = 1 << 30, x2 = -1, y2 = -1, n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
      if (a[i] != b[i]) {
        const int x = int(i) % w, y = int(i) / w;
        x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y), ++n;
      }
    if (n == 0 && a.size() == b.size()) return "";
    return std::to_string(n) + " pixels in (" + std::to_string(x1) + ", " + std::to_string(y1) + ") to (" +
           std::to_string(x2) + ", " + std::to_string(y2) + ")";
  }
  std::string amount;
};

TEST_F(BetHistoryPixels, UndoDrawsTheTableAsBeforeTheBetAndRedoAsAfter) {
  platform().SetHandlers(HandleMenuCommand, HandleWindowEvent);
  // A point of 6 with a pass line, so that odds, puck and dice are on the table too.
  platform().SetMouse(0, 150, 420);  // a $25 chip
  HandleTableClick();
  ClickArea(kAreaPassLine);
  platform().ScriptRandom({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2});
  RollDice();
  ASSERT_EQ(game.point, 6);
  // The roll wipes the puck's band 35 rows high, and the turned-over puck (37 high) leaves its two
  // lowest rows standing until the window is next drawn whole; so is it here, as an uncovered window is.
  RepaintTable();
  const std::vector<Colour> before = Screen();

  // Chips on a number and on the odds, the Big Six and Big Eight square shared, the field made larger.
  ClickArea(kAreaEight);
  Choose(kMenuPassLineOdds, "50");
  ClickArea(kAreaBigSix);
  Choose(kMenuBigEight, "30");
  ClickArea(kAreaField);
  Choose(kMenuField, "7");
  const std::vector<Colour> after = Screen();
  ASSERT_NE(after, before);

  for (int i = 0; i < 6; ++i) Choose(kMenuUndo);
  EXPECT_FALSE(platform().menu.at(kMenuUndo).enabled);
  EXPECT_EQ(Differences(Screen(), before), "") << "the table after Undo against the table before the bets";
  for (int i = 0; i < 6; ++i) Choose(kMenuRedo);
  EXPECT_EQ(Differences(Screen(), after), "") << "the table after Redo against the table after the bets";
}

}  // namespace
