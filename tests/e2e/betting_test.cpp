// Betting on the real window: the chip rack and the table clicked with the mouse, the bet dialog, the table messages.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>

#include "model/game_state.h"
#include "model/menu_items.h"
#include "shell/shell.h"
#include "tests/e2e/e2e_support.h"

class E2EBetting : public E2ETest {
 protected:
  // A key of the table's menus, pressed once the table awaits input with the focus.
  void Keys(const std::string& what, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QtPlatform* p = platform.get();
    When(
        what, [p] { return p->AwaitsInput() && p->MainWindowHasFocus(); },
        [p, key, modifiers] { QTest::keyClick(p->MainWindow()->windowHandle(), key, modifiers); });
  }
};

TEST_F(E2EBetting, RackChipsAddUpAndTableClicksPlaceAndTakeBackTheirStacks) {
  OpenGame();
  ClickTable(kChip25);
  WaitUntil("$25 in the rack", [] { return game.rackAmount == 25; });
  ClickTable(kChip25);
  WaitUntil("$50 in the rack", [] { return game.rackAmount == 50; });
  ClickTable(kChip5);
  WaitUntil("$55 in the rack", [] { return game.rackAmount == 55; });
  Reference rack = Reference::StartUp();
  rack.Status(55, 1000, 0);
  ExpectScreen("the rack at 55", rack);

  // Two $25 chips and a $5 chip on each area; the rack keeps its amount for the next click.
  ClickTable(kField);
  WaitUntil("the field bet", [] { return game.fieldBet == 55; });
  Reference field = Reference::StartUp();
  field.Chips(55, kFieldStack.x(), kFieldStack.y());
  field.Status(55, 945, 55);
  ExpectScreen("55 on the field", field);

  ClickTable(kPassLine);
  WaitUntil("the pass line bet", [] { return game.passLineBet == 55; });
  Reference both = Reference::StartUp();
  both.Chips(55, kFieldStack.x(), kFieldStack.y());
  both.Chips(55, kPassLineStack.x(), kPassLineStack.y());
  both.Status(55, 890, 110);
  ExpectScreen("55 on the field and the pass line", both);

  // An empty rack takes the bet back: the field is bare felt again.
  ClickTable(kReset);
  WaitUntil("an empty rack", [] { return game.rackAmount == 0; });
  ClickTable(kField);
  WaitUntil("the field bet taken back", [] { return game.fieldBet == 0; });
  Reference back = Reference::StartUp();
  back.Chips(55, kPassLineStack.x(), kPassLineStack.y());
  back.Status(0, 945, 55);
  ExpectScreen("the field bet taken back", back);
  CloseMainWindow();
  Play();

  EXPECT_EQ(game.cash, 945);
  EXPECT_EQ(game.passLineBet, 55);
  EXPECT_EQ(game.fieldBet, 0);
  EXPECT_EQ(game.rackAmount, 0);
}

TEST_F(E2EBetting, TheBetDialogOfTheMenuTakesATypedAmountAndItsChipButtons) {
  OpenGame();
  QtPlatform* p = platform.get();
  const QString title = QStringLiteral("Bet on Field");
  ChooseMenu("&One Roll Bets", "&Field");
  WaitForWindow(title);
  When(
      "the dialog is modal over a disabled table", [title] { return ActiveWindow(title) != nullptr; },
      [p, title] {
        QWidget* dialog = ShownWindow(title);
        EXPECT_TRUE(dialog->isModal());
        EXPECT_FALSE(p->MainWindow()->isEnabled());
        EXPECT_NE(LabelIn(dialog, "Bet Amount"), nullptr);
        for (const char* label : {"$1", "$5", "$25", "OK", "Take Back Bet"})
          EXPECT_NE(ButtonIn(dialog, label), nullptr) << label;
        ASSERT_EQ(dialog->findChildren<QLineEdit*>().size(), 1);
        EXPECT_TRUE(dialog->findChildren<QLineEdit*>()[0]->hasFocus()) << "the amount field takes the typing";
      });
  auto amount = [title] {
    QWidget* dialog = ShownWindow(title);
    const QList<QLineEdit*> fields = dialog != nullptr ? dialog->findChildren<QLineEdit*>() : QList<QLineEdit*>();
    return fields.size() == 1 ? fields[0]->text() : QString();
  };
  TypeInto(title, "7");
  WaitUntil("7 typed", [amount] { return amount() == "7"; });
  PressButton(title, "$1");
  WaitUntil("$1 added", [amount] { return amount() == "8"; });
  PressButton(title, "$5");
  WaitUntil("$5 added", [amount] { return amount() == "13"; });
  // Enter ends the dialog (and is not the "&New" command of the menu).
  PressKey(title, Qt::Key_Return);
  WaitUntilClosed(title);
  WaitUntil("the field bet", [] { return game.fieldBet == 13; });
  Reference table = Reference::StartUp();
  table.Chips(13, kFieldStack.x(), kFieldStack.y());
  table.Status(0, 987, 13);
  ExpectScreen("13 on the field from the dialog", table);
  CloseMainWindow();
  Play();

  EXPECT_EQ(game.cash, 987);
  EXPECT_EQ(game.fieldBet, 13);
}

