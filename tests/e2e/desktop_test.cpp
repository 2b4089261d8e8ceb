// The real window offscreen: wide stacks and long amounts taken back leave no stale pixels, the arrow keys
// choose in a radio group, and every menu of the bar has keyboard letters of its own.
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <set>

#include "display/display.h"
#include "model/game_state.h"
#include "platform/common/mnemonics.h"
#include "tests/e2e/e2e_support.h"

namespace {

class E2EDesktop : public E2ETest {
 protected:
  // The table as the screen shows it now, in table pixels.
  QImage ShownTable() {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(platform->MainWindow()));
    QCoreApplication::processEvents();
    platform->Table()->repaint();
    const QImage shown = GrabMainWindow(*platform);
    return shown.copy(QRect(TableOrigin(*platform), QSize(640, 480)));
  }
};

// Every stack the table draws: its slot, the area whose redraw takes it away, and where it stands.
struct Stack {
  const char* name;
  int32_t GameState::*slot;
  int area;
  int x, y;
};

std::vector<Stack> EveryStack() {
  using G = GameState;
  std::vector<Stack> s = {
      {"pass line", &G::passLineBet, 1, 230, 350},
      {"pass line odds", &G::passLineOddsBet, 41, 230, 385},
      {"field", &G::fieldBet, 2, 250, 300},
      {"come", &G::comeBet, 5, 300, 200},
  };
  const int x[6] = {95, 150, 210, 270, 326, 385};
  int32_t G::*come[6] = {&G::comeBet4, &G::comeBet5, &G::comeBet6, &G::comeBet8, &G::comeBet9, &G::comeBet10};
  int32_t G::*comeOdds[6] = {&G::comeOdds4, &G::comeOdds5, &G::comeOdds6, &G::comeOdds8, &G::comeOdds9, &G::comeOdds10};
  int32_t G::*place[6] = {&G::placeBet4, &G::placeBet5, &G::placeBet6, &G::placeBet8, &G::placeBet9, &G::placeBet10};
  int32_t G::*dont[6] = {&G::dontComeBet4, &G::dontComeBet5, &G::dontComeBet6,
                         &G::dontComeBet8, &G::dontComeBet9, &G::dontComeBet10};
  int32_t G::*lay[6] = {&G::dontComeOdds4, &G::dontComeOdds5, &G::dontComeOdds6,
                        &G::dontComeOdds8, &G::dontComeOdds9, &G::dontComeOdds10};
  for (int i = 0; i < 6; ++i) {
    s.push_back({"come on a number", come[i], 42 + i, x[i], 113});
    s.push_back({"its odds", comeOdds[i], 54 + i, x[i] + 5, 105});
  }
  for (int i = 0; i < 6; ++i) s.push_back({"place", place[i], 6 + i, x[i], 139});
  const std::vector<Stack> centre = {
      {"seven", &G::sevenBet, 12, 455, 105},       {"hard four", &G::hardFourBet, 22, 545, 222},
      {"hard six", &G::hardSixBet, 23, 455, 177},  {"hard eight", &G::hardEightBet, 24, 455, 222},
      {"hard ten", &G::hardTenBet, 25, 545, 177},  {"two", &G::twoBet, 19, 455, 265},
      {"three", &G::threeBet, 17, 545, 265},       {"eleven", &G::elevenBet, 13, 545, 310},
      {"twelve", &G::twelveBet, 15, 455, 310},     {"any craps", &G::anyCrapsBet, 21, 455, 140},
      {"horn", &G::hornBet, 20, 455, 355},         {"don't come", &G::dontComeBet, 4, 245, 250},
      {"don't pass", &G::dontPassBet, 3, 75, 250},
  };
  s.insert(s.end(), centre.begin(), centre.end());
  for (int i = 0; i < 6; ++i) {
    s.push_back({"don't come on a number", dont[i], 29 + i, x[i], 62});
    s.push_back({"its lay odds", lay[i], 48 + i, x[i] + 5, 54});
  }
  s.push_back({"big six", &G::bigSixBet, 26, 65, 280});
  s.push_back({"big eight", &G::bigEightBet, 27, 85, 315});
  s.push_back({"C and E", &G::cAndEBet, 28, 412, 230});
  return s;
}

