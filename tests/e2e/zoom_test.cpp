// The table at a zoom: bets, take-backs and rolls drawn as the artwork for that size shows them.
#include "app/zoom.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <string>

#include "app/bet_odds_window.h"
#include "app/hover_help.h"
#include "app/main_session.h"
#include "app/odds_wiring.h"
#include "app/table_access_wiring.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/table_events.h"
#include "odds/odds.h"
#include "platform/qt/qt_widgets.h"
#include "tests/e2e/e2e_support.h"

namespace {

class E2EZoom : public E2ETest, public ::testing::WithParamInterface<int> {};
class E2EZoomMenu : public E2ETest {
 protected:
  void TearDown() override {
    UnwireZoom();
    E2ETest::TearDown();
  }
};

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

// On a screen too small for a zoom (the offscreen screen is 800 x 600) Game > Zoom greys it, and neither the
// menu nor Ctrl++ can choose it.
TEST_F(E2EZoomMenu, AZoomThatDoesNotFitTheScreenIsGreyed) {
  WireZoom(*platform);
  OpenGame();
  QtPlatform* p = platform.get();
  When(
      "Game > Zoom", [p] { return p->AwaitsInput(); },
      [p] {
        QMenu* zoom = nullptr;
        for (QMenu* menu : p->MainWindow()->findChildren<QMenu*>())
          if (menu->title() == "&Zoom") zoom = menu;
        ASSERT_NE(zoom, nullptr);
        ASSERT_EQ(zoom->menuAction()->text(), "&Zoom");
        emit zoom->aboutToShow();
        std::string items;
        for (QAction* action : zoom->actions())
          if (!action->isSeparator())
            items += action->text().toStdString() + (action->isEnabled() ? "" : " (greyed)") +
                     (action->isChecked() ? " (checked)" : "") + "; ";
        EXPECT_EQ(items, "&100 % (checked); 1&50 % (greyed); &200 % (greyed); &300 % (greyed); Zoom &In; Zoom &Out; ");
        EXPECT_FALSE(ChooseZoom(*p, 200));
        EXPECT_EQ(p->Zoom(), 100);
        QTest::keyClick(p->MainWindow()->windowHandle(), Qt::Key_Equal, Qt::ControlModifier);  // Zoom In
      });
  WaitUntil("the key taken", [p] { return p->AwaitsInput(); });
  ExpectScreen("the table as it was", Reference::StartUp());
  When("still at 100 %", nullptr, [p] { EXPECT_EQ(p->Zoom(), 100); });
  CloseMainWindow();
  Play();
}

// What a screen reader and a magnifier are told of the table's objects lines up with the picture: at 200 and
// 300 % each object's rectangle is its table rectangle that many times over, from the table's corner.
class E2EZoomAccessible : public E2ETest, public ::testing::WithParamInterface<int> {
 protected:
  void TearDown() override {
    CurrentTable().StopListening(access_);
    delete access_;
    E2ETest::TearDown();
  }
  TableAccessibility* access_ = nullptr;
};

TEST_P(E2EZoomAccessible, EveryObjectStandsWhereThePictureShowsIt) {
  const int zoom = GetParam();
  platform->SetZoom(zoom);
  OpenGame();
  access_ = table_access_wiring::InstallTableAccess(*platform);
  QtPlatform* p = platform.get();
  When(
      "the table's objects", [p] { return p->AwaitsInput(); },
      [p, zoom] {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(p->Table());
        ASSERT_NE(table, nullptr);
        const std::vector<TableItem> items = table_access_wiring::TableItems();
        ASSERT_EQ(table->childCount(), int(items.size()));
        const QPoint corner = p->Table()->mapToGlobal(QPoint(0, 0));
        const int k = zoom / 100;
        for (int i = 0; i < table->childCount(); ++i) {
          const QRect r = items[size_t(i)].rect;
          EXPECT_EQ(table->child(i)->rect(), QRect(corner + r.topLeft() * k, r.size() * k))
              << items[size_t(i)].name.toStdString();
        }
      });
  CloseMainWindow();
  Play();
}

INSTANTIATE_TEST_SUITE_P(, E2EZoomAccessible, ::testing::Values(200, 300),
                         [](const ::testing::TestParamInfo<int>& row) { return "At" + std::to_string(row.param); });

// At 200 % on a screen of scale 1 the dialogs come in proportion to the table: the Configuration dialog, its
// controls and its font twice their size, and it stands where the table's corner puts it, twice as far.
TEST_F(E2EZoomMenu, TheDialogsComeInProportionToTheTable) {
  platform->SetZoom(200);
  OpenGame();
  QtPlatform* p = platform.get();
  ChooseMenu("&Game", "&Configure");
  When(
      "the Configuration dialog", [] { return ActiveWindow("Configuration") != nullptr; },
      [p] {
        QWidget* dialog = ShownWindow("Configuration");
        EXPECT_EQ(dialog->size(), QSize(247 * 2, (300 - 20) * 2));
        QAbstractButton* sound = ButtonIn(dialog, "Enable Sound");
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->geometry(), QRect(40 * 2, 185 * 2, 130 * 2, 20 * 2));
        EXPECT_EQ(sound->font().pixelSize(), 24);
        SaveShot(dialog->grab().toImage(), "configuration-at-200");
      });
  PressButton("Configuration", "Cancel");
  WaitUntilClosed("Configuration");
  CloseMainWindow();
  Play();
}