// The field takes whole dollars only: OK greys while it holds anything else, Enter then does nothing, and
// an amount the table refuses brings the dialog back after the message, its text selected.
TEST_F(E2EBetting, TheBetDialogTakesWholeDollarsAndAsksAgainAfterARefusal) {
  OpenGame();
  const QString title = QStringLiteral("Bet on Field");
  auto field = [title]() -> QLineEdit* {
    QWidget* dialog = ShownWindow(title);
    const QList<QLineEdit*> fields = dialog != nullptr ? dialog->findChildren<QLineEdit*>() : QList<QLineEdit*>();
    return fields.size() == 1 ? fields[0] : nullptr;
  };
  auto okEnabled = [title] {
    QAbstractButton* ok = ButtonIn(ShownWindow(title), "OK");
    return ok != nullptr && ok->isEnabled();
  };
  ChooseMenu("&One Roll Bets", "&Field");
  WaitForWindow(title);
  When(
      "OK greyed while the field is empty", [title] { return ActiveWindow(title) != nullptr; },
      [okEnabled] { EXPECT_FALSE(okEnabled()); });
  TypeInto(title, "12abc");
  When(
      "letters typed", [field] { return field() != nullptr && field()->text() == "12abc"; },
      [okEnabled] { EXPECT_FALSE(okEnabled()); });
  PressKey(title, Qt::Key_Return);  // nothing: OK is greyed
  for (int i = 0; i < 3; ++i) PressKey(title, Qt::Key_Backspace);
  TypeInto(title, "00");
  WaitUntil("1200 typed", [field] { return field() != nullptr && field()->text() == "1200"; });
  When("OK usable", nullptr, [field, okEnabled, title] {
    EXPECT_TRUE(okEnabled());
    EXPECT_EQ(game.fieldBet, 0) << "Enter did nothing while OK was greyed";
    field()->setText("$1,200");
  });
  WaitUntil("OK usable with a dollar sign and a comma", okEnabled);
  PressButton(title, "OK");  // more than the $1000 in cash
  AnswerMessage("OUT OF CASH", "You've run out of money. \n Go use the teller machine!");
  When(
      "the dialog back, its amount selected",
      [title, field] { return ActiveWindow(title) != nullptr && field() != nullptr; },
      [field] {
        EXPECT_EQ(field()->text(), "1200");
        EXPECT_EQ(field()->selectedText(), "1200");
      });
  TypeInto(title, "40");  // typed over the selection
  WaitUntil("40 typed", [field] { return field() != nullptr && field()->text() == "40"; });
  PressButton(title, "OK");
  WaitUntilClosed(title);
  WaitUntil("the field bet", [] { return game.fieldBet == 40 && game.cash == 960; });
  CloseMainWindow();
  Play();
}

TEST_F(E2EBetting, ARefusedOfferShowsItsMessageAndLeavesTheTableAsItWas) {
  // $100 in cash and a $5 minimum, so that both refusals of a click can be reached with the rack.
  WriteSettingsFile("[Zandek!]\nCash=100\nOdds=2\nMinimum=5\nWorking=0\nSound=0\n");
  OpenGame();
  struct Case {
    const char* rule;
    QPoint chip;
    int32_t rack;  // after the chip
    QString heading, text;
  };
  const Case cases[] = {
      {"a bet under the minimum", kChip1, 1, "BET TOO SMALL", "The minimum bet on \n this table is $5."},
      {"more in the rack than in cash", kChip100, 101, "OUT OF CASH",
       "You've run out of money. \n Go use the teller machine!"},
  };
  for (const Case& c : cases) {
    ClickTable(c.chip);
    const int32_t rack = c.rack;
    WaitUntil(std::string(c.rule) + ": the rack", [rack] { return game.rackAmount == rack; });
    Reference table = Reference::StartUp(100);
    table.Status(c.rack, 100, 0);
    ExpectScreen(std::string(c.rule) + ", before", table);
    ClickTable(kField);
    AnswerMessage(c.heading, c.text);
    ExpectScreen(std::string(c.rule) + ", after the message", table);
    WaitUntil(std::string(c.rule) + ": nothing placed", [] { return game.fieldBet == 0 && game.cash == 100; });
  }
  CloseMainWindow();
  Play();

  EXPECT_EQ(game.cash, 100);
  EXPECT_EQ(game.fieldBet, 0);
}

