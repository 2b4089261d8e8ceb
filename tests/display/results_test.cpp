// The results window: its texts, its controls, the chart's scale, labels, grid and bars, and closing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/display.h"
#include "tests/support/fixture.h"

namespace {

// A control's drawing target is its dialog's number times 1000 plus its own number: dialog 30 and
// control 106 give 30106.
constexpr int kChart = 30 * 1000 + 106;  // drawing target of the chart control

// Chart() turns the recorded drawing into short texts and Select() picks one sort of them, so the
// tests can compare positions and order without looking at pixels.
class ResultsTest : public GameTest {
 protected:
  // The chart's drawing calls as text, in order.
  std::vector<std::string> Chart() {
    // Recording is on only while the window is shown. Earlier calls are not removed here, so a
    // test that calls Chart() more than once has to empty drawCalls itself.
    platform().recordDrawing = true;
    ShowResults();
    platform().recordDrawing = false;
    std::vector<std::string> calls;
    for (const DrawCall& d : platform().drawCalls) {
      // Other controls and the main window are drawn on too; only what goes to the chart counts.
      if (d.target != kChart) continue;
      const std::string at = std::to_string(d.x) + "," + std::to_string(d.y);
      if (d.what == "TextOut") calls.push_back("text " + at + " " + d.text);
      // For lines and boxes the width and height fields carry the far end, not a size: the frame
      // reads "box 30,35-262,200".
      if (d.what == "LineTo")
        calls.push_back("line " + at + "-" + std::to_string(d.width) + "," + std::to_string(d.height));
      if (d.what == "Rectangle")
        calls.push_back("box " + at + "-" + std::to_string(d.width) + "," + std::to_string(d.height));
    }
    return calls;
  }
  static std::vector<std::string> Select(const std::vector<std::string>& calls, const std::string& prefix) {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the prefix. With "text 11," the call "text 11,192 0" becomes "192 0".
    for (const std::string& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c.substr(prefix.size()));
    return out;
  }
};

TEST_F(ResultsTest, TheWindowAndItsTexts) {
  // The outcome is cash less starting cash: 750 - 500 is won, while 440 - 500 reads as a loss of
  // $60. No change counts as "Lost $0", and cash of -5 from 1000 gives a loss of $1005.
  const struct {
    int32_t starting, cash, made, lost;
    const char* outcome;
  } cases[] = {
      {500, 750, 3, 2, "You've Won $250"},
      {500, 500, 0, 0, "You've Lost $0"},
      {500, 440, 1, 12, "You've Lost $60"},
      {1000, -5, 0, 1, "You've Lost $1005"},
  };
  for (const auto& c : cases) {
    game.startingCash = c.starting;
    game.cash = c.cash;
    game.pointsMade = c.made;
    game.pointsLost = c.lost;
    std::string window, layout;
    // The window can be examined only while it is open, so the responder writes it into texts that
    // are compared after ShowResults. It queues no event, and OK then closes the window.
    platform().dialogResponder = [&](HeadlessPlatform& p, int dialog) {
      HeadlessDialog& d = *p.FindDialog(dialog);
      window = std::to_string(d.number) + " " + d.title + " " + std::to_string(d.x) + "," + std::to_string(d.y) + " " +
               std::to_string(d.width) + "x" + std::to_string(d.height) + " focus " + std::to_string(d.focus) +
               " main " + (p.mainWindowEnabled ? "enabled" : "disabled") + " showing " +
               std::to_string(game.dialogShowing);
      // A further call would otherwise append the controls a second time.
      layout.clear();
      for (const HeadlessControl& k : d.controls)
        layout += std::to_string(k.id) + ":" + std::to_string(int(k.kind)) + ":" + k.text + ":" + std::to_string(k.x) +
                  "," + std::to_string(k.y) + "," + std::to_string(k.width) + "," + std::to_string(k.height) + ";";
    };
    ShowResults();
    const std::string plain = std::to_string(int(ControlStatic));
    EXPECT_EQ(window, "30 ZANDEK! Results 100,40 320x420 focus 100 main disabled showing 1");
    // Negative cash is written with the sign before the dollar, as "-$5". It is widened to 64 bits
    // before the sign is turned, because the lowest 32-bit value has no positive counterpart.
    EXPECT_EQ(layout,
              "100:" + std::to_string(int(ControlDefaultPushButton)) + ":OK:123,350,75,30;101:" + plain +
                  ":Starting Cash:  $" + std::to_string(c.starting) + ":20,20,160,20;102:" + plain + ":Current Cash: " +
                  (c.cash < 0 ? "-$" + std::to_string(-int64_t(c.cash)) : "$" + std::to_string(c.cash)) +
                  ":20,40,160,20;103:" + plain + ":" + c.outcome + ":20,60,300,20;104:" + plain + ":Points Made:  " +
                  std::to_string(c.made) + ":180,20,160,20;105:" + plain + ":Points Lost:  " + std::to_string(c.lost) +
                  ":180,40,160,20;106:" + std::to_string(int(ControlPictureArea)) + "::10,80,290,260;")
        << c.outcome;
  }
}

// The axis texts stand in rows of 16 pixels; the headless font is 6 pixels wide.
const std::vector<std::string> kAxes = {"text 30,16 ", "text 78,224 Number Rolled", "box 30,35-262,200",
                                        "text 30,208   2    3   4    5   6    7   8    9  10  11 12"};

TEST_F(ResultsTest, BeforeAnyRollOnlyTheHeadingFrameAndAxes) {
  const std::vector<std::string> calls = Chart();
  std::vector<std::string> expected = kAxes;
  // The heading in kAxes lacks its number, which each test adds. With every count at 0 there must
  // be no labels, grid lines or bars, so the whole list is compared.
  expected[0] += "0 Times Rolled";
  EXPECT_EQ(calls, expected);
}

TEST_F(ResultsTest, OneOfEachTotalFillsEveryBar) {
  // Eleven counts of 1 make 11 rolls with a largest count of 1, so each bar reaches the full
  // height from 200 up to 50.
  for (int32_t& count : game.rollCounts) count = 1;
  const std::vector<std::string> calls = Chart();
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[0], "text 30,16 11 Times Rolled");
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.begin() + 4),
            std::vector<std::string>(kAxes.begin() + 1, kAxes.end()));
  EXPECT_EQ(Select(calls, "text 11,"), std::vector<std::string>({"192 0"}));
  EXPECT_EQ(Select(calls, "line "), std::vector<std::string>({"30,200-262,200", "30,50-262,50"}));
  std::vector<std::string> bars;
  // Bars are 17 wide and start 21 apart: the first spans 34 to 51 and the last 244 to 261, one
  // short of the frame's right edge at 262.
  for (int t = 0; t < 11; ++t)
    bars.push_back(std::to_string(21 * t + 34) + ",50-" + std::to_string(21 * t + 51) + ",200");
  bars.insert(bars.begin(), "30,35-262,200");  // the frame first
  EXPECT_EQ(Select(calls, "box "), bars);
}