QWidget* ShownSideWindow(const QString& title) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == title) return w;
  return nullptr;
}

// At 200 % on a screen of scale 1 the side windows come in proportion to the table: Help in the font at
// twice its size, History twice its size with its chart drawn at that size; each whole on the screen.
TEST_F(E2EZoomMenu, TheSideWindowsComeInProportionToTheTable) {
  platform->SetZoom(200);
  WireSession(*platform);
  TheWindow().platform = platform.get();
  InstallMenuCommand(kMenuBetOdds, odds_wiring::ShowBetOdds);
  OpenGame();
  TellTableEvent(TableEvent::Opened);
  QtPlatform* p = platform.get();
  Do("open Help and History", [p] {
    p->WinHelp();
    p->MenuAction(kMenuHistory)->trigger();
  });
  ChooseMenu("&Help", "Bet &Odds...");
  WaitUntil("the three are shown", [] {
    return ShownSideWindow(QStringLiteral("ZANDEK! Help")) != nullptr &&
           ShownSideWindow(QStringLiteral("ZANDEK! History")) != nullptr &&
           ShownSideWindow(QStringLiteral("Bet Odds")) != nullptr;
  });
  Do("look at the three", [p] {
    const QRect screen = p->MainWindow()->screen()->availableGeometry();
    QWidget* help = ShownSideWindow(QStringLiteral("ZANDEK! Help"));
    auto* browser = help->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->font().pixelSize(), 24);
    EXPECT_TRUE(screen.contains(help->frameGeometry())) << "Help is cut by the screen's edge";
    QWidget* history = ShownSideWindow(QStringLiteral("ZANDEK! History"));
    auto* area = history->findChild<PictureArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Scale(), 2.0);
    EXPECT_EQ(history->size(), area->size());
    // The chart's frame, a line of the History's own 600 pixels, runs across twice as many.
    const QImage shown = history->grab().toImage().convertToFormat(QImage::Format_RGB32);
    SaveShot(shown, "zoom-200-history");
    SaveShot(help->grab().toImage(), "zoom-200-help");
    int darkColumns = 0;
    for (int x = 0; x < shown.width(); ++x) {
      bool dark = false;
      for (int y = 0; y < shown.height() && !dark; ++y) dark = qGray(shown.pixel(x, y)) < 128;
      darkColumns += dark ? 1 : 0;
    }
    EXPECT_GT(darkColumns, 600) << "the History is drawn at its old size";
    // Bet Odds: its rows and the notes under them (in italics) in the font at twice its size.
    auto* odds = static_cast<BetOddsWindow*>(ShownSideWindow(QStringLiteral("Bet Odds")));
    QTreeWidget* rows = odds->Rows();
    EXPECT_EQ(rows->font().pixelSize(), 24);
    int notes = 0;
    for (int i = 0; i < rows->topLevelItemCount(); ++i) {
      const QFont font = rows->topLevelItem(i)->font(rows->columnCount() - 1);
      if (!font.italic()) continue;
      ++notes;
      EXPECT_EQ(font.pixelSize(), 24) << rows->topLevelItem(i)->text(rows->columnCount() - 1).toStdString();
    }
    EXPECT_GT(notes, 0);
    SaveShot(odds->grab().toImage(), "zoom-200-bet-odds");
    odds->close();
    help->close();
    history->close();
  });
  CloseMainWindow();
  Play();
  InstallMenuCommand(kMenuBetOdds, nullptr);
  UnwireSession();
}