// Undo and Redo from the keyboard in the real window: the table, its stacks, the cash and the rack as
// they were before the bet, pixel for pixel, and again after it.
TEST_F(E2EBetting, UndoAndRedoPutTheTableBackPixelForPixel) {
  InstallBetHistory();
  OpenGame();
  ClickTable(kChip5);
  WaitUntil("$5 in the rack", [] { return game.rackAmount == 5; });
  ClickTable(kField);
  WaitUntil("the field bet", [] { return game.fieldBet == 5; });
  Keys("Ctrl+Z", Qt::Key_Z, Qt::ControlModifier);
  WaitUntil("the bet undone", [] { return game.fieldBet == 0; });
  Reference before = Reference::StartUp();
  before.Status(5, 1000, 0);
  ExpectScreen("the table before the bet", before);
  Keys("Ctrl+Y", Qt::Key_Y, Qt::ControlModifier);
  WaitUntil("the bet redone", [] { return game.fieldBet == 5; });
  Reference after = Reference::StartUp();
  after.Chips(5, kFieldStack.x(), kFieldStack.y());
  after.Status(5, 995, 5);
  ExpectScreen("the table after the bet", after);
  CloseMainWindow();
  Play();
  EXPECT_EQ(game.cash, 995);
  EXPECT_EQ(game.rackAmount, 5);
}

// Bet Again and Redo from the keyboard in the real window, with the Action menu greying as it goes: the roll
// that lost the field ends the undo history; Ctrl+B puts the bet back, Ctrl+Z takes that back in one step
// and Ctrl+Shift+Z puts it back again, the table pixel for pixel and the money as it should be each time.
TEST_F(E2EBetting, BetAgainUndoAndRedoFromTheKeyboard) {
  InstallBetHistory();
  OpenGame();
  QtPlatform* p = platform.get();
  auto usable = [this, p](const std::string& when, bool undo, bool redo, bool again) {
    Do("the Action menu " + when, [p, undo, redo, again] {
      EXPECT_EQ(p->MenuAction(kMenuUndo)->isEnabled(), undo);
      EXPECT_EQ(p->MenuAction(kMenuRedo)->isEnabled(), redo);
      EXPECT_EQ(p->MenuAction(kMenuBetAgain)->isEnabled(), again);
    });
  };
  auto table = [](int32_t cash, int32_t onField) {
    Reference r = Reference::StartUp();
    r.Dice(2, 3);
    if (onField > 0) r.Chips(onField, kFieldStack.x(), kFieldStack.y());
    r.Status(5, cash, onField);
    return r;
  };
  ClickTable(kChip5);
  ClickTable(kField);
  WaitUntil("the field bet", [] { return game.fieldBet == 5; });
  RollTo(2, 3);  // a seven: the field loses
  WaitUntil("the field lost", [] { return game.fieldBet == 0 && game.diceTotal == 7; });
  usable("after the roll", false, false, true);
  Keys("Ctrl+B", Qt::Key_B, Qt::ControlModifier);
  WaitUntil("the field bet again", [] { return game.fieldBet == 5; });
  ExpectScreen("the field bet again", table(990, 5));
  usable("after Bet Again", true, false, false);
  Keys("Ctrl+Z", Qt::Key_Z, Qt::ControlModifier);
  WaitUntil("Bet Again undone", [] { return game.fieldBet == 0; });
  ExpectScreen("the table after the roll", table(995, 0));
  usable("after Undo", false, true, true);
  Keys("Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  WaitUntil("Bet Again redone", [] { return game.fieldBet == 5; });
  ExpectScreen("the field bet again, redone", table(990, 5));
  usable("after Redo", true, false, false);
  CloseMainWindow();
  Play();
  EXPECT_EQ(game.cash, 990);
  EXPECT_EQ(game.rackAmount, 5);
}