TEST_F(ResultsTest, ScaleLabelsGridAndBarsForLargestCounts12To21) {
  // A count n stands at y = 200 - 150 * n / largest, with the fraction dropped: 5 of 12 gives
  // 137.5, so 137. Its label starts 8 higher, at 129, which centres the 16-pixel row on the line.
  // Up to a largest count of 20 each count has a grid line; at 21 only every fifth has, so there
  // are lines for 0 to 20 but none for 21 itself.
  const struct {
    const char* rule;
    int32_t counts[11];
    std::vector<std::string> labels, grid, bars;
  } cases[] = {
      {"largest 12: labels every 5, a grid line for every count",
       {0, 1, 2, 3, 4, 5, 12, 6, 3, 2, 1},
       {"192 0", "129 5", "67 10"},
       {"200", "187", "175", "162", "150", "137", "125", "112", "100", "87", "75", "62", "50"},
       {"34,200-51,200", "55,187-72,200", "76,175-93,200", "97,162-114,200", "118,150-135,200", "139,137-156,200",
        "160,50-177,200", "181,125-198,200", "202,162-219,200", "223,175-240,200", "244,187-261,200"}},
      {"largest 20: still a grid line for every count",
       {20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {"192 0", "154 5", "117 10", "79 15", "42 20"},
       {"200", "192", "185", "177", "170", "162", "155", "147", "140", "132", "125",
        "117", "110", "102", "95",  "87",  "80",  "72",  "65",  "57",  "50"},
       {"34,50-51,200", "55,200-72,200", "76,200-93,200", "97,200-114,200", "118,200-135,200", "139,200-156,200",
        "160,200-177,200", "181,200-198,200", "202,200-219,200", "223,200-240,200", "244,200-261,200"}},
      {"largest 21: labels and grid lines every 5",
       {21, 0, 10, 0, 0, 0, 0, 0, 0, 0, 7},
       {"192 0", "156 5", "120 10", "84 15", "49 20"},
       {"200", "164", "128", "92", "57"},
       {"34,50-51,200", "55,200-72,200", "76,128-93,200", "97,200-114,200", "118,200-135,200", "139,200-156,200",
        "160,200-177,200", "181,200-198,200", "202,200-219,200", "223,200-240,200", "244,150-261,200"}},
  };
  for (const auto& c : cases) {
    int32_t total = 0;
    // The inner assignment sets the game's count and its value is added to the total; the first
    // case comes to 39 rolls.
    for (int t = 0; t < 11; ++t) total += game.rollCounts[t] = c.counts[t];
    // Without this the calls of the case before would still stand in front, and the fixed
    // positions checked below would be wrong.
    platform().drawCalls.clear();
    const std::vector<std::string> calls = Chart();
    ASSERT_GE(calls.size(), 4u) << c.rule;
    EXPECT_EQ(calls[0], "text 30,16 " + std::to_string(total) + " Times Rolled") << c.rule;
    EXPECT_EQ(Select(calls, "text 11,"), c.labels) << c.rule;
    std::vector<std::string> grid;
    // Each piece looks like "187-262,187": the y at the left end must return at the right end, so
    // the line is level and spans the frame.
    for (const std::string& line : Select(calls, "line 30,")) {
      const std::string y = line.substr(0, line.find('-'));
      EXPECT_EQ(line, y + "-262," + y) << c.rule;
      grid.push_back(y);
    }
    EXPECT_EQ(grid, c.grid) << c.rule;
    std::vector<std::string> boxes = Select(calls, "box ");
    ASSERT_FALSE(boxes.empty()) << c.rule;
    EXPECT_EQ(boxes.front(), "30,35-262,200") << c.rule;
    // A count of 0 still draws a bar, flat on the base line from 200 to 200, so eleven are
    // expected each time.
    EXPECT_EQ(std::vector<std::string>(boxes.begin() + 1, boxes.end()), c.bars) << c.rule;
    // In order: heading, axis title, frame, axis labels, then the y labels, the grid and the bars.
    EXPECT_EQ(calls.size(), 4 + c.labels.size() + c.grid.size() + c.bars.size()) << c.rule;
    EXPECT_EQ(calls[4].rfind("text 11,192", 0), 0u) << c.rule;
    EXPECT_EQ(calls[4 + c.labels.size()].rfind("line ", 0), 0u) << c.rule;
    EXPECT_EQ(calls.back(), "box " + c.bars.back()) << c.rule;
  }
}

TEST_F(ResultsTest, BarsAreSolidRedOutlinedInBlack) {
  game.rollCounts[5] = 4;  // sevens: the sixth bar, x 139 to 156, from y 50
  // The surface is copied while the dialog is open, because the control is gone once ShowResults
  // returns.
  HeadlessImage chart;
  platform().dialogResponder = [&](HeadlessPlatform& p, int dialog) {
    chart = p.FindDialog(dialog)->Find(106)->surface;
  };
  ShowResults();
  ASSERT_EQ(chart.width, 290);
  ASSERT_EQ(chart.height, 260);
  // A point inside the bar must be filled, while its left edge at 139 and its top at 50 show the
  // outline.
  EXPECT_EQ(chart.At(147, 120), RGB(255, 0, 0));
  EXPECT_EQ(chart.At(139, 120), RGB(0, 0, 0));
  EXPECT_EQ(chart.At(147, 50), RGB(0, 0, 0));
  EXPECT_EQ(chart.At(150, 201), RGB(255, 255, 255));         // nothing below the frame but the axis texts
  // With a largest count of 4 the grid lies at 200, 162, 125, 87 and 50, so y 120 meets no line,
  // and x 60 lies in the column for 3, which was not rolled.
  EXPECT_EQ(chart.At(60, 120), RGB(255, 255, 255));          // an empty column between grid lines
  EXPECT_NE(chart.At(79 + 6, 224 + 7), RGB(255, 255, 255));  // the axis title is inside the control
}

TEST_F(ResultsTest, EnterClosesItAndTheTableIsAsItWas) {
  game.passLineBet = 10;
  RepaintTable();
  const HeadlessImage before = platform().Window();
  platform().dialogResponder = [](HeadlessPlatform& p, int) {
    // The window is blanked while the dialog is open, so it can match the copy only if closing
    // puts the picture back.
    std::fill(p.Window().pixels.begin(), p.Window().pixels.end(), 0);
    p.PushControl(kResultsDialog, kResultsStartingCash);  // a text is no way out
    p.PushEnter(kBetDialog);                              // nor Enter in another dialog
    // Queued last, so the two events before it are taken while the dialog is still open and must
    // leave it open.
    p.PushEnter(kResultsDialog);
  };
  ShowResults();
  EXPECT_EQ(platform().FindDialog(kResultsDialog), nullptr);
  EXPECT_EQ(platform().Window().pixels, before.pixels);
  EXPECT_TRUE(platform().mainWindowEnabled);
  EXPECT_EQ(game.skipRepaint, 1);
  EXPECT_EQ(game.dialogShowing, 0);
  // Looking at the results changes neither the cash nor the bet on the table.
  EXPECT_EQ(game.cash, 1000);
  EXPECT_EQ(Slots(), "passLineBet=10");
}

TEST_F(ResultsTest, EscapeClosesItAsOkDoes) {
  const HeadlessImage before = platform().Window();
  int polls = 0;
  platform().dialogResponder = [&polls](HeadlessPlatform& p, int) {
    if (++polls > 1) {
      p.PushControl(kResultsDialog, kResultsOk);  // still open: OK ends the test
      return;
    }
    p.PushEscape(kBetDialog);  // not Escape in another dialog
    p.PushEscape(kResultsDialog);
  };
  ShowResults();
  // A single call shows that Escape itself closed the window; a second would mean it was ignored
  // and OK had to end it.
  EXPECT_EQ(polls, 1);
  EXPECT_EQ(platform().FindDialog(kResultsDialog), nullptr);
  EXPECT_EQ(platform().Window().pixels, before.pixels);
  EXPECT_TRUE(platform().mainWindowEnabled);
  EXPECT_EQ(game.dialogShowing, 0);
}

}  // namespace
