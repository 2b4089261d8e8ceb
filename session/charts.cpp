// The Statistics window's charts and the autoplay summary's chart, in the History window's drawing style.
#include "session/charts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "session/history_view.h"

namespace {

// Draws two chart dialogs by pointing the platform at a dialog's picture, wiping it white, drawing
// over it and pointing the platform back at the main window. Pen, brush, colours and drawing
// target are state shared through the current platform, so the small helpers set what they need on
// each call. Each chart finds its largest value or its range first, then maps values to pixel rows
// with a local Y, where a greater value gives a smaller row.
constexpr Colour kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kGrey = RGB(160, 160, 160);
constexpr Colour kGain = RGB(0, 128, 0), kLoss = RGB(192, 0, 0), kLine = RGB(0, 0, 192);
constexpr Colour kBar = RGB(120, 120, 220);

void Text(int x, int y, const std::string& text, Colour colour = kBlack) {
  Platform& p = CurrentPlatform();
  p.SetTextColour(colour);
  p.SetBackColour(kWhite);
  p.TextOut(x, y, text);
}

void TextRight(int x, int y, const std::string& text, Colour colour = kBlack) {
  Text(x - CurrentPlatform().TextWidth(text), y, text, colour);
}

void Clear(int width, int height) {
  Platform& p = CurrentPlatform();
  p.SetPen(kWhite);
  p.SetBrush(kWhite, false);
  p.Rectangle(0, 0, width - 1, height - 1);
  p.SetBackColour(kWhite);
}

void Frame(int left, int top, int right, int bottom) {
  Platform& p = CurrentPlatform();
  p.SetPen(kBlack);
  p.SetBrush(kWhite, true);
  p.Rectangle(left, top, right, bottom);
}

void Bar(int left, int top, int right, int bottom, Colour colour) {
  // A loss lies below the centre line, so its bar arrives with the two ends swapped.
  if (bottom < top) std::swap(top, bottom);
  Platform& p = CurrentPlatform();
  p.SetPen(colour);
  p.SetBrush(colour, false);
  p.Rectangle(left, top, right, bottom);
}

void Line(int x1, int y1, int x2, int y2, Colour colour) {
  Platform& p = CurrentPlatform();
  p.SetPen(colour);
  p.MoveTo(x1, y1);
  p.LineTo(x2, y2);
}

// The totals rolled as bars, what fair dice give as a black mark on each, and the verdict under them.
void DrawTotals(const SessionStatistics& s) {
  constexpr int left = 36, right = 262, top = 22, bottom = 160;
  Text(left, 4, "Totals rolled, and fair dice");
  Frame(left, top, right, bottom);
  const std::array<double, 11> expected = ExpectedTotals(s.rolls);
  // Starting from 1 keeps Y from dividing by zero before anything is rolled.
  double most = 1;
  for (int t = 0; t < 11; ++t) most = std::max({most, double(s.totals[size_t(t)]), expected[size_t(t)]});
  // A value of 0 lands on row 159 and the largest on row 25, since 160 - 1 - 134 = 25; half the
  // largest lands on row 92.
  auto Y = [&](double v) { return bottom - 1 - int(std::lround(v / most * (bottom - top - 4))); };
  const int width = (right - left - 2) / 11;
  for (int t = 0; t < 11; ++t) {
    const int x = left + 2 + t * width;
    if (s.totals[size_t(t)] > 0) Bar(x + 2, Y(double(s.totals[size_t(t)])), x + width - 3, bottom - 1, kBar);
    const int e = Y(expected[size_t(t)]);
    // Drawn after the bar and across the whole slot of 20 pixels, so the mark shows over the bar
    // and beside it.
    Line(x, e, x + width - 1, e, kBlack);
    const std::string label = std::to_string(t + 2);
    Text(x + (width - CurrentPlatform().TextWidth(label)) / 2, bottom + 2, label);
  }
  TextRight(left - 3, top, std::to_string(int64_t(std::lround(most))));
  TextRight(left - 3, bottom - 14, "0");
  const DiceTest test = TestTotals(s.totals);
  std::string verdict = test.verdict;
  if (test.enoughRolls) {
    char p[32];
    std::snprintf(p, sizeof p, " (p = %.3f)", test.p);
    verdict += p;
  }
  Text(left, bottom + 20, verdict);
}

// A bar for each session's net, oldest first, green above the line and red below.
void DrawSessions(const SessionStatistics& s) {
  constexpr int left = 330, right = 530, top = 22, bottom = 160;
  Text(left, 4, "Net of each session");
  Frame(left, top, right, bottom);
  if (s.sessionNets.empty()) {
    Text(left + 6, top + 6, "No sessions yet");
    return;
  }
  // At least 1, so that sessions which all broke even do not divide by zero.
  int64_t reach = 1;
  for (const auto& [name, net] : s.sessionNets) reach = std::max<int64_t>(reach, net < 0 ? -net : net);
  const int middle = (top + bottom) / 2;
  auto Y = [&](int64_t v) { return middle - int((v * (middle - top - 2)) / reach); };
  const int count = int(s.sessionNets.size());
  const int room = right - left - 4;
  for (int i = 0; i < count; ++i) {
    // Multiplying before dividing spreads the bars over all 196 pixels. With 4 sessions the first
    // spans 332 to 379 and the next starts at 381; with more sessions than pixels, max keeps x2
    // from falling left of x1 and neighbours share columns.
    const int x1 = left + 2 + (i * room) / count, x2 = std::max(x1, left + 2 + ((i + 1) * room) / count - 2);
    const int64_t net = s.sessionNets[size_t(i)].second;
    if (net != 0) Bar(x1, Y(net), x2, middle, net > 0 ? kGain : kLoss);
  }
  // Drawn after the bars, which reach the centre line and would cover it.
  Line(left + 1, middle, right - 1, middle, kGrey);
  TextRight(left - 3, top, SignedDollars(reach));
  TextRight(left - 3, bottom - 14, SignedDollars(-reach));
  Text(left, bottom + 2, "first");
  TextRight(right, bottom + 2, "last");
  Text(left, bottom + 20,
       std::to_string(count) + (count == 1 ? " session" : " sessions") + ", net " + SignedDollars(s.net));
}

}  // namespace

