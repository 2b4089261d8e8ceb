// The game under a real window manager: where its windows stand, what the window manager may do with them,
// and the keyboard and mouse as X delivers them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTextBrowser>
#include <QTreeWidget>
#include <memory>
#include <numeric>

#include "app/bet_odds_window.h"
#include "app/main_session.h"
#include "app/main_statistics.h"
#include "app/odds_wiring.h"
#include "app/table_access_wiring.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "tests/e2e/e2e_support.h"
#include "tests/wm/x_session.h"

namespace {

unsigned long IdOf(QWidget* window) {
  return window != nullptr ? static_cast<unsigned long>(window->winId()) : 0;
}

int32_t Rolls() {
  return std::accumulate(std::begin(game.rollCounts), std::end(game.rollCounts), 0);
}

// Keys and clicks through the X server, to whatever window has the focus there.
void X(const std::string& xdotoolArguments) {
  RunTool("xdotool " + xdotoolArguments);
}

// A picture of part of the screen, window frames included, for the documentation when
// $ZANDEK_DOCS_SHOTS names a folder.
void DocumentationShot(const QRect& area, const char* name) {
  const char* folder = std::getenv("ZANDEK_DOCS_SHOTS");
  if (folder == nullptr || folder[0] == '\0') return;
  const QImage shot =
      QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
  const QString file = QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
  EXPECT_TRUE(shot.save(file)) << file.toStdString();
}

class WindowManager : public E2ETest {
 protected:
  void SetUp() override {
    if (!XSessionSkipReason().empty()) GTEST_SKIP() << XSessionSkipReason();
    E2ETest::SetUp();
  }

  unsigned long MainId() { return IdOf(platform->MainWindow()); }

