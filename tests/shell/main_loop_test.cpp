// The main loop's dispatch of clicks, rolls and close requests, and the repaint rules around dialogs.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <vector>

#include "betting/betting.h"
#include "display/display.h"
#include "settlement/settlement.h"
#include "shell/shell.h"
#include "tests/support/fixture.h"

namespace {

// Input is scripted as events queued on the headless platform; MainLoop then takes them in order
// until a close request, and the tests compare the bets, the chip rack, the number of rolls and
// the recorded drawing calls with what the script should give. Repaint tests go one event at a
// time through PollEvent instead and look at the drawing calls of that single event. All of them
// share the global game state and the one platform, so cases in a loop first reset whatever the
// previous case changed.
ScriptedEvent Mouse(int32_t buttons, int32_t buttonsAfter, int32_t x = -1, int32_t y = -1) {
  ScriptedEvent e;
  e.event.eventKind = EventMouse;
  e.event.eventButtons = buttons;
  e.event.eventWindow = 1;
  // The buttons held once the event is delivered are set apart from those in the event itself: the
  // second press of a double click carries the double-click flag in the event but leaves plain
  // left, 1, held.
  e.buttonsAfter = buttonsAfter;
  // The default of -1 leaves the pointer where it is: in the double-click case the press is at
  // (200, 360), the release has no position, and the bet still lands on the Pass Line.
  e.x = x;
  e.y = y;
  return e;
}

// rollCounts holds one counter for each dice total, so the sum is the number of rolls whatever the
// dice showed.
int32_t Rolls() {
  return std::accumulate(std::begin(game.rollCounts), std::end(game.rollCounts), 0);
}

class MainLoopTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BuildMenuBar();
    RepaintTable();
  }
};

// Field at (200, 300), Pass Line at (200, 360); the rack holds 5.
TEST_F(MainLoopTest, DispatchOfTheMouse) {
  // The pointer is on the Pass Line and the left button is in the event, so a loop that looked at
  // the buttons without checking the event kind would place a bet here.
  ScriptedEvent menuWithLeftDown;
  menuWithLeftDown.event.eventKind = EventMenu;
  menuWithLeftDown.event.eventItem = 99;
  menuWithLeftDown.event.eventWindow = 1;
  menuWithLeftDown.event.eventButtons = ButtonLeft;
  menuWithLeftDown.x = 200;
  menuWithLeftDown.y = 360;
  ScriptedEvent close;
  close.event.eventKind = EventClose;
  close.event.eventWindow = 1;
  const int32_t leftDouble = ButtonLeft | ButtonDoubleClick;

  // In the scripts 1 is the left button, 2 the right and 3 both. What counts is the state just
  // before everything is released: 3, 2, 0 rolls and 3, 1, 0 clicks, but 3, 0 does neither.
  const struct {
    const char* rule;
    std::vector<ScriptedEvent> script;
    bool focused;
    const char* slots;
    int32_t rolls;
  } cases[] = {
      {"a left click places the rack at the point of release",
       {Mouse(1, 1, 200, 300), Mouse(1, 1, 300, 310), Mouse(0, 0, 200, 360)},
       true,
       "passLineBet=5",
       0},
      {"the right button alone rolls once, on release",
       {Mouse(2, 2), Mouse(2, 2), Mouse(2, 2), Mouse(0, 0)},
       true,
       "",
       1},
      {"both buttons held and released together do nothing",
       {Mouse(3, 3, 200, 360), Mouse(0, 0, 200, 360)},
       true,
       "",
       0},
      {"the right button left held after the left is released rolls",
       {Mouse(3, 3), Mouse(2, 2), Mouse(0, 0)},
       true,
       "",
       1},
      {"the left button left held after the right is released clicks",
       {Mouse(3, 3, 200, 360), Mouse(1, 1, 200, 360), Mouse(0, 0, 200, 360)},
       true,
       "passLineBet=5",
       0},
      {"the second press of a double click places nothing",
       {Mouse(1, 1, 200, 360), Mouse(0, 0), Mouse(leftDouble, 1), Mouse(0, 0)},
       true,
       "passLineBet=5",
       0},
      {"a right click without the focus does not roll", {Mouse(2, 2), Mouse(0, 0)}, false, "", 0},
      {"a menu event with the left button down is no click", {menuWithLeftDown}, true, "", 0},
      {"a close request ends the loop before anything else",
       {close, Mouse(1, 1, 200, 360), Mouse(0, 0, 200, 360), Mouse(2, 2), Mouse(0, 0)},
       true,
       "",
       0},
  };
  for (const auto& c : cases) {
    game.passLineBet = 0;
    game.cash = 1000;
    game.rackAmount = 5;
    for (int32_t& count : game.rollCounts) count = 0;
    platform().mainWindowFocused = c.focused;
    // Releases all buttons and moves the pointer away, so that no press or position carries over
    // from the case before.
    platform().SetMouse(0, 0, 0);
    for (const ScriptedEvent& e : c.script) platform().PushEvent(e);
    MainLoop();  // the script ends in a close request
    EXPECT_EQ(Slots(), c.slots) << c.rule;
    EXPECT_EQ(Rolls(), c.rolls) << c.rule;
    EXPECT_EQ(Event.eventKind, EventClose) << c.rule;
  }
  EXPECT_EQ(platform().cursor, CursorArrow);
}