// At 200 %: the hover tip, in proportion, stands beside the pointer and tells of the area under it, the focus mark
// outlines its place as the table shows it (the screen, pixel for pixel, is the 200 % table with the mark drawn at that
// size), and the bet dialog opens in proportion over the table.
TEST_F(E2EZoomMenu, TheTipTheFocusMarkAndTheBetDialogAtTwoHundred) {
  platform->SetZoom(200);
  OpenGame();
  table_access_wiring::InstallTableKeyboard(*platform);
  QtPlatform* p = platform.get();
  HoverHelp hover(*p, [](int x, int y) { return odds::HoverText(x, y); });
  QLabel* tip = hover.Tip();
  const QPoint placeSix(237, 150);
  for (QPoint chip : {kChip5, kChip5, kChip1, kChip1}) ClickTable(chip);
  WaitUntil("$12 in the rack", [] { return game.rackAmount == 12; });
  ClickTable(placeSix);
  WaitUntil("12 on Place Six", [] { return game.placeBet6 == 12; });
  ClickTable(kReset);
  WaitUntil("an empty rack", [] { return game.rackAmount == 0; });

  Do("the pointer comes to rest over Place Six", [p, placeSix] {
    QWidget* table = p->Table();
    const QPoint local = p->TableToWidget(QPointF(placeSix) + QPointF(0.5, 0.5));
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(table->mapToGlobal(local)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(table, &move);
  });
  When(
      "the tip is up", [tip] { return tip->isVisible(); },
      [p, tip, placeSix, &hover] {
        EXPECT_EQ(tip->text().toStdString(), odds::HoverText(placeSix.x(), placeSix.y()));
        const QPoint at = p->Table()->mapFromGlobal(tip->pos()), pointer = p->TableToWidget(QPointF(placeSix));
        // Beside the pointer, turned to its left where the (800 x 600) screen ends, and whole on the screen.
        EXPECT_TRUE(at.x() > pointer.x() || at.x() + tip->width() <= pointer.x()) << at.x() << " " << tip->width();
        EXPECT_TRUE(tip->screen()->geometry().contains(tip->geometry()));
        EXPECT_EQ(tip->font().pixelSize(), 24) << "its text in proportion to the table";
        QImage shot = GrabMainWindow(*p);
        QPainter painter(&shot);
        painter.drawPixmap(p->MainWindow()->mapFromGlobal(tip->pos()), tip->grab());
        painter.end();
        SaveShot(shot, "zoom-200-hover");
        hover.PutAway();
      });

  Give("Home: the focus on the Pass Line", [p] { QTest::keyClick(p->MainWindow()->windowHandle(), Qt::Key_Home); });
  WaitUntil("the mark shown", [p] { return p->FocusMarkShown() && p->AwaitsInput(); });
  Reference table(200);
  table.Dice(0, 5);
  table.Puck(75, false);
  table.Chips(12, 210, 139);
  table.Status(0, 988, 12);
  When(
      "the screen shows the mark at 200 %", [p] { return p->AwaitsInput(); },
      [p, table] {
        QImage marked = table.Image().copy();
        QPainter painter(&marked);
        TableWidget::PaintFocusMark(painter, p->TableFocusMark(), 2.0);
        painter.end();
        const QImage shown = GrabMainWindow(*p);
        EXPECT_EQ(CompareTable(shown, TableOrigin(*p), marked).Describe(), "the screen shows the reference");
        EXPECT_EQ(CompareTable(p->Backing(), QPoint(0, 0), table.Image()).pixels, 0)
            << "the mark is on the screen only";
        SaveShot(shown, "zoom-200-focus");
      });

  ChooseMenu("&Point Bets", "&Big Six");
  const QString bigSix = QStringLiteral("Bet on Big Six");
  When(
      "the bet dialog", [bigSix] { return ActiveWindow(bigSix) != nullptr; },
      [p, bigSix] {
        QWidget* dialog = ShownWindow(bigSix);
        EXPECT_GE(dialog->width(), 170 * 2);
        EXPECT_EQ(dialog->height(), (128 - 20) * 2);
        EXPECT_TRUE(QRect(p->Table()->mapToGlobal(QPoint(0, 0)), p->Table()->size()).contains(dialog->geometry()))
            << "over the table";
        QImage shot = GrabMainWindow(*p);
        QPainter painter(&shot);
        painter.drawPixmap(p->MainWindow()->mapFromGlobal(dialog->pos()), dialog->grab());
        painter.end();
        SaveShot(shot, "zoom-200-bet-dialog");
      });
  PressKey(bigSix, Qt::Key_Escape);
  WaitUntilClosed(bigSix);
  CloseMainWindow();
  Play();
}

TEST(ZoomOfTheScreen, TheNearestOfTheFourZooms) {
  const struct {
    double ratio;
    int zoom;
  } cases[] = {{1.0, 100}, {1.2, 100}, {1.3, 150}, {1.5, 150}, {1.8, 200}, {2.0, 200},
               {2.4, 200}, {2.6, 300}, {3.0, 300}, {4.0, 300}, {0.5, 100}};
  for (const auto& c : cases) EXPECT_EQ(NearestZoom(c.ratio), c.zoom) << c.ratio;
}

INSTANTIATE_TEST_SUITE_P(, E2EZoom, ::testing::Values(200, 150),
                         [](const ::testing::TestParamInfo<int>& row) { return "At" + std::to_string(row.param); });

}  // namespace