void DrawStatisticsCharts(const SessionStatistics& stats) {
  Platform& p = CurrentPlatform();
  p.DrawOnControl(kStatisticsChartDialog, kChartPicture);
  Clear(kStatisticsChartWidth, kStatisticsChartHeight);
  DrawTotals(stats);
  DrawSessions(stats);
  p.DrawOnMainWindow();
}

void DrawStretchChart(const std::vector<std::pair<int64_t, int64_t>>& money) {
  Platform& p = CurrentPlatform();
  p.DrawOnControl(kStretchChartDialog, kChartPicture);
  Clear(kStretchChartWidth, kStretchChartHeight);
  constexpr int left = 70, right = 590, top = 22, bottom = 140;
  Text(left, 4, "Cash plus bets, roll by roll");
  // front() and back() below need at least one pair, so an empty stretch gets only the title and
  // frame. The drawing target still has to go back to the main window before leaving.
  if (money.empty()) {
    Frame(left, top, right, bottom);
    p.DrawOnMainWindow();
    return;
  }
  int64_t low = money.front().second, high = low;
  for (const auto& [roll, m] : money) low = std::min(low, m), high = std::max(high, m);
  // A flat stretch would divide by zero in Y. Widened by 10 each way, a steady 500 is drawn
  // between 490 and 510 and its line sits at row 81, the middle.
  if (high == low) low -= 10, high += 10;
  const int64_t rolls = std::max<int64_t>(1, money.back().first);
  auto X = [&](int64_t roll) { return left + 1 + int((roll * (right - left - 2)) / rolls); };
  auto Y = [&](int64_t v) { return bottom - 1 - int(((v - low) * (bottom - top - 2)) / (high - low)); };
  Frame(left, top, right, bottom);
  const int64_t start = money.front().second;
  if (start > low && start < high) Line(left + 1, Y(start), right - 1, Y(start), kGrey);
  // Set after the start line, which leaves its grey pen behind.
  p.SetPen(kLine);
  p.MoveTo(X(money.front().first), Y(start));
  for (const auto& [roll, m] : money) p.LineTo(X(roll), Y(m));
  TextRight(left - 4, top, "$" + std::to_string(high));
  TextRight(left - 4, bottom - 14, "$" + std::to_string(low));
  Text(left, bottom + 3, "0");
  TextRight(right, bottom + 3, std::to_string(money.back().first));
  Text((left + right) / 2 - 12, bottom + 3, "Roll");
  p.DrawOnMainWindow();
}
