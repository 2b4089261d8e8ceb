// Events on the Qt platform: the waiting poll, the mouse, close and repaint requests, menus, the main window.
#include <QAction>
#include <QCursor>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include "tests/platform_qt/qt_test_support.h"

namespace {

int menuCalls = 0;
int generalCalls = 0;
EventRecord lastMenuEvent;
void CountMenu() {
  ++menuCalls;
  lastMenuEvent = Event;
}
void CountGeneral() {
  ++generalCalls;
}

const std::vector<std::string> kMenu = {
    "&Game",   "&New",           "&Configure",      "-", "&Exit", "",  // 0 .. 5
    "&Action", "R&oll   R Btn",  "All Bets &Off",   "",                // 6 .. 9
    "O&dds",   "&Passline Odds", "Come &Four Odds", "",                // 10 .. 13
    "",        "&Never built",                                         // 14: an empty title ends the bar
};

}  // namespace

class EventsTest : public QtPlatformTest {
 protected:
  void SetUp() override {
    QtPlatformTest::SetUp();
    menuCalls = generalCalls = 0;
    lastMenuEvent = EventRecord{};
    platform->SetHandlers(CountMenu, CountGeneral);
    platform->BuildMenu(kMenu);
    Drain();
    menuCalls = generalCalls = 0;
  }
  QWindow* MainWindowHandle() { return platform->MainWindow()->windowHandle(); }
  QPoint TablePoint(int x, int y) { return InWindow(platform->Table(), QPoint(x, y)); }
};

TEST_F(EventsTest, PollEventSleepsUntilSomethingArrives) {
  QTimer::singleShot(60, [this] { platform->MenuAction(7)->trigger(); });
  int polls = 0;
  while (menuCalls == 0 && polls < 1000) {
    platform->PollEvent();
    ++polls;
  }
  ASSERT_EQ(menuCalls, 1);
  // A poll that spun would have returned thousands of times in those 60 ms.
  EXPECT_LT(polls, 20);
  EXPECT_EQ(lastMenuEvent.eventKind, EventMenu);
  EXPECT_EQ(lastMenuEvent.eventItem, 7);
  EXPECT_EQ(lastMenuEvent.eventDialog, 0);
  EXPECT_EQ(lastMenuEvent.eventWindow, 1);
  EXPECT_EQ(generalCalls, 0);
}

TEST_F(EventsTest, AddedItemsStandAfterTheirItemAndSendTheirIdentifier) {
  platform->BuildMenu(
      kMenu,
      {{20, 0, 2, "&First"}, {21, 0, 2, "&Second"}, {22, 6, 99, "&Last"}, {23, 14, 1, "&Nowhere"} /* no such menu */});
  QStringList game, action;
  for (QAction* a : platform->MenuAction(0)->menu()->actions()) game << (a->isSeparator() ? "-" : a->text());
  for (QAction* a : platform->MenuAction(6)->menu()->actions()) action << a->text();
  EXPECT_EQ(game, QStringList({"&New", "&Configure", "&First", "&Second", "-", "&Exit"}));
  EXPECT_EQ(action, QStringList({"R&oll   R Btn", "All Bets O&ff", "&Last"}));
  EXPECT_EQ(platform->MenuAction(23), nullptr);
  platform->MenuAction(21)->trigger();
  EXPECT_EQ(PollSoon().eventItem, 21);
  EXPECT_EQ(lastMenuEvent.eventKind, EventMenu);
  platform->EnableMenuItem(22, false);
  EXPECT_FALSE(platform->MenuAction(22)->isEnabled());
}

TEST_F(EventsTest, PollEventClearsTheRecordWhenNothingCame) {
  platform->MenuAction(1)->trigger();
  EXPECT_EQ(PollSoon().eventItem, 1);
  EXPECT_EQ(PollSoon().eventKind, EventNone);
  EXPECT_EQ(Event.eventItem, 0);
  EXPECT_EQ(menuCalls, 1);
}

