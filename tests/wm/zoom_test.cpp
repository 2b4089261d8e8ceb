// The table at every zoom under a window manager: real clicks land on the table pixel they point at, and
// Ctrl++ / Ctrl+- change the zoom of the framed window, kept in the settings file.
#include "app/zoom.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <set>
#include <string>
#include <utility>

#include "model/bet_areas.h"
#include "model/game_state.h"
#include "tests/e2e/e2e_support.h"
#include "tests/wm/x_session.h"

namespace {

unsigned long IdOf(QWidget* window) {
  return window != nullptr ? static_cast<unsigned long>(window->winId()) : 0;
}

void X(const std::string& xdotoolArguments) {
  RunTool("xdotool " + xdotoolArguments);
}

class WindowManagerZoom : public E2ETest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    if (!XSessionSkipReason().empty()) GTEST_SKIP() << XSessionSkipReason();
    E2ETest::SetUp();
  }
  void TearDown() override {
    UnwireZoom();
    E2ETest::TearDown();
  }
  // The screen point of a table pixel's middle, as the window manager framed the table.
  QPoint OnScreen(QPointF tablePoint) {
    QtPlatform* p = platform.get();
    return ClientOf(IdOf(p->MainWindow())).topLeft() + TableOrigin(*p) +
           p->TableToWidget(tablePoint + QPointF(0.5, 0.5));
  }
};

// Every bet area's middle, clicked through the X server with the table at the zoom: the game is told that
// table pixel and finds that area (the areas under the chip rack's line are the rack's).
TEST_P(WindowManagerZoom, AClickAtEveryBetAreasMiddleLandsOnThatArea) {
  const int zoom = GetParam();
  platform->SetZoom(zoom);
  OpenGame();
  QtPlatform* p = platform.get();
  WaitUntil("the table framed, taking input", [p] { return p->MainWindowHasFocus() && p->AwaitsInput(); });
  When("the frame holds the table at its zoom", nullptr, [p, zoom] {
    EXPECT_EQ(p->Table()->size(), QSize(640 * zoom / 100, 480 * zoom / 100));
    EXPECT_EQ(ClientOf(IdOf(p->MainWindow())).size(), p->MainWindow()->size());
  });
  std::set<std::pair<int, int>> clicked;  // rows of one area share a middle: it is clicked once
  for (const BetArea& area : betAreaTable) {
    if (area.number == kNoArea || area.y2 >= 415) continue;
    const QPoint middle((area.x1 + area.x2) / 2, (area.y1 + area.y2) / 2);
    if (!clicked.insert({middle.x(), middle.y()}).second) continue;
    const int32_t expected = AreaAt(middle.x(), middle.y()).number;  // the first row holding it
    const std::string what =
        std::string(area.name) + " at " + std::to_string(middle.x()) + "," + std::to_string(middle.y());
    Give("a click on " + what, [this, middle] {
      const QPoint at = OnScreen(middle);
      X("mousemove --sync " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1");
    });
    WaitUntil("the game told of " + what, [p, middle, expected] {
      return p->PendingRecords() == 0 && p->AwaitsInput() && game.clickX == middle.x() && game.clickY == middle.y() &&
             game.areaNumber == expected;
    });
  }
  CloseMainWindow();
  Play();
  EXPECT_GT(clicked.size(), 40u);
  EXPECT_EQ(game.cash, 1000) << "an empty rack bets nothing";
}

// Ctrl++ and Ctrl+- with a bet on the table: the framed window takes the table's new size at once, the
// table is the artwork of that size with the stack at its anchor, and the choice is kept in the settings
// file; Ctrl+0 is 100 % again.
TEST_F(WindowManagerZoom, TheKeysZoomTheFramedTableAtOnceAndTheChoiceIsKept) {
  WireZoom(*platform);
  OpenGame();
  QtPlatform* p = platform.get();
  ClickTable(kChip5);
  ClickTable(kField);
  WaitUntil("$5 on the field", [p] { return game.fieldBet == 5 && p->AwaitsInput() && p->MainWindowHasFocus(); });
  const struct {
    const char* keys;
    int zoom;
  } steps[] = {{"ctrl+equal", 150}, {"ctrl+plus", 200}, {"ctrl+minus", 150}, {"ctrl+0", 100}};
  for (const auto& step : steps) {
    const int zoom = step.zoom;
    const std::string keys = step.keys;
    Give(keys, [keys] { X("key " + keys); });
    WaitUntil("the table at " + std::to_string(zoom) + " % in its frame", [p, zoom] {
      return p->Zoom() == zoom && p->AwaitsInput() &&
             ClientOf(IdOf(p->MainWindow())).size() == p->MainWindow()->size() &&
             p->Table()->size() == QSize(640 * zoom / 100, 480 * zoom / 100);
    });
    Reference shown = Reference::StartUp(1000, zoom);
    shown.Chips(5, kFieldStack.x(), kFieldStack.y());
    shown.Status(5, 995, 5);
    ExpectScreen("the field bet at " + std::to_string(zoom) + " %", shown);
    When("the zoom kept", nullptr, [zoom] {
      EXPECT_NE(ReadSettingsFile().find("[Window]\nZoom=" + std::to_string(zoom) + "\n"), std::string::npos)
          << ReadSettingsFile();
    });
  }
  CloseMainWindow();
  Play();
}

INSTANTIATE_TEST_SUITE_P(, WindowManagerZoom, ::testing::Values(100, 150, 200, 300),
                         [](const ::testing::TestParamInfo<int>& row) { return "At" + std::to_string(row.param); });

}  // namespace