  // Once the window manager has taken the window with this title: it is transient for the table,
  // cannot be minimised or maximised, and is wide enough for its title.
  void ExpectBelongsToTheTable(const QString& title) {
    QtPlatform* p = platform.get();
    When(
        "\"" + title.toStdString() + "\" managed by the window manager",
        [title] {
          QWidget* w = ShownWindow(title);
          return w != nullptr && !AtomProperty(IdOf(w), "_NET_WM_ALLOWED_ACTIONS").isEmpty();
        },
        [p, title] {
          SCOPED_TRACE(title.toStdString());
          QWidget* w = ShownWindow(title);
          EXPECT_EQ(WindowProperty(IdOf(w), "WM_TRANSIENT_FOR"), IdOf(p->MainWindow()));
          const QStringList actions = AtomProperty(IdOf(w), "_NET_WM_ALLOWED_ACTIONS");
          EXPECT_FALSE(actions.contains(QStringLiteral("_NET_WM_ACTION_MINIMIZE"))) << actions.join(' ').toStdString();
          EXPECT_FALSE(actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ")));
          EXPECT_GE(ClientOf(IdOf(w)).width(), QtPlatform::TitleWidth(title));
          EXPECT_EQ(ClientOf(IdOf(w)).width(), w->width());
        });
  }

  void WaitUntilTableFocused() {
    QtPlatform* p = platform.get();
    WaitUntil("the table has the focus", [p] { return p->MainWindowHasFocus() && p->AwaitsInput(); });
  }
};

TEST_F(WindowManager, TheFrameStandsAtTheScreensCornerWithItsCaptionShown) {
  OpenGame();
  QtPlatform* p = platform.get();
  When(
      "the table framed at the corner",
      [this, p] {
        return AtomProperty(MainId(), "_NET_FRAME_EXTENTS").size() == 4 &&
               FrameOf(MainId()).topLeft() == p->MainWindow()->screen()->availableGeometry().topLeft();
      },
      [this, p] {
        const QRect frame = FrameOf(MainId());
        const QRect client = ClientOf(MainId());
        const QRect screen = p->MainWindow()->screen()->availableGeometry();
        EXPECT_EQ(frame.topLeft(), screen.topLeft());
        EXPECT_GT(client.top() - frame.top(), 10) << "a caption above the client area";
        EXPECT_TRUE(screen.contains(frame));
        EXPECT_EQ(client.size(), p->MainWindow()->size()) << "the size Qt fixed";
        DocumentationShot(frame, "main-window");
      });
  CloseMainWindow();
  Play();
}

TEST_F(WindowManager, EveryDialogAndMessageBoxBelongsToTheTableAndShowsItsTitleWhole) {
  OpenGame();
  // The bet dialog on Big Six, left with Escape: nothing placed, nothing said, the table as it was.
  ChooseMenu("&Point Bets", "&Big Six");
  const QString bigSix = QStringLiteral("Bet on Big Six");
  ExpectBelongsToTheTable(bigSix);
  When(
      "type an amount", [bigSix] { return ActiveWindow(bigSix) != nullptr; },
      [this] {
        DocumentationShot(FrameOf(MainId()), "bet-dialog-big-six");
        X("type 25");
      });
  WaitUntil("the field shows 25", [this] { return platform->ControlText(12, 101) == "25"; });
  Do("Escape", [] { X("key Escape"); });
  WaitUntilClosed(bigSix);
  Do("nothing placed", [] {
    EXPECT_EQ(game.cash, 1000);
    EXPECT_EQ(game.bigSixBet, 0);
    EXPECT_EQ(ShownMessageBox(), nullptr);
  });
  ExpectScreen("the table as it was", Reference::StartUp());

  const struct {
    const char* popup;
    const char* item;
    const char* title;
    const char* button;
  } dialogs[] = {
      {"&Game", "&Configure", "Configuration", "Cancel"},
      {"&Help", "About &Zandek", "About ZANDEK! Ver 1.02", "OK"},
      {"&Game", "&Results", "ZANDEK! Results", "OK"},
  };
  for (const auto& d : dialogs) {
    ChooseMenu(d.popup, d.item);
    ExpectBelongsToTheTable(d.title);
    PressButton(d.title, d.button);
    WaitUntilClosed(d.title);
  }

  // A table message, closed through the window manager's close: its default button answers it.
  for (int i = 0; i < 11; ++i) ClickTable(kChip100);
  ClickTable(kField);
  const QString outOfCash = QStringLiteral("OUT OF CASH");
  ExpectBelongsToTheTable(outOfCash);
  When(
      "close it from its caption", [outOfCash] { return ActiveWindow(outOfCash) != nullptr; }, [] { X("key alt+F4"); });
  WaitUntilClosed(outOfCash);

  // A winner: $1 on the Field and a roll of aces.
  ClickTable(kReset);
  ClickTable(kChip1);
  ClickTable(kField);
  RollTo(0, 0);
  const QString winner = QStringLiteral("A Winner on Field");
  ExpectBelongsToTheTable(winner);
  PressKey(winner, Qt::Key_Return);
  WaitUntilClosed(winner);
  WaitUntil("the winnings paid, the bet left on the Field", [] { return game.cash == 1001 && game.fieldBet == 1; });
  CloseMainWindow();
  Play();
}

TEST_F(WindowManager, SpaceAndCtrlRRollAndF1OpensTheHelpBesideTheTable) {
  OpenGame();
  QtPlatform* p = platform.get();
  WaitUntilTableFocused();
  Do("Space", [p] {
    p->SeedRandom(SeedForRoll(2, 3));
    X("key space");
  });
  WaitUntil("a roll of three and four", [] { return Rolls() == 1 && game.die1 == 2 && game.die2 == 3; });
  WaitUntilTableFocused();
  Do("Ctrl+R", [p] {
    p->SeedRandom(SeedForRoll(4, 5));
    X("key ctrl+r");
  });
  WaitUntil("a roll of five and six", [] { return Rolls() == 2 && game.die1 == 4 && game.die2 == 5; });
  WaitUntilTableFocused();
  Do("F1", [] { X("key F1"); });
  const QString help = QStringLiteral("ZANDEK! Help");
  When(
      "the help framed",
      [help] {
        QWidget* w = ShownWindow(help);
        return w != nullptr && AtomProperty(IdOf(w), "_NET_FRAME_EXTENTS").size() == 4;
      },
      [this, p, help] {
        QWidget* w = ShownWindow(help);
        const QRect table = FrameOf(MainId());
        const QRect frame = FrameOf(IdOf(w));
        EXPECT_EQ(frame.left(), table.right() + 1) << "beside the table";
        EXPECT_EQ(frame.top(), table.top());
        EXPECT_TRUE(p->MainWindow()->screen()->availableGeometry().contains(frame));
        auto* browser = w->findChild<QTextBrowser*>();
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(browser->source(), QUrl("qrc:/help/index.html"));
        EXPECT_EQ(Rolls(), 2) << "F1 rolls nothing";
      });
  // Its first page drawn on the screen before the picture is taken.
  auto shown = std::make_shared<QElapsedTimer>();
  Do("let it draw", [shown] { shown->start(); });
  WaitUntil("a moment later", [shown] { return shown->elapsed() > 500; });
  Do("the picture, then close the help", [this, help] {
    QWidget* w = ShownWindow(help);
    DocumentationShot(FrameOf(MainId()).united(FrameOf(IdOf(w))), "help-beside-table");
    w->close();
  });
  CloseMainWindow();
  Play();
}

TEST_F(WindowManager, FourQuickClicksOnTheFiveBuildTwenty) {
  OpenGame();
  QtPlatform* p = platform.get();
  WaitUntilTableFocused();
  Do("four clicks on the $5 chip, as fast as a player clicks", [this, p] {
    const QPoint at = ClientOf(MainId()).topLeft() + TableOrigin(*p) + kChip5;
    X("mousemove --sync " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click --repeat 4 --delay 60 1");
  });
  WaitUntil("$20 in the rack", [] { return game.rackAmount == 20; });
  // The same four on the Field: two double clicks place the rack twice, not four times.
  Do("four clicks on the Field", [this, p] {
    const QPoint at = ClientOf(MainId()).topLeft() + TableOrigin(*p) + kField;
    X("mousemove --sync " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click --repeat 4 --delay 60 1");
  });
  WaitUntil("$40 on the Field", [p] { return game.fieldBet == 40 && p->PendingRecords() == 0; });
  Do("no more", [] {
    EXPECT_EQ(game.rackAmount, 20);
    EXPECT_EQ(game.cash, 960);
  });
  CloseMainWindow();
  Play();
}

// A right-click roll on the $25 chip, then a quick click on the $5 chip (press and release as close
// together as XTest sends them), once the roll has landed or at once: the click adds the $5 chip (or, made
// while the dice still roll, nothing), never the $25 where the roll was clicked.
TEST_F(WindowManager, AQuickClickAfterARightClickRollIsTakenWhereItWasMade) {
  OpenGame();
  QtPlatform* p = platform.get();
  auto before = std::make_shared<int32_t>(0);  // the rack and the rolls as they stood before the clicks
  auto rolls = std::make_shared<int32_t>(0);
  for (const bool waitForTheRoll : {true, false}) {
    SCOPED_TRACE(waitForTheRoll ? "once the roll has landed" : "at once");
    WaitUntilTableFocused();
    Do("a right click on the $25 chip", [this, p, waitForTheRoll, before, rolls] {
      *before = game.rackAmount;
      *rolls = Rolls();
      p->SeedRandom(SeedForRoll(2, 3));
      const QPoint roll = ClientOf(MainId()).topLeft() + TableOrigin(*p) + kChip25;
      const QPoint chip = ClientOf(MainId()).topLeft() + TableOrigin(*p) + kChip5;
      const std::string then =
          " mousemove --sync " + std::to_string(chip.x()) + " " + std::to_string(chip.y()) + " click 1";
      X("mousemove --sync " + std::to_string(roll.x()) + " " + std::to_string(roll.y()) + " click 3" +
        (waitForTheRoll ? "" : then));
    });
    WaitUntil("the roll landed", [p, rolls] { return Rolls() == *rolls + 1 && p->AwaitsInput(); });
    if (waitForTheRoll)
      Do("a quick click on the $5 chip", [this, p] {
        const QPoint chip = ClientOf(MainId()).topLeft() + TableOrigin(*p) + kChip5;
        X("mousemove --sync " + std::to_string(chip.x()) + " " + std::to_string(chip.y()) + " click 1");
      });
    WaitUntil("the click taken", [p, waitForTheRoll, before] {
      return p->PendingRecords() == 0 && p->AwaitsInput() && (!waitForTheRoll || game.rackAmount != *before);
    });
    Do("on the $5 chip", [waitForTheRoll, before] {
      const int32_t added = game.rackAmount - *before;
      if (waitForTheRoll)
        EXPECT_EQ(added, 5);
      else
        EXPECT_TRUE(added == 0 || added == 5) << "$" << added << " added";
    });
  }
  CloseMainWindow();
  Play();
}

// A menu of the bar opened with the mouse and closed by a click on the felt, as a player does: the keyboard still
// plays the table (a chip key adds its chip) and answers the next winner dialog.
TEST_F(WindowManager, TheKeyboardPlaysOnAfterAMenuIsClosedByAClickOnTheTable) {
  QtPlatform* p = platform.get();
  table_access_wiring::InstallTableKeyboard(*p);
  OpenGame();
  WaitUntilTableFocused();
  auto clickAt = [](QPoint at) {
    X("mousemove --sync " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1");
  };
  auto onTable = [this, p](QPoint tablePoint) { return ClientOf(MainId()).topLeft() + TableOrigin(*p) + tablePoint; };
  const QPoint come(312, 204);
  const char* const menus[] = {"&Game", "&Point Bets"};
  int32_t rack = 0;
  for (const char* title : menus) {
    Do(std::string("open ") + title + " with the mouse", [this, p, title, clickAt] {
      QMenuBar* bar = p->MainWindow()->menuBar();
      QAction* popup = nullptr;
      for (QAction* a : bar->actions())
        if (a->text() == QLatin1String(title)) popup = a;
      ASSERT_NE(popup, nullptr) << title;
      clickAt(ClientOf(MainId()).topLeft() + bar->mapTo(bar->window(), bar->actionGeometry(popup).center()));
    });
    WaitUntil(std::string(title) + " open", [] { return QApplication::activePopupWidget() != nullptr; });
    Do("close it by a click on the Come area", [clickAt, onTable, come] { clickAt(onTable(come)); });
    WaitUntil("the menu closed", [] { return QApplication::activePopupWidget() == nullptr; });
    rack += 5;
    Do("the $5 key", [] { X("key 5"); });
    WaitUntil("$" + std::to_string(rack) + " in hand", [rack] { return game.rackAmount == rack; });
  }
  // The hand on the Field, a roll of aces, and the winner dialog answered with Return.
  Do("the Field clicked", [clickAt, onTable] { clickAt(onTable(kField)); });
  WaitUntil("$10 on the Field", [] { return game.fieldBet == 10 && game.cash == 990; });
  WaitUntilTableFocused();
  Do("Space", [p] {
    p->SeedRandom(SeedForRoll(0, 0));
    X("key space");
  });
  const QString winner = QStringLiteral("A Winner on Field");
  When(
      "the winner dialog has the keyboard", [winner] { return ActiveWindow(winner) != nullptr; },
      [] { X("key Return"); });
  WaitUntilClosed(winner);
  WaitUntil("the winnings paid, the bet left on the Field", [] { return game.cash == 1010 && game.fieldBet == 10; });
  WaitUntilTableFocused();
  CloseMainWindow();
  Play();
}

// Moving the table with a dialog or a message box over it, as the player drags its caption: the modal window
// goes with it, pushed back onto the screen where the table goes past an edge, and back to its place over
// the table when the table comes back. A dialog opened while the table stands past an edge opens on the
// screen.
TEST_F(WindowManager, ModalWindowsMoveWithTheTableAndStayOnTheScreen) {
  OpenGame();
  QtPlatform* p = platform.get();
  WaitUntilTableFocused();
  auto moveTable = [this](QPoint client) {
    X("windowmove " + std::to_string(MainId()) + " " + std::to_string(client.x()) + " " + std::to_string(client.y()));
  };
  auto framed = [](const QString& title) {
    QWidget* w = ShownWindow(title);
    return w != nullptr && AtomProperty(IdOf(w), "_NET_FRAME_EXTENTS").size() == 4;
  };
  auto offset = std::make_shared<QPoint>();
  auto at = [this](const QString& title) {
    return FrameOf(IdOf(ShownWindow(title))).topLeft() - FrameOf(MainId()).topLeft();
  };
  auto onScreen = [p](const QString& title) {
    return p->MainWindow()->screen()->availableGeometry().contains(FrameOf(IdOf(ShownWindow(title))));
  };
  const QPoint middle(300, 250), pastTheCorner(1000, 800);
  auto followTheTable = [&](const QString& title) {
    When(
        title.toStdString() + " framed over the table", [framed, title] { return framed(title); },
        [offset, at, title, moveTable, middle] {
          *offset = at(title);
          moveTable(middle);
        });
    WaitUntil(title.toStdString() + " moved with the table", [this, offset, at, title, middle] {
      return ClientOf(MainId()).topLeft() == middle && at(title) == *offset;
    });
    Do("the table past the screen's corner", [moveTable, pastTheCorner] { moveTable(pastTheCorner); });
    WaitUntil(title.toStdString() + " still on the screen", [this, onScreen, title, pastTheCorner] {
      return ClientOf(MainId()).topLeft() == pastTheCorner && onScreen(title);
    });
    Do("the table back", [moveTable, middle] { moveTable(middle); });
    WaitUntil(title.toStdString() + " back over the table where it was", [this, offset, at, title, middle] {
      return ClientOf(MainId()).topLeft() == middle && at(title) == *offset;
    });
  };

  const QString bigSix = QStringLiteral("Bet on Big Six");
  ChooseMenu("&Point Bets", "&Big Six");
  followTheTable(bigSix);
  Do("Escape", [] { X("key Escape"); });
  WaitUntilClosed(bigSix);

  // A winner: $1 on the Field and a roll of aces; its message box goes with the table as well.
  ClickTable(kChip1);
  ClickTable(kField);
  RollTo(0, 0);
  const QString winner = QStringLiteral("A Winner on Field");
  followTheTable(winner);
  PressKey(winner, Qt::Key_Return);
  WaitUntilClosed(winner);

  Do("the table past the screen's corner", [moveTable, pastTheCorner] { moveTable(pastTheCorner); });
  WaitUntil("the table there", [this, pastTheCorner] { return ClientOf(MainId()).topLeft() == pastTheCorner; });
  ChooseMenu("&Point Bets", "&Big Six");
  When(
      "the bet dialog framed", [framed, bigSix] { return framed(bigSix); },
      [onScreen, bigSix] { EXPECT_TRUE(onScreen(bigSix)) << "opened on the screen"; });
  Do("Escape", [] { X("key Escape"); });
  WaitUntilClosed(bigSix);
  CloseMainWindow();
  Play();
}

// The table is 640 x 480 pixels: the window says it has a fixed size, so the window manager offers no
// maximise and no resize, and a request to maximise it or show it full screen (from a key binding or a
// pager) leaves it framed, at its place and size, drawn as before.
TEST_F(WindowManager, TheTableStaysItsSizeWhenAskedToFillTheScreen) {
  OpenGame();
  QtPlatform* p = platform.get();
  WaitUntilTableFocused();
  auto before = std::make_shared<QRect>();
  Do("what the window manager offers", [this, before] {
    const QStringList actions = AtomProperty(MainId(), "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_FALSE(actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ"))) << actions.join(' ').toStdString();
    EXPECT_FALSE(actions.contains(QStringLiteral("_NET_WM_ACTION_RESIZE")));
    *before = FrameOf(MainId());
  });
  const struct {
    const char* what;
    const char* state;
    const char* second;
  } requests[] = {
      {"maximised", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"},
      {"full screen", "_NET_WM_STATE_FULLSCREEN", nullptr},
  };
  for (const auto& r : requests) {
    Do(std::string("asked to be ") + r.what, [this, r] {
      ASSERT_TRUE(AskWindowState(MainId(), true, r.state, r.second)) << "no X connection of its own";
      // Then a state it may have: once that is set, the window manager has dealt with the request before it.
      AskWindowState(MainId(), true, "_NET_WM_STATE_ABOVE");
    });
    WaitUntil(std::string("the table as it was after being asked to be ") + r.what, [this, before, r] {
      const QStringList states = AtomProperty(MainId(), "_NET_WM_STATE");
      return states.contains(QStringLiteral("_NET_WM_STATE_ABOVE")) && !states.contains(QLatin1String(r.state)) &&
             FrameOf(MainId()) == *before;
    });
    Do("the table framed, 640 x 480 and the menu bar", [this, p] {
      EXPECT_EQ(AtomProperty(MainId(), "_NET_FRAME_EXTENTS").size(), 4u);
      EXPECT_EQ(ClientOf(MainId()).size(), p->MainWindow()->size());
      EXPECT_EQ(p->Table()->size(), QSize(640, 480));
      AskWindowState(MainId(), false, "_NET_WM_STATE_ABOVE");
    });
    WaitUntil("no longer above", [this] {
      return !AtomProperty(MainId(), "_NET_WM_STATE").contains(QStringLiteral("_NET_WM_STATE_ABOVE"));
    });
  }
  ExpectScreen("the table drawn as at the start", Reference::StartUp());
  CloseMainWindow();
  Play();
}

}  // namespace

// Help, History and Bet Odds opened one after another stand on the table's screen, none over the table
// or another, each cut to the room it has; Escape closes each.
TEST_F(WindowManager, SideWindowsOpenClearOfEachOtherAndEscapeClosesThem) {
  QtPlatform* p = platform.get();
  WireSession(*p);
  TheWindow().platform = p;
  InstallMenuCommand(kMenuBetOdds, odds_wiring::ShowBetOdds);
  OpenGame();
  WaitUntilTableFocused();
  const QStringList titles = {QStringLiteral("ZANDEK! Help"), QStringLiteral("ZANDEK! History"),
                              QStringLiteral("Bet Odds")};
  auto framed = [](const QString& title) {
    QWidget* w = ShownWindow(title);
    return w != nullptr && AtomProperty(IdOf(w), "_NET_FRAME_EXTENTS").size() == 4;
  };
  Do("F1", [] { X("key F1"); });
  WaitUntil("the help framed", [&titles, framed] { return framed(titles[0]); });
  Do("History", [p] { p->MenuAction(kMenuHistory)->trigger(); });
  WaitUntil("the history framed", [&titles, framed] { return framed(titles[1]); });
  Do("Bet Odds", [p] { p->MenuAction(kMenuBetOdds)->trigger(); });
  When(
      "all three framed, the last one cut to the screen",
      [p, &titles, framed] {
        return framed(titles[2]) &&
               p->MainWindow()->screen()->availableGeometry().contains(FrameOf(IdOf(ShownWindow(titles[2]))));
      },
      [this, p, &titles] {
        const QRect screen = p->MainWindow()->screen()->availableGeometry();
        std::vector<QRect> frames = {FrameOf(MainId())};
        for (const QString& title : titles) frames.push_back(FrameOf(IdOf(ShownWindow(title))));
        QRect all;
        for (size_t i = 0; i < frames.size(); ++i) {
          EXPECT_TRUE(screen.contains(frames[i])) << i;
          all = all.united(frames[i]);
          for (size_t j = 0; j < i; ++j) EXPECT_FALSE(frames[i].intersects(frames[j])) << i << " over " << j;
        }
        // Bet Odds cut to the room it has: every column whole, each payout broken into lines the Pays
        // column shows whole.
        QTreeWidget* rows = static_cast<BetOddsWindow*>(ShownWindow(titles[2]))->Rows();
        const int pays = rows->columnCount() - 1;
        int columns = 0;
        for (int c = 0; c < pays; ++c) columns += rows->columnWidth(c);
        EXPECT_LT(columns, rows->viewport()->width()) << "room left for the Pays column";
        for (int i = 0; i < rows->topLevelItemCount(); ++i) {
          const QTreeWidgetItem* item = rows->topLevelItem(i);
          for (const QString& line : item->text(pays).split(QLatin1Char('\n')))
            EXPECT_LE(QFontMetrics(item->font(pays)).horizontalAdvance(line),
                      std::min(rows->columnWidth(pays), rows->viewport()->width() - columns) - 6)
                << line.toStdString();
        }
        // Drawn as they stand now (Bet Odds broke its payouts to its width), then the picture.
        for (const QString& title : titles) ShownWindow(title)->repaint();
        DocumentationShot(all, "side-windows");
      });
  for (const QString& title : titles) {
    Do("bring " + title.toStdString() + " to the front", [title] {
      ShownWindow(title)->raise();
      ShownWindow(title)->activateWindow();
    });
    WaitUntil(title.toStdString() + " active", [title] { return ActiveWindow(title) != nullptr; });
    Do("Escape", [] { X("key Escape"); });
    WaitUntil(title.toStdString() + " closed by Escape", [title] { return ShownWindow(title) == nullptr; });
  }
  CloseMainWindow();
  Play();
  InstallMenuCommand(kMenuBetOdds, nullptr);
  UnwireSession();
}

// With the table at the screen's bottom-right, Help, History and Bet Odds open clear of the table and of each
// other, and Statistics after them (no free room is left) clear of the table, all on the screen.
TEST_F(WindowManager, SideWindowsOpenClearOfTheTableAtTheScreensBottomRight) {
  QtPlatform* p = platform.get();
  WireSession(*p);
  WireStatistics(*p);
  TheWindow().platform = p;
  InstallMenuCommand(kMenuBetOdds, odds_wiring::ShowBetOdds);
  OpenGame();
  WaitUntilTableFocused();
  auto corner = std::make_shared<QPoint>();
  Do("the table to the screen's bottom-right", [this, p, corner] {
    const QRect screen = p->MainWindow()->screen()->availableGeometry();
    const QRect frame = FrameOf(MainId()), client = ClientOf(MainId());
    *corner = screen.bottomRight() - (frame.bottomRight() - client.topLeft());
    X("windowmove " + std::to_string(MainId()) + " " + std::to_string(corner->x()) + " " + std::to_string(corner->y()));
  });
  WaitUntil("the table there", [this, corner] { return ClientOf(MainId()).topLeft() == *corner; });
  const QStringList titles = {QStringLiteral("ZANDEK! Help"), QStringLiteral("ZANDEK! History"),
                              QStringLiteral("Bet Odds"), QStringLiteral("ZANDEK! Statistics")};
  const int items[] = {0, kMenuHistory, kMenuBetOdds, kMenuStatistics};
  auto framed = [](const QString& title) {
    QWidget* w = ShownWindow(title);
    return w != nullptr && AtomProperty(IdOf(w), "_NET_FRAME_EXTENTS").size() == 4;
  };
  for (int i = 0; i < 4; ++i) {
    Do("open " + titles[i].toStdString(), [p, &items, i] {
      if (items[i] == 0)
        X("key F1");
      else
        p->MenuAction(items[i])->trigger();
    });
    WaitUntil(titles[i].toStdString() + " framed", [&titles, framed, i] { return framed(titles[i]); });
  }
  Do("where they stand", [this, p, &titles] {
    const QRect screen = p->MainWindow()->screen()->availableGeometry();
    const QRect table = FrameOf(MainId());
    std::vector<QRect> frames;
    for (const QString& title : titles) frames.push_back(FrameOf(IdOf(ShownWindow(title))));
    QRect all = table;
    for (size_t i = 0; i < frames.size(); ++i) {
      SCOPED_TRACE(titles[int(i)].toStdString());
      EXPECT_TRUE(screen.contains(frames[i]));
      EXPECT_FALSE(frames[i].intersects(table)) << "over the table";
      for (size_t j = 0; j < i && i < 3; ++j)
        EXPECT_FALSE(frames[i].intersects(frames[j]))
            << "over " << j << ": " << frames[i].x() << "," << frames[i].y() << " " << frames[i].width() << "x"
            << frames[i].height() << " and " << frames[j].x() << "," << frames[j].y() << " " << frames[j].width() << "x"
            << frames[j].height();
      all = all.united(frames[i]);
    }
    for (const QString& title : titles) ShownWindow(title)->repaint();
    DocumentationShot(all, "side-windows-bottom-right");
    for (const QString& title : titles) ShownWindow(title)->close();
  });
  CloseMainWindow();
  Play();
  InstallMenuCommand(kMenuBetOdds, nullptr);
  UnwireStatistics();
  UnwireSession();
}