TEST_F(EventsTest, MenuBarIsBuiltFromTheStrings) {
  QMenuBar* bar = platform->MainWindow()->menuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->isNativeMenuBar());
  QStringList titles;
  for (QAction* a : bar->actions()) titles << a->text();
  EXPECT_EQ(titles, QStringList({"&Game", "&Action", "O&dds"}));

  struct Item {
    int id;
    const char* text;  // nullptr: no item has this identifier
  };
  const Item items[] = {{1, "&New"},
                        {2, "&Configure"},
                        {3, nullptr} /* separator */,
                        {4, "&Exit"},
                        {5, nullptr} /* closes a popup */,
                        {7, "R&oll   R Btn"},
                        {8, "All Bets O&ff"} /* shown with a letter "R&oll" does not take */,
                        {11, "&Passline Odds"},
                        {12, "Come &Four Odds"},
                        {15, nullptr} /* after the end of the bar */};
  for (const Item& item : items) {
    QAction* action = platform->MenuAction(item.id);
    if (item.text == nullptr) {
      EXPECT_EQ(action, nullptr) << item.id;
    } else {
      ASSERT_NE(action, nullptr) << item.id;
      EXPECT_EQ(action->text().toStdString(), item.text);
    }
  }
  const QList<QAction*> game = platform->MenuAction(0)->menu()->actions();
  ASSERT_EQ(game.size(), 4);
  EXPECT_TRUE(game[2]->isSeparator());

  // Greyed items cannot be chosen; enabled again, they can.
  platform->EnableMenuItem(11, false);
  EXPECT_FALSE(platform->MenuAction(11)->isEnabled());
  platform->MenuAction(11)->trigger();
  EXPECT_EQ(PollSoon().eventKind, EventNone);
  platform->EnableMenuItem(11, true);
  platform->MenuAction(11)->trigger();
  EXPECT_EQ(PollSoon().eventItem, 11);

  // A check mark comes and goes; the item keeps its new text.
  platform->ModifyMenu(8, "All Bets &Off", true);
  EXPECT_TRUE(platform->MenuAction(8)->isCheckable());
  EXPECT_TRUE(platform->MenuAction(8)->isChecked());
  platform->ModifyMenu(8, "All Bets &Off", false);
  EXPECT_FALSE(platform->MenuAction(8)->isChecked());
  platform->ModifyMenu(2, "&Don't Come", false);
  EXPECT_EQ(platform->MenuAction(2)->text(), "&Don't Come");
}

TEST_F(EventsTest, ChoosingAnItemWithTheMouseGivesItsIdentifier) {
  QMenuBar* bar = platform->MainWindow()->menuBar();
  QAction* title = platform->MenuAction(6);
  QTest::mouseClick(WindowOf(bar), Qt::LeftButton, Qt::NoModifier, InWindow(bar, bar->actionGeometry(title).center()));
  QMenu* popup = title->menu();
  ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->isVisible(); }));
  QAction* roll = platform->MenuAction(7);
  QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(roll).center());
  ASSERT_TRUE(PollUntil([](const EventRecord& e) { return e.eventKind == EventMenu; }));
  EXPECT_EQ(Event.eventItem, 7);
  EXPECT_EQ(menuCalls, 1);
}

TEST_F(EventsTest, TheMainWindowIsAFixedFrameAroundTheTable) {
  QMainWindow* window = platform->MainWindow();
  EXPECT_EQ(window->windowTitle(), "ZANDEK! version 1.02");
  EXPECT_EQ(platform->Table()->size(), QSize(640, 480));
  EXPECT_EQ(window->centralWidget(), platform->Table());
  EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "no resizing";
  EXPECT_EQ(window->size().height(), 480 + window->menuBar()->height());
  EXPECT_EQ(window->pos(), QPoint(0, 0));
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(platform->ClientWidth(), 640);
  EXPECT_EQ(platform->ClientHeight(), 480);
  EXPECT_TRUE(platform->MainWindowHasFocus());
  ASSERT_TRUE(QFile::exists(":/bitmaps/ICON.bmp")) << "the pictures are linked into every Qt program";
  EXPECT_FALSE(window->windowIcon().isNull());
  // One font everywhere, and really DejaVu Sans.
  EXPECT_EQ(QFontInfo(window->font()).family(), "DejaVu Sans");
  EXPECT_EQ(QFontInfo(window->font()).pixelSize(), 12);
}