// On the chip rack the second press of a double click is a click of its own; the table still takes one bet.
TEST_F(MainLoopTest, EveryPressOnTheRackCounts) {
  const int32_t leftDouble = ButtonLeft | ButtonDoubleClick;
  // A press and its release at the same spot; only the press carries the flags passed in.
  auto click = [&](int32_t buttons, int x, int y) {
    return std::vector<ScriptedEvent>{Mouse(buttons, 1, x, y), Mouse(0, 0, x, y)};
  };
  auto script = [](std::initializer_list<std::vector<ScriptedEvent>> parts) {
    std::vector<ScriptedEvent> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  // Every press on a chip adds its value: four on the $5 chip give 20, and two on the $100 chip
  // with 5 in the rack give 205. On the Field the second press is ignored, so the bet is 5 and not
  // 10, and the rack keeps its 5.
  const struct {
    const char* rule;
    int32_t rackBefore;
    std::vector<ScriptedEvent> script;
    int32_t rackAfter;
    const char* slots;
  } cases[] = {
      {"four quick clicks on the $5 chip: two double clicks", 0,
       script({click(ButtonLeft, 130, 430), click(leftDouble, 130, 430), click(ButtonLeft, 130, 430),
               click(leftDouble, 130, 430)}),
       20, ""},
      {"the $100 chip's second press", 5, script({click(ButtonLeft, 180, 430), click(leftDouble, 180, 430)}), 205, ""},
      {"RESET's second press clears the rack", 5, script({click(leftDouble, 60, 430)}), 0, ""},
      {"a second press between the chips changes nothing", 5, script({click(leftDouble, 90, 430)}), 5, ""},
      {"a double click on the Field still places once", 5,
       script({click(ButtonLeft, 200, 300), click(leftDouble, 200, 300)}), 5, "fieldBet=5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    // The bets and the cash must be reset too, since the Field case leaves a bet behind if another
    // case follows it.
    ClearAllBetSlots();
    game.cash = 1000;
    game.rackAmount = c.rackBefore;
    platform().SetMouse(0, 0, 0);
    for (const ScriptedEvent& e : c.script) platform().PushEvent(e);
    MainLoop();
    EXPECT_EQ(game.rackAmount, c.rackAfter);
    EXPECT_EQ(Slots(), c.slots);
  }
}

TEST_F(MainLoopTest, TheLoopServesMenuCommandsAndRepaintsThroughItsHandlers) {
  platform().PushMenu(kMenuAllBetsDown);  // All Bets Down
  platform().PushPaint();
  // The events are only queued so far, so the bet can still be set up here. Taking it down returns
  // its 35 to the cash: 965 + 35 = 1000.
  game.fieldBet = 35;
  game.cash = 965;
  platform().recordDrawing = true;
  MainLoop();
  EXPECT_EQ(game.cash, 1000);
  EXPECT_EQ(Slots(), "");
  // The repaint request drew the whole clean table.
  size_t fullRestores = 0;
  for (const DrawCall& d : platform().drawCalls)
    if (d.what == "PutPicturePart" && d.picture == game.tableDC && d.width == 640 && d.height == 480) ++fullRestores;
  EXPECT_EQ(fullRestores, 2u);  // one by All Bets Down, one by the repaint request
}

class RepaintTest : public MainLoopTest {
 protected:
  void SetUp() override {
    MainLoopTest::SetUp();
    // These tests call PollEvent without entering MainLoop, so the handlers that serve paint and
    // menu events have to be installed here.
    platform().SetHandlers(HandleMenuCommand, HandleWindowEvent);
  }
  // The drawing calls of one repaint request of the main window.
  std::vector<DrawCall> Paint(int window = 1) {
    ScriptedEvent e;
    e.event.eventKind = EventPaint;
    e.event.eventWindow = window;
    platform().PushEvent(e);
    platform().recordDrawing = true;
    // Cleared just before the event is served, so the result holds the calls of this one request
    // and an empty list means that nothing was drawn.
    platform().drawCalls.clear();
    PollEvent();
    platform().recordDrawing = false;
    return platform().drawCalls;
  }
  // Only the first call is examined: a full repaint begins by copying the clean 640 by 480 table,
  // and whatever is drawn on top of it does not matter here.
  static bool IsFullRepaint(const std::vector<DrawCall>& calls) {
    return !calls.empty() && calls.front().what == "PutPicturePart" && calls.front().picture == game.tableDC &&
           calls.front().width == 640 && calls.front().height == 480;
  }
};

TEST_F(RepaintTest, ARepaintRequestDrawsByTheTwoFlags) {
  // The saved picture is needed by the later step with dialogShowing set, where a repaint request
  // must put back this picture and not the live table.
  game.savedScreenBitmap = CapturePicture(0, 0, 639, 479);
  game.skipRepaint = 1;
  EXPECT_TRUE(Paint().empty()) << "skipped once";
  EXPECT_EQ(game.skipRepaint, 0);
  EXPECT_TRUE(IsFullRepaint(Paint())) << "then the whole table";

  game.dialogShowing = 1;
  const std::vector<DrawCall> saved = Paint();
  ASSERT_EQ(saved.size(), 1u) << "while a dialog is open";
  EXPECT_EQ(saved[0].what, "PutPicture");
  EXPECT_EQ(saved[0].picture, game.savedScreenBitmap);
  EXPECT_EQ(saved[0].x, 0);
  EXPECT_EQ(saved[0].y, 0);
  EXPECT_EQ(saved[0].target, 0);
  game.dialogShowing = 0;

  // The flag is consumed by a paint event alone. A mouse event leaves it at 1, whereas a paint for
  // window 2 resets it to 0 although it draws nothing.
  game.skipRepaint = 1;
  platform().PushEvent(Mouse(0, 0));
  PollEvent();
  EXPECT_EQ(game.skipRepaint, 1) << "other events leave the flag";
  EXPECT_TRUE(Paint(2).empty()) << "another window's repaint draws nothing";
  EXPECT_EQ(game.skipRepaint, 0) << "but clears the flag";
}

TEST_F(RepaintTest, AfterEachDialogTheSavedScreenWhileOpenThenTheRightRepaint) {
  const struct {
    const char* dialog;
    std::function<void()> open;
    bool skipsNextRepaint;
  } cases[] = {
      {"bet dialog",
       [] {
         game.menuBetArea = 2;
         PlaceMenuBet();
       },
       true},
      {"winner dialog", [] { ShowWinner(7, 10, 10, "Pass Line"); }, true},
      {"results window", [] { ShowResults(); }, true},
      {"about box", [] { ShowAboutBox(); }, true},
      {"configuration dialog", [] { RunConfigDialog(); }, false},
  };
  for (const auto& c : cases) {
    int polls = 0;
    std::vector<DrawCall> whileOpen;
    Picture savedWhileOpen = 0;
    platform().dialogResponder = [&](HeadlessPlatform& p, int) {
      // The counter rises after the comparison, so the first call sees 0 and queues a repaint
      // request, and the second, made once that request has been served, finds polls at 2 and
      // collects the drawing. Later calls do nothing.
      if (polls++ == 0) {
        p.recordDrawing = true;
        p.drawCalls.clear();
        p.PushPaint();
      } else if (polls == 2) {
        whileOpen = p.drawCalls;
        // Copied while the dialog is open, because the picture drawn has to be compared with the
        // one that was saved at that moment.
        savedWhileOpen = game.savedScreenBitmap;
        p.recordDrawing = false;  // then the dialog's default button is pressed
      }
    };
    c.open();
    ASSERT_EQ(whileOpen.size(), 1u) << c.dialog;
    EXPECT_EQ(whileOpen[0].what, "PutPicture") << c.dialog;
    EXPECT_EQ(whileOpen[0].picture, savedWhileOpen) << c.dialog;
    // Without this check the comparison above would also pass if both handles were 0.
    EXPECT_NE(savedWhileOpen, 0u) << c.dialog;
    EXPECT_EQ(whileOpen[0].target, 0) << c.dialog;
    EXPECT_EQ(game.dialogShowing, 0) << c.dialog;
    EXPECT_TRUE(platform().mainWindowEnabled) << c.dialog;
    EXPECT_EQ(game.skipRepaint, c.skipsNextRepaint ? 1 : 0) << c.dialog;
    // Four of the dialogs leave the flag at 1, so the first repaint request after closing draws
    // nothing and the second draws the table. The configuration dialog leaves 0, and the very
    // first request draws it.
    if (c.skipsNextRepaint) {
      EXPECT_TRUE(Paint().empty()) << c.dialog;
    }
    EXPECT_TRUE(IsFullRepaint(Paint())) << c.dialog;
  }
}

}  // namespace
