// Rolling on the real window: the right button rolls seeded dice, winner dialogs are answered, the puck follows the
// point.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>

#include "model/game_state.h"
#include "tests/e2e/e2e_support.h"

namespace {

const QString kParlay = QStringLiteral("Parlay Bet (Let it Ride!)");
const QString kSameBet = QStringLiteral("Same Bet (Take Winnings)");
const QString kTakeAll = QStringLiteral("Take Winnings and Bet Back");

bool RollDone(int total, int32_t count) {
  return game.rollCounts[total - 2] == count && game.dialogShowing == 0 &&
         ShownWindow("A Winner on Pass Line") == nullptr && ShownWindow("A Winner on Field") == nullptr;
}

}  // namespace

class E2ERolling : public E2ETest {
 protected:
  // $10 from the rack on each of the given areas.
  void BetTen(std::initializer_list<QPoint> areas) {
    ClickTable(kChip5);
    WaitUntil("$5 in the rack", [] { return game.rackAmount == 5; });
    ClickTable(kChip5);
    WaitUntil("$10 in the rack", [] { return game.rackAmount == 10; });
    int32_t placed = 0;
    for (QPoint area : areas) {
      ClickTable(area);
      placed += 10;
      WaitUntil("a $10 bet", [placed] { return game.cash == 1000 - placed; });
    }
  }
};

// ---- winner dialogs -------------------------------------------------------------------------------

struct WinnerCase {
  const char* name;
  QString choice;  // the radio button clicked; empty: the default, kept with Enter
  int32_t cash, passLine, field;
};

void PrintTo(const WinnerCase& c, std::ostream* out) {
  *out << c.name;
}

class E2EWinner : public E2ERolling, public ::testing::WithParamInterface<WinnerCase> {
 protected:
  // The dialog of one winning bet: its title, its message, the default choice; then the player's choice.
  void AnswerWinner(const QString& bet, const WinnerCase& c) {
    const QString title = QStringLiteral("A Winner on ") + bet;
    WaitForWindow(title);
    QtPlatform* p = platform.get();
    When(
        "the dialog for " + bet.toStdString(), [title] { return ActiveWindow(title) != nullptr; },
        [p, title] {
          QWidget* dialog = ShownWindow(title);
          SaveShot(dialog->grab().toImage(), title.toStdString());
          EXPECT_NE(LabelIn(dialog, "You Rolled 11, Bet $10 And Won $10!"), nullptr);
          EXPECT_TRUE(dialog->isModal());
          EXPECT_FALSE(p->MainWindow()->isEnabled());
          struct Mark {
            QString label;
            bool checked;
          };
          for (const Mark& m : {Mark{kParlay, false}, Mark{kSameBet, true}, Mark{kTakeAll, false}}) {
            auto* radio = qobject_cast<QRadioButton*>(ButtonIn(dialog, m.label));
            ASSERT_NE(radio, nullptr) << m.label.toStdString();
            EXPECT_EQ(radio->isChecked(), m.checked) << m.label.toStdString();
          }
        });
    if (c.choice.isEmpty()) {
      PressKey(title, Qt::Key_Return);
    } else {
      PressButton(title, c.choice);
      const QString choice = c.choice;
      WaitUntil("the choice marked", [title, choice] { return IsChecked(title, choice); });
      PressButton(title, "  OK  ");
    }
    WaitUntilClosed(title);
  }
};

// A come-out 11 with $10 on the pass line and $10 on the field: two winners at even money, announced
// in settlement order, each answered with the same choice.
TEST_P(E2EWinner, EachChoicePaysAndLeavesItsBetOnTheTable) {
  const WinnerCase& c = GetParam();
  OpenGame();
  BetTen({kPassLine, kField});
  RollTo(4, 5);  // five and six
  AnswerWinner("Pass Line", c);
  AnswerWinner("Field", c);
  WaitUntil("the roll settled", [] { return RollDone(11, 1); });
  Reference table = Reference::StartUp();
  table.Dice(4, 5);
  table.Chips(c.passLine, kPassLineStack.x(), kPassLineStack.y());
  table.Chips(c.field, kFieldStack.x(), kFieldStack.y());
  table.Status(10, c.cash, c.passLine + c.field);
  ExpectScreen(std::string("after the winners, ") + c.name, table);
  CloseMainWindow();
  Play();

  EXPECT_EQ(game.cash, c.cash);
  EXPECT_EQ(game.passLineBet, c.passLine);
  EXPECT_EQ(game.fieldBet, c.field);
  EXPECT_EQ(game.point, 0);
  EXPECT_EQ(game.diceTotal, 11);
}

INSTANTIATE_TEST_SUITE_P(, E2EWinner,
                         ::testing::Values(WinnerCase{"Parlay", kParlay, 980, 20, 20},
                                           WinnerCase{"SameBetByDefault", QString(), 1000, 10, 10},
                                           WinnerCase{"TakeWinningsAndBetBack", kTakeAll, 1020, 0, 0}),
                         [](const ::testing::TestParamInfo<WinnerCase>& row) { return std::string(row.param.name); });

// ---- the point and the puck -------------------------------------------------------------------------