// Where a stack of this amount can leave pixels: its chips, 3 pixels apart, up to the table's right edge.
QRect Covered(int32_t amount, int x, int y) {
  const int chips[4] = {amount / 100, amount % 100 / 25, amount % 25 / 5, amount % 5};
  const int n = std::min(chips[0] + chips[1] + chips[2] + chips[3], (640 - x) / 3);
  return QRect(QPoint(x + 2, y), QPoint(x + 3 * n + 20, y + 21));
}

// Every stack at once, as wide as an amount makes it, then taken back one at a time as the game takes
// a bet back or away (slot emptied, area redrawn, status line redrawn): at every step the only
// pixels that differ from the clean table lie under stacks still standing, and at the end none do.
TEST_F(E2EDesktop, WideStacksTakenBackOneByOneLeaveTheCleanTable) {
  OpenGame();
  const QImage clean = ShownTable();
  const std::vector<Stack> stacks = EveryStack();
  // $99: eleven mixed chips; $1999: thirty; $19,999: chips to the table's right edge from every anchor.
  for (int32_t amount : {99, 1999, 19'999}) {
    for (bool reverse : {false, true}) {
      SCOPED_TRACE("$" + std::to_string(amount) + (reverse ? ", the last drawn first" : ", the first drawn first"));
      ClearAllBetSlots();
      for (const Stack& s : stacks) game.*s.slot = amount;
      RepaintTable();
      ASSERT_NE(ShownTable(), clean);
      std::vector<Stack> order = stacks;
      if (reverse) std::reverse(order.begin(), order.end());
      for (size_t k = 0; k < order.size(); ++k) {
        game.*order[k].slot = 0;
        RedrawArea(order[k].area);
        DrawStatusLine();
        const QImage shown = ShownTable();
        std::vector<QRect> standing = {QRect(0, 415, 640, 65)};  // the status line, with its total
        for (const Stack& s : stacks)
          if (game.*s.slot != 0) standing.push_back(Covered(game.*s.slot, s.x, s.y));
        int stale = 0;
        QPoint first;
        for (int y = 0; y < 480; ++y)
          for (int x = 0; x < 640; ++x) {
            if (shown.pixel(x, y) == clean.pixel(x, y)) continue;
            bool under = false;
            for (const QRect& r : standing) under = under || r.contains(x, y);
            if (!under && stale++ == 0) first = QPoint(x, y);
          }
        ASSERT_EQ(stale, 0) << "after taking back the " << order[k].name << " (area " << order[k].area
                            << "), the first stale pixel at " << first.x() << "," << first.y();
      }
      EXPECT_EQ(CompareTable(ShownTable(), QPoint(0, 0), clean).Describe(), Difference().Describe());
    }
  }
}

// Ten-digit amounts (the top of the range, where sums saturate) shrunk to short ones leave the strip as a
// fresh drawing of the short ones shows it: no digit of the long figure stays, in any of the three
// fields, and a label that a long figure ran into is whole again.
TEST_F(E2EDesktop, ShortAmountsAfterTenDigitOnesLeaveNoOldDigits) {
  OpenGame();
  const struct {
    int32_t rack, cash, passLine;
  } longOnes = {2147483647, 2147483647, 2147483647}, shortOnes = {5, 995, 7};
  auto set = [](const auto& amounts) {
    game.rackAmount = amounts.rack;
    game.cash = amounts.cash;
    game.passLineBet = amounts.passLine;
  };
  set(longOnes);
  RepaintTable();
  const QImage withLong = ShownTable();
  set(shortOnes);
  RedrawArea(1);  // the pass line's stack, as the game redraws it when the bet changes
  DrawStatusLine();
  const QImage shrunk = ShownTable();
  RepaintTable();
  const QImage fresh = ShownTable();
  ASSERT_NE(CompareTable(withLong, QPoint(0, 0), fresh).pixels, 0);  // the long figures did show
  EXPECT_EQ(CompareTable(shrunk, QPoint(0, 0), fresh).Describe(), Difference().Describe());
}

// In the winner dialog the keyboard starts on the selected choice, the arrows move the choice itself,
// and Escape takes it as OK does.
TEST_F(E2EDesktop, TheArrowKeysChooseInTheWinnerDialog) {
  OpenGame();
  ClickTable(kChip1);
  ClickTable(kField);
  RollTo(0, 0);  // aces: the Field pays double
  const QString winner = QStringLiteral("A Winner on Field");
  const QString parlay = QStringLiteral("Parlay Bet (Let it Ride!)");
  const QString same = QStringLiteral("Same Bet (Take Winnings)");
  const QString takeAll = QStringLiteral("Take Winnings and Bet Back");
  When(
      "the winner dialog", [winner] { return ActiveWindow(winner) != nullptr; },
      [winner, same] {
        QAbstractButton* b = ButtonIn(ShownWindow(winner), same);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isChecked());
        EXPECT_TRUE(b->hasFocus()) << "the keyboard starts on the selected choice";
        EXPECT_TRUE(b->window()->testAttribute(Qt::WA_KeyboardFocusChange)) << "with its focus mark shown";
      });
  PressKey(winner, Qt::Key_Down);
  WaitUntil("Take Winnings and Bet Back chosen", [winner, takeAll] { return IsChecked(winner, takeAll); });
  PressKey(winner, Qt::Key_Up);
  PressKey(winner, Qt::Key_Up);
  When(
      "Parlay chosen", [winner, parlay] { return IsChecked(winner, parlay); },
      [winner, same, takeAll] {
        EXPECT_FALSE(IsChecked(winner, same));
        EXPECT_FALSE(IsChecked(winner, takeAll));
      });
  PressKey(winner, Qt::Key_Escape);
  WaitUntilClosed(winner);
  WaitUntil("the win rides on the Field", [] { return game.fieldBet == 3 && game.cash == 999; });
  // The same in the configuration: an arrow moves the starting cash from $1000 to $500.
  ChooseMenu("&Game", "&Configure");
  const QString config = QStringLiteral("Configuration");
  When(
      "the configuration", [config] { return ActiveWindow(config) != nullptr; },
      [config] { EXPECT_TRUE(ButtonIn(ShownWindow(config), "$1000")->hasFocus()); });
  PressKey(config, Qt::Key_Left);
  WaitUntil("$500 chosen", [config] { return IsChecked(config, "$500"); });
  PressButton(config, "Use");
  WaitUntilClosed(config);
  WaitUntil("a new game with $500", [] { return game.cash == 500; });
  CloseMainWindow();
  Play();
}