TEST_F(EventsTest, MouseOnTheTableGivesButtonsAndPosition) {
  struct Step {
    const char* what;
    std::function<void()> act;
    int32_t buttons;  // in the record and from MouseButtons afterwards
  };
  const Step steps[] = {
      {"left press", [this] { QTest::mousePress(MainWindowHandle(), Qt::LeftButton, {}, TablePoint(150, 450)); },
       ButtonLeft},
      {"right press as well",
       [this] { QTest::mousePress(MainWindowHandle(), Qt::RightButton, {}, TablePoint(150, 450)); },
       ButtonLeft | ButtonRight},
      {"left release", [this] { QTest::mouseRelease(MainWindowHandle(), Qt::LeftButton, {}, TablePoint(160, 451)); },
       ButtonRight},
      {"right release", [this] { QTest::mouseRelease(MainWindowHandle(), Qt::RightButton, {}, TablePoint(160, 451)); },
       0},
      {"middle press", [this] { QTest::mousePress(MainWindowHandle(), Qt::MiddleButton, {}, TablePoint(10, 20)); },
       ButtonMiddle},
      {"middle release", [this] { QTest::mouseRelease(MainWindowHandle(), Qt::MiddleButton, {}, TablePoint(10, 20)); },
       0},
  };
  for (const Step& step : steps) {
    step.act();
    ASSERT_TRUE(PollUntil([](const EventRecord& e) { return e.eventKind == EventMouse; })) << step.what;
    EXPECT_EQ(Event.eventButtons, step.buttons) << step.what;
    EXPECT_EQ(Event.eventWindow, 1) << step.what;
    EXPECT_EQ(platform->MouseButtons(), step.buttons) << step.what;
  }
  int32_t x = 0, y = 0;
  platform->MousePosition(x, y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  EXPECT_EQ(generalCalls, 6);
  EXPECT_EQ(menuCalls, 0);
}

TEST_F(EventsTest, TheSecondPressOfADoubleClickIsMarked) {
  QTest::mouseDClick(MainWindowHandle(), Qt::LeftButton, {}, TablePoint(300, 300));
  std::vector<int32_t> presses;
  while (PollUntil([](const EventRecord& e) { return e.eventKind == EventMouse; }, 5))
    if (Event.eventButtons != 0) presses.push_back(Event.eventButtons);
  EXPECT_EQ(presses, (std::vector<int32_t>{ButtonLeft, ButtonLeft | ButtonDoubleClick}));
}

// Only a game asleep in its poll waits for the player. While it is busy with a click (asking where the
// mouse is) Qt still runs timers, and the main window takes input; but a menu item chosen then is
// queued behind the click and dropped when the click brings up a dialog. A script that gives its next
// input whenever the main window takes input loses it that way, now and then, on a busy machine.
TEST_F(EventsTest, OnlyAGameAsleepInItsPollAwaitsInput) {
  bool awaitedAsleep = false;
  QTimer::singleShot(5, [&] { awaitedAsleep = platform->AwaitsInput(); });
  PollSoon();
  EXPECT_TRUE(awaitedAsleep);

  bool takesInput = false, awaited = true;
  QTimer::singleShot(0, [&] {
    takesInput = platform->MainWindowTakesInput();
    awaited = platform->AwaitsInput();
    platform->MenuAction(7)->trigger();
  });
  QTest::qWait(5);  // the timer due, taken by the next look at the mouse
  const int64_t dropped = platform->DroppedInput();
  (void)platform->MouseButtons();  // the game handling a click
  EXPECT_TRUE(takesInput);
  EXPECT_FALSE(awaited);
  ASSERT_EQ(platform->PendingRecords(), 1u) << "the item chosen is queued";
  platform->OpenDialog(20, 189, 80, 202, 255, "About ZANDEK! Ver 1.02");  // the click's dialog
  EXPECT_EQ(platform->PendingRecords(), 0u);
  EXPECT_EQ(platform->DroppedInput(), dropped + 1) << "the drop is counted, so a test can tell it at once";
  EXPECT_FALSE(platform->AwaitsInput());
  platform->CloseDialog(20);
  EXPECT_EQ(menuCalls, 0);
}

TEST_F(EventsTest, MouseStateStaysCurrentWithoutPollEvent) {
  // A press still waiting in Qt's queue, on a dialog (which makes no mouse record): MouseButtons
  // takes it in by itself, and no handler of the game runs.
  platform->OpenDialog(20, 189, 80, 202, 255, "About ZANDEK! Ver 1.02");
  platform->AddControl(20, 102, ControlStaticCentred, "A Full Featured Crap Game", 5, 65, 185, 20);
  platform->ShowDialog(20);
  QWidget* dialog = platform->DialogWindow(20);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  Drain();
  const QPoint at = CentreInWindow(platform->Control(20, 102));
  auto post = [&](QEvent::Type type, Qt::MouseButtons held) {
    QCoreApplication::postEvent(dialog->windowHandle(), new QMouseEvent(type, at, at, dialog->mapToGlobal(at),
                                                                        Qt::LeftButton, held, Qt::NoModifier));
  };
  post(QEvent::MouseButtonPress, Qt::LeftButton);
  EXPECT_EQ(platform->MouseButtons(), ButtonLeft);
  post(QEvent::MouseButtonRelease, Qt::NoButton);
  EXPECT_EQ(platform->MouseButtons(), 0);
  EXPECT_EQ(generalCalls, 0);
  EXPECT_EQ(menuCalls, 0);
  EXPECT_EQ(platform->PendingRecords(), 0u);
}

TEST_F(EventsTest, AQuickClickIsSeenHeldUntilItsReleaseIsTaken) {
  // Press and release reach Qt together (a tap on a touchpad): having taken the press, the game
  // still sees the button held, as its roll needs; having taken the release, it sees it released
  // at the place of release.
  QTest::mousePress(MainWindowHandle(), Qt::RightButton, {}, TablePoint(300, 300));
  QTest::mouseRelease(MainWindowHandle(), Qt::RightButton, {}, TablePoint(310, 305));
  QCoreApplication::processEvents();
  ASSERT_EQ(platform->PendingRecords(), 2u);
  int32_t x = 0, y = 0;
  platform->PollEvent();
  ASSERT_EQ(Event.eventKind, EventMouse);
  EXPECT_EQ(platform->MouseButtons(), ButtonRight);
  platform->MousePosition(x, y);
  EXPECT_EQ(QPoint(x, y), QPoint(300, 300));
  platform->PollEvent();
  ASSERT_EQ(Event.eventKind, EventMouse);
  EXPECT_EQ(platform->MouseButtons(), 0);
  platform->MousePosition(x, y);
  EXPECT_EQ(QPoint(x, y), QPoint(310, 305));
  EXPECT_EQ(generalCalls, 2);
}

TEST_F(EventsTest, CloseRequestIsAnEventAndTheWindowStays) {
  EXPECT_FALSE(MainWindowHandle()->close());
  EXPECT_TRUE(platform->MainWindow()->isVisible());
  ASSERT_TRUE(PollUntil([](const EventRecord& e) { return e.eventKind == EventClose; }));
  EXPECT_EQ(Event.eventWindow, 1);
  EXPECT_EQ(generalCalls, 1);
  platform->CloseMainWindow();
  EXPECT_FALSE(platform->MainWindow()->isVisible());
}

TEST_F(EventsTest, RepaintRequestsComeOnlyFromTheWindowSystem) {
  auto paints = [this] {
    int n = 0;
    for (int i = 0; i < 5; ++i)
      if (PollSoon().eventKind == EventPaint) ++n;
    return n;
  };
  // Our own drawing repaints from the backing image and asks the game for nothing.
  platform->SetBrush(RGB(1, 2, 3), false);
  platform->Rectangle(0, 0, 639, 479);
  EXPECT_EQ(paints(), 0);

  // Shown again after being minimised or hidden: one request, with the window number.
  platform->MainWindow()->showMinimized();
  QCoreApplication::processEvents();
  platform->MainWindow()->showNormal();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(platform->MainWindow()));
  ASSERT_TRUE(PollUntil([](const EventRecord& e) { return e.eventKind == EventPaint; }, 5));
  EXPECT_EQ(Event.eventWindow, 1);
  platform->MainWindow()->hide();
  QCoreApplication::processEvents();
  platform->MainWindow()->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(platform->MainWindow()));
  EXPECT_EQ(paints(), 1);
}

TEST_F(EventsTest, DisabledMainWindowTakesNoInput) {
  platform->EnableMainWindow(false);
  EXPECT_FALSE(platform->MainWindow()->isEnabled());
  QTest::mouseClick(MainWindowHandle(), Qt::LeftButton, {}, TablePoint(100, 100));
  EXPECT_FALSE(PollUntil([](const EventRecord& e) { return e.eventKind == EventMouse; }, 3));
  platform->EnableMainWindow(true);
  QTest::mouseClick(MainWindowHandle(), Qt::LeftButton, {}, TablePoint(100, 100));
  EXPECT_TRUE(PollUntil([](const EventRecord& e) { return e.eventKind == EventMouse; }, 3));
}

TEST_F(EventsTest, HourglassIsOneOverrideThatTheArrowLifts) {
  platform->SetCursor(CursorHourglass);
  platform->SetCursor(CursorHourglass);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  platform->SetCursor(CursorArrow);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
