// The table explains itself on the real window: the hover help over a bet area and the Bet Odds window.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include "app/odds_wiring.h"
#include "app/table_access_wiring.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "odds/odds.h"
#include "tests/e2e/e2e_support.h"

namespace {

constexpr QPoint kPlaceSix(237, 150);
constexpr QPoint kHornPoint(538, 363);

// The pointer moved to a point of the table, as the window system reports it.
void MovePointer(QtPlatform& p, QPoint at) {
  QWidget* table = p.Table();
  QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(table->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(table, &move);
}

// The main window as the screen shows it with the tip over it.
QImage WindowWithTip(QtPlatform& p, QWidget* tip) {
  QImage shot = GrabMainWindow(p);
  QPainter painter(&shot);
  painter.drawPixmap(p.MainWindow()->mapFromGlobal(tip->pos()), tip->grab());
  return shot;
}

}  // namespace

class E2EOddsHelp : public E2ETest {};

TEST_F(E2EOddsHelp, TheTipOverABetAreaSaysWhatTheEngineSaysAndGoesAwayOnAClick) {
  OpenGame();
  QtPlatform* p = platform.get();
  HoverHelp hover(*p, [](int x, int y) { return odds::HoverText(x, y); });
  QLabel* tip = hover.Tip();

  // $12 on Place Six from the rack, then an empty rack: the help is for what stands there.
  ClickTable(kChip5);
  ClickTable(kChip5);
  ClickTable(kChip1);
  ClickTable(kChip1);
  WaitUntil("$12 in the rack", [] { return game.rackAmount == 12; });
  ClickTable(kPlaceSix);
  WaitUntil("12 on Place Six", [] { return game.placeBet6 == 12; });
  ClickTable(kReset);
  WaitUntil("an empty rack", [] { return game.rackAmount == 0; });

  QElapsedTimer rested;
  Do("the pointer comes to rest over Place Six", [p, &rested] {
    MovePointer(*p, kPlaceSix);
    rested.start();
  });
  WaitUntil("the tip shows", [tip] { return tip->isVisible(); });
  When(
      "the tip is up", [tip] { return tip->isVisible(); },
      [p, tip, &rested] {
        EXPECT_GE(rested.elapsed(), HoverHelp::kRestMs - 5) << "not before the pointer has rested";
        EXPECT_EQ(tip->text().toStdString(), odds::HoverText(kPlaceSix.x(), kPlaceSix.y()));
        EXPECT_EQ(tip->text().toStdString(),
                  "Six\nPays 7 to 6, in units of $6\nHouse edge 1.515 % on $12\nOff on the come-out roll\nOn it: $12");
        const QPoint at = p->Table()->mapFromGlobal(tip->pos());
        EXPECT_GT(at.x(), kPlaceSix.x()) << "beside the pointer";
        EXPECT_GT(at.y(), kPlaceSix.y());
        SaveShot(WindowWithTip(*p, tip), "hover-place-six");
      });
  // It follows the pointer to the Field, and is gone where a click finds no area.
  Do("the pointer moves on to the Field", [p] { MovePointer(*p, kField); });
  When(
      "the tip follows", [tip] { return tip->isVisible(); },
      [tip] {
        EXPECT_EQ(tip->text().toStdString(), odds::HoverText(kField.x(), kField.y()));
        EXPECT_EQ(tip->text().toStdString().substr(0, 6), "Field\n");
      });
  Do("the pointer moves onto the rail", [p] { MovePointer(*p, QPoint(5, 5)); });
  WaitUntil("no tip on the rail", [tip] { return !tip->isVisible(); });
  Do("back over the Field", [p] { MovePointer(*p, kField); });
  WaitUntil("the tip shows again", [tip] { return tip->isVisible(); });
  ClickTable(kField);  // a click (here: takes back nothing) puts it away
  WaitUntil("the click put the tip away", [tip] { return !tip->isVisible(); });
  Do("over the Field again", [p] { MovePointer(*p, kField); });
  WaitUntil("the tip shows once more", [tip] { return tip->isVisible(); });
  Do("the pointer leaves the table", [p] {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(p->Table(), &leave);
  });
  WaitUntil("leaving the table put the tip away", [tip] { return !tip->isVisible(); });
  Do("over Place Six again", [p] { MovePointer(*p, kPlaceSix); });
  WaitUntil("the tip shows before the roll", [tip] { return tip->isVisible(); });
  RollTo(1, 2);  // faces 2 and 3; the right button rolls: the tip goes, and the roll's dice are not covered
  When(
      "the roll is settled", [] { return game.diceTotal == 5; }, [tip] { EXPECT_FALSE(tip->isVisible()); });
  CloseMainWindow();
  Play();
}

// Rolls started from the keyboard or by no input at all (a played script) put the tip away, as the
// right button does; and the tip stays on the screen where the table reaches the screen's edge.
TEST_F(E2EOddsHelp, TheTipGoesOnEveryRollAndStaysOnTheScreen) {
  OpenGame();
  QtPlatform* p = platform.get();
  HoverHelp hover(*p, [](int x, int y) { return odds::HoverText(x, y); });
  odds_wiring::PutAwayOnEveryRoll(hover);
  QLabel* tip = hover.Tip();
  int64_t rolls = 0;

  Do("over the Field", [p] { MovePointer(*p, kField); });
  WaitUntil("the tip shows", [tip] { return tip->isVisible(); });
  Give("Space rolls", [p, &rolls] {
    rolls = RollsPlayed();
    QTest::keyClick(p->MainWindow()->windowHandle(), Qt::Key_Space);
  });
  When(
      "the Space roll is settled", [&rolls] { return RollsPlayed() == rolls + 1; },
      [tip] { EXPECT_FALSE(tip->isVisible()) << tip->text().toStdString(); });

  Do("over the Field again", [p] { MovePointer(*p, kField); });
  WaitUntil("the tip shows again", [tip] { return tip->isVisible(); });
  Give("Roll chosen by no input (as a played script does)", [p, &rolls] {
    rolls = RollsPlayed();
    for (QAction* menu : p->MainWindow()->menuBar()->actions())
      for (QAction* item : menu->menu() != nullptr ? menu->menu()->actions() : QList<QAction*>())
        if (item->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Roll "))) item->trigger();
  });
  When(
      "that roll is settled", [&rolls] { return RollsPlayed() == rolls + 1; },
      [tip] { EXPECT_FALSE(tip->isVisible()) << tip->text().toStdString(); });

  // The table against the screen's lower right corner: the tip over the Horn turns to stay on it.
  Do("the table to the screen's corner", [p] {
    QWidget* window = p->MainWindow();
    const QRect room = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    window->move(window->pos() + room.bottomRight() - frame.bottomRight());
  });
  Do("over the Horn", [p] { MovePointer(*p, kHornPoint); });
  When(
      "the tip shows at the edge", [tip] { return tip->isVisible(); },
      [p, tip] {
        const QRect room = tip->screen()->availableGeometry();
        EXPECT_TRUE(room.contains(tip->frameGeometry()))
            << "tip at " << tip->frameGeometry().x() << "," << tip->frameGeometry().y() << " size " << tip->width()
            << "x" << tip->height();
        SaveShot(WindowWithTip(*p, tip), "hover-at-screen-edge");
      });
  CloseMainWindow();
  Play();
  CurrentTable().StopListening(&hover);
}

// The keyboard's focus resting on an area brings the same tip, under the focus mark; a key puts it away
// (and the next area's comes after the next rest), and so does a roll.
TEST_F(E2EOddsHelp, TheTipShowsForTheFocusedAreaAfterARest) {
  OpenGame();
  QtPlatform* p = platform.get();
  table_access_wiring::InstallTableKeyboard(*p);
  HoverHelp hover(*p, [](int x, int y) { return odds::HoverText(x, y); });
  odds_wiring::PutAwayOnEveryRoll(hover);
  QLabel* tip = hover.Tip();
  const auto key = [p](Qt::Key k) { QTest::keyClick(p->MainWindow()->windowHandle(), k); };
  const auto focusedText = [p] { return odds::HoverText(p->TableFocusPoint().x(), p->TableFocusPoint().y()); };

  QElapsedTimer rested;
  Give("Up: the focus on the Field", [&key, &rested] {
    key(Qt::Key_Up);
    rested.start();
  });
  When(
      "the tip shows", [tip] { return tip->isVisible(); },
      [p, tip, &rested, &focusedText] {
        EXPECT_GE(rested.elapsed(), HoverHelp::kRestMs - 5) << "not before the focus has rested";
        EXPECT_EQ(tip->text().toStdString(), focusedText());
        EXPECT_EQ(tip->text().toStdString().substr(0, 6), "Field\n");
        const QRect mark = p->TableFocusMark();
        const QPoint at = p->Table()->mapFromGlobal(tip->pos());
        EXPECT_EQ(at.x(), mark.left()) << "under the focus mark";
        EXPECT_GT(at.y(), mark.bottom());
        EXPECT_LT(at.y(), mark.bottom() + 10);
        SaveShot(WindowWithTip(*p, tip), "focus-tip-field");
      });
  std::string field;
  Give("Right: the focus moves on", [tip, &key, &field] {
    field = tip->text().toStdString();
    key(Qt::Key_Right);
    EXPECT_FALSE(tip->isVisible()) << "the key put the tip away";
  });
  When(
      "the next area's tip shows", [tip] { return tip->isVisible(); },
      [tip, &field, &focusedText] {
        EXPECT_EQ(tip->text().toStdString(), focusedText());
        EXPECT_NE(tip->text().toStdString(), field);
      });
  int64_t rolls = 0;
  Give("Space rolls", [p, &rolls, &key] {
    rolls = RollsPlayed();
    key(Qt::Key_Space);
  });
  When(
      "the roll is settled", [&rolls] { return RollsPlayed() == rolls + 1; },
      [tip] { EXPECT_FALSE(tip->isVisible()) << tip->text().toStdString(); });
  CloseMainWindow();
  Play();
  CurrentTable().StopListening(&hover);
}

// A tip never covers the chip rack, the status line or the line under it: the focus's tip on the areas near
// the rack stands above its mark where below would cover them, and the pointer's above the pointer.
TEST_F(E2EOddsHelp, TipsStandClearOfTheRackAndTheStatusLine) {
  OpenGame();
  QtPlatform* p = platform.get();
  table_access_wiring::InstallTableKeyboard(*p);
  HoverHelp hover(*p, [](int x, int y) { return odds::HoverText(x, y); });
  QLabel* tip = hover.Tip();
  const auto clearOfTheRack = [p, tip] {
    const QRect shown(p->Table()->mapFromGlobal(tip->pos()), tip->size());
    return !shown.intersects(QRect(0, 415, 640, 65));
  };
  // Home: the Pass Line; End: the Horn; then the Field above the Pass Line and Big Six and Eight beside it.
  const Qt::Key keys[] = {Qt::Key_Home, Qt::Key_End, Qt::Key_Home, Qt::Key_Up, Qt::Key_Left};
  for (const Qt::Key k : keys) {
    Give("a key that moves the focus", [p, k] { QTest::keyClick(p->MainWindow()->windowHandle(), k); });
    When(
        "its tip shows", [tip] { return tip->isVisible(); },
        [p, tip, clearOfTheRack] {
          const QRect mark = p->TableFocusMark();
          const QRect shown(p->Table()->mapFromGlobal(tip->pos()), tip->size());
          EXPECT_TRUE(clearOfTheRack()) << tip->text().toStdString();
          EXPECT_FALSE(shown.intersects(mark)) << "the mark stays in sight";
          EXPECT_TRUE(shown.top() > mark.bottom() || shown.bottom() < mark.top());
          if (shown.top() > mark.bottom() + 10 || shown.bottom() < mark.top() - 10)
            ADD_FAILURE() << "beside the mark: " << shown.top() << " to " << shown.bottom();
          SaveShot(WindowWithTip(*p, tip), "focus-tip-" + tip->text().section(QLatin1Char('\n'), 0, 0).toStdString());
        });
  }
  Do("the pointer on the Pass Line", [p] { MovePointer(*p, kPassLine); });
  When(
      "its tip shows", [tip] { return tip->isVisible(); },
      [tip, clearOfTheRack] { EXPECT_TRUE(clearOfTheRack()) << tip->text().toStdString(); });
  CloseMainWindow();
  Play();
}

TEST_F(E2EOddsHelp, BetOddsInTheHelpMenuListsEveryBetCheapestFirst) {
  TheWindow().platform = platform.get();
  InstallMenuCommand(kMenuBetOdds, odds_wiring::ShowBetOdds);
  OpenGame();
  ChooseMenu("&Help", "Bet &Odds...");
  WaitForWindow("Bet Odds");
  When(
      "the window is up", [] { return ShownWindow("Bet Odds") != nullptr; },
      [] {
        auto* window = static_cast<BetOddsWindow*>(ShownWindow("Bet Odds"));
        EXPECT_EQ(window->Stake()->value(), 10);
        QTreeWidget* rows = window->Rows();
        // the rows are the engine's, in its order, a note line (in the Pays column) under a bet that pays otherwise
        const std::vector<odds::Row> table = odds::EdgeTable(odds::Situation{}, 10, {1, 2, 3});
        int line = 0;
        for (const odds::Row& r : table) {
          ASSERT_LT(line, rows->topLevelItemCount());
          const QTreeWidgetItem* item = rows->topLevelItem(line++);
          EXPECT_EQ(item->text(0).toStdString(), r.bet);
          EXPECT_EQ(item->text(3).toStdString(), odds::FractionText(r.expectedNet));
          if (!r.vsCasino.empty()) {
            EXPECT_EQ(rows->topLevelItem(line++)->text(rows->columnCount() - 1).replace('\n', ' ').toStdString(),
                      r.vsCasino);
          }
        }
        EXPECT_EQ(line, rows->topLevelItemCount());
        const QList<QTreeWidgetItem*> pass = rows->findItems("Pass Line", Qt::MatchExactly);
        ASSERT_EQ(pass.size(), 4) << "the pass line alone and with 1x, 2x and 3x odds";
        EXPECT_EQ(pass[2]->text(2), "2x");
        EXPECT_EQ(pass[2]->text(5), "-1/165");
        EXPECT_EQ(pass[2]->text(6), "0.606");
        SaveShot(window->grab().toImage(), "bet-odds");
        window->Stake()->setValue(12);  // the table cuts a stake to its units: $12 buys two units of Six
      });
  When(
      "the stake is $12", [] { return ShownWindow("Bet Odds") != nullptr; },
      [] {
        auto* window = static_cast<BetOddsWindow*>(ShownWindow("Bet Odds"));
        const QList<QTreeWidgetItem*> six = window->Rows()->findItems("Six", Qt::MatchExactly);
        ASSERT_EQ(six.size(), 1);
        EXPECT_EQ(six[0]->text(1), "$12");
        window->close();
      });
  CloseMainWindow();
  Play();
  InstallMenuCommand(kMenuBetOdds, nullptr);
}

// At a casino table the window names the table, gives each line bet once with the table's own odds, and its
// figures are that table's (the pass line with 3-4-5x odds: 7/1870 per dollar staked in all).
TEST_F(E2EOddsHelp, BetOddsAtACasinoTableNamesItAndShowsItsOdds) {
  TheWindow().platform = platform.get();
  InstallMenuCommand(kMenuBetOdds, odds_wiring::ShowBetOdds);
  OpenGame();
  TableRules strip;
  RuleFileError error;
  ASSERT_TRUE(LoadTableRules("strip", strip, error)) << error.Message();
  CurrentTable().rules = std::make_shared<const TableRules>(strip);
  ChooseMenu("&Help", "Bet &Odds...");
  const QString title = QStringLiteral("Bet Odds: Strip 3-4-5x");
  WaitForWindow(title);
  When(
      "the window is up", [title] { return ShownWindow(title) != nullptr; },
      [title] {
        auto* window = static_cast<BetOddsWindow*>(ShownWindow(title));
        QTreeWidget* rows = window->Rows();
        const QList<QTreeWidgetItem*> pass = rows->findItems("Pass Line", Qt::MatchExactly);
        ASSERT_EQ(pass.size(), 2) << "the pass line alone and with the table's odds";
        EXPECT_EQ(pass[1]->text(2), "3-4-5x");
        EXPECT_EQ(pass[1]->text(5), "-7/1870");
        const QList<QTreeWidgetItem*> field = rows->findItems("Field", Qt::MatchExactly);
        ASSERT_EQ(field.size(), 1);
        EXPECT_EQ(field[0]->text(3), "-1/18");
        SaveShot(window->grab().toImage(), "bet-odds-strip");
        window->close();
      });
  CloseMainWindow();
  Play();
  CurrentTable().rules = ClassicRules();
  InstallMenuCommand(kMenuBetOdds, nullptr);
}