// The bar and every menu in it: no two items share a keyboard letter, every item keeps one of its own
// letters, the texts are the game's, and the keys to roll and for help are shown beside their items.
TEST_F(E2EDesktop, EveryMenuHasKeyboardLettersOfItsOwn) {
  OpenGame();
  QMenuBar* bar = platform->MainWindow()->menuBar();
  auto check = [](const QList<QAction*>& actions, const std::string& where) {
    SCOPED_TRACE(where);
    std::set<int> keys;
    for (QAction* a : actions) {
      if (a->isSeparator()) continue;
      const QKeySequence key = QKeySequence::mnemonic(a->text());
      ASSERT_FALSE(key.isEmpty()) << a->text().toStdString();
      EXPECT_TRUE(keys.insert(key[0].toCombined() & ~Qt::KeyboardModifierMask).second)
          << a->text().toStdString() << " shares its letter";
    }
  };
  check(bar->actions(), "the bar");
  for (QAction* title : bar->actions()) check(title->menu()->actions(), title->text().toStdString());
  // The texts stay the game's; only the marked letter may move.
  for (size_t id = 0; id < game.menuText.size(); ++id) {
    QAction* a = platform->MenuAction(int(id));
    if (a == nullptr) continue;
    EXPECT_EQ(QString(a->text()).remove(QLatin1Char('&')),
              QString::fromStdString(game.menuText[id]).remove(QLatin1Char('&')));
  }
  EXPECT_EQ(platform->MenuAction(12)->text(), QStringLiteral("All Bets O&ff"));
  EXPECT_EQ(platform->MenuAction(8)->text(), QStringLiteral("E&xit"));
  EXPECT_EQ(platform->MenuAction(61)->text(), QStringLiteral("H&elp"));
  EXPECT_EQ(platform->MenuAction(11)->shortcuts(),
            (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::Key_Space)}));
  EXPECT_EQ(platform->MenuAction(62)->shortcut(), QKeySequence(Qt::Key_F1));
  // Item 18's label changes with the point; its letter stays its own.
  ModifyMenu(18, "&Don't Come", false);
  check(platform->MenuAction(16)->menu()->actions(), "Point Bets after the point went on");
}

}  // namespace