TEST_F(E2ERolling, APointTurnsThePuckOnAboveItsNumberAndASevenOutTurnsItOffThere) {
  OpenGame();
  QtPlatform* p = platform.get();
  BetTen({kPassLine});

  RollTo(1, 3);  // two and four: the point is 6
  WaitUntil("the point", [] { return game.point == 6 && RollDone(6, 1); });
  Reference point;  // the off puck wiped from 75
  point.Dice(1, 3);
  point.Puck(210, true);
  point.Chips(10, kPassLineStack.x(), kPassLineStack.y());
  point.Status(10, 990, 10);
  ExpectScreen("the point 6", point);
  When("the menus follow the point", nullptr, [p] {
    EXPECT_NE(MenuItem(*p, "&Point Bets", "&Don't Come"), nullptr) << "the Don't Pass item offers Don't Come";
    ASSERT_NE(MenuItem(*p, "O&dds", "&Passline Odds"), nullptr);
    EXPECT_TRUE(MenuItem(*p, "O&dds", "&Passline Odds")->isEnabled());
  });

  RollTo(2, 3);  // three and four: seven out
  WaitUntil("the seven out", [] { return game.point == 0 && RollDone(7, 1); });
  Reference sevenOut;
  sevenOut.Dice(2, 3);
  sevenOut.Puck(210, false);
  sevenOut.Status(10, 990, 0);
  ExpectScreen("the seven out", sevenOut);
  When("the menus follow", nullptr, [p] {
    EXPECT_NE(MenuItem(*p, "&Point Bets", "&Don't Pass"), nullptr);
    ASSERT_NE(MenuItem(*p, "O&dds", "&Passline Odds"), nullptr);
    EXPECT_FALSE(MenuItem(*p, "O&dds", "&Passline Odds")->isEnabled());
  });
  CloseMainWindow();
  Play();

  EXPECT_EQ(game.cash, 990);
  EXPECT_EQ(game.passLineBet, 0);
  EXPECT_EQ(game.pointsLost, 1);
  EXPECT_EQ(game.pointsMade, 0);
}

// ---- a menu command while the dice tumble ------------------------------------------------------------

struct DuringTheRoll {
  const char* name;
  const char* popup;
  const char* item;
};

void PrintTo(const DuringTheRoll& c, std::ostream* out) {
  *out << c.name;
}

class E2EDuringTheRoll : public E2ERolling, public ::testing::WithParamInterface<DuringTheRoll> {};

// $10 on the pass line and a come-out seven; while the dice tumble the player opens a menu and chooses
// an item with the mouse, then answers the winner dialog with Enter. The roll ends as that roll alone
// ends: no new game, no second roll, no bet dialog, nothing of the old ride in a new game. A New chosen
// once the roll is over starts the game afresh as usual.
TEST_P(E2EDuringTheRoll, TheCommandIsDroppedAndTheRollEndsAsItsOwn) {
  const DuringTheRoll c = GetParam();
  OpenGame();
  BetTen({kPassLine});
  RollTo(2, 3);  // three and four
  QtPlatform* p = platform.get();
  bool chosen = false;
  When(
      "the dice tumble",
      [p] {
        // Inside the roll's frames the table takes no input and no dialog is up yet.
        return !p->MainWindowTakesInput() && QApplication::activeModalWidget() == nullptr && game.rollCounts[5] == 0;
      },
      [p, c, &chosen] {
        QMenuBar* bar = p->MainWindow()->menuBar();
        QAction* title = nullptr;
        for (QAction* a : bar->actions())
          if (a->text() == QLatin1String(c.popup)) title = a;
        ASSERT_NE(title, nullptr);
        QTest::mouseClick(bar->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          bar->mapTo(bar->window(), bar->actionGeometry(title).center()));
        QMenu* menu = title->menu();
        ASSERT_TRUE(menu->isVisible()) << "the menu opens while the dice tumble";
        QAction* item = MenuItem(*p, c.popup, c.item);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
        chosen = game.rollCounts[5] == 0;  // still inside the roll
      });
  WaitForWindow("A Winner on Pass Line");
  PressKey("A Winner on Pass Line", Qt::Key_Return);
  WaitUntilClosed("A Winner on Pass Line");
  WaitUntil("the roll settled", [] { return RollDone(7, 1); });
  When("the table shows that one roll", nullptr, [&chosen] {
    EXPECT_TRUE(chosen) << "the item was chosen during the frames";
    EXPECT_EQ(game.cash, 1000);
    EXPECT_EQ(game.passLineBet, 10);
    int32_t rolls = 0;
    for (int32_t n : game.rollCounts) rolls += n;
    EXPECT_EQ(rolls, 1);
    EXPECT_EQ(ShownWindow("Bet on Pass Line"), nullptr);
    EXPECT_EQ(ShownWindow("Configuration"), nullptr);
  });
  Reference table = Reference::StartUp();
  table.Dice(2, 3);
  table.Chips(10, kPassLineStack.x(), kPassLineStack.y());
  table.Status(10, 1000, 10);
  ExpectScreen(std::string("the roll alone, ") + c.name, table);
  ChooseMenu("&Game", "&New");
  WaitUntil("a new game", [] { return game.cash == 1000 && game.passLineBet == 0 && game.rollCounts[5] == 0; });
  CloseMainWindow();
  Play();

  EXPECT_EQ(game.cash, 1000);
  EXPECT_EQ(game.passLineBet, 0);
  EXPECT_EQ(game.rackAmount, 0);
}

INSTANTIATE_TEST_SUITE_P(, E2EDuringTheRoll,
                         ::testing::Values(DuringTheRoll{"GameNew", "&Game", "&New"},
                                           DuringTheRoll{"ActionRoll", "&Action", "R&oll   R Btn"},
                                           DuringTheRoll{"PassLineBetItem", "&Point Bets", "&Pass Line"}),
                         [](const ::testing::TestParamInfo<DuringTheRoll>& row) {
                           return std::string(row.param.name);
                         });
