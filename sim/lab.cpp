// The strategy lab's logic: the choice checked into a comparison of sessions, the figures in the table's
// words, and the charts drawn through the platform as the History window's chart is.
#include "sim/lab.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/bet_areas.h"
#include "model/bets.h"
#include "platform/platform.h"

namespace sim {

namespace {

constexpr Colour kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kGrey = RGB(160, 160, 160);
// Each strategy's colour, and the lighter one of its band.
constexpr Colour kInk[kLabMostStrategies] = {RGB(0, 0, 192), RGB(192, 0, 0), RGB(0, 128, 0), RGB(128, 64, 0)};
// Both tables are indexed by the strategy's place in the report, so a strategy keeps one colour in
// the legend and the charts. LabSetUp refuses more strategies than there are colours.
constexpr Colour kTint[kLabMostStrategies] = {RGB(160, 160, 255), RGB(255, 160, 160), RGB(150, 215, 150),
                                              RGB(215, 180, 140)};

// The charts' frames.
constexpr int kBandsLeft = 56, kBandsRight = 610, kBandsTop = 40, kBandsBottom = 220;
// Pixels inside the picture, with y growing downward. The curves run from one pixel inside the
// left and top edges to one pixel inside the right and bottom ones.
constexpr int kRuinLeft = 56, kRuinRight = 300, kRuinTop = 264, kRuinBottom = 400;
constexpr int kPairsLeft = 340, kPairsRight = 610, kPairsTop = 264, kPairsBottom = 400;

// "bots/slow.lua" gives "slow.lua"; a name without a slash comes back whole.
std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name a strategy goes by in the lab: a Lua file by its file's name.
std::string Shown(const std::string& name) {
  return FileName(name);
}

std::string Percent(double chance) {
  if (!std::isfinite(chance)) return "-";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f %%", 100 * chance);
  return buffer;
}

// `of` is what the chance was counted over; at 0 there is no chance to show.
std::string ChanceWithInterval(const Chance& c) {
  if (c.of == 0) return "-";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f %% (%.1f to %.1f)", 100 * c.value, 100 * c.low, 100 * c.high);
  return buffer;
}

// A value without an interval is shown alone, and no value at all as "-". With both it reads like
// "-$1.25 (-$2 to -$0.50)".
std::string MoneyWithInterval(double value, double low, double high) {
  if (!std::isfinite(value)) return "-";
  if (!std::isfinite(low)) return Money(value);
  return Money(value) + " (" + Money(low) + " to " + Money(high) + ")";
}

// Takes dollars per dollar bet and shows cents: -0.0141 reads "-1.41 c".
std::string PerDollar(double value, double low, double high) {
  if (!std::isfinite(value)) return "-";
  char buffer[80];
  if (!std::isfinite(low))
    std::snprintf(buffer, sizeof buffer, "%.2f c", 100 * value);
  else
    std::snprintf(buffer, sizeof buffer, "%.2f c (%.2f to %.2f)", 100 * value, 100 * low, 100 * high);
  return buffer;
}

// Sets both colours on every call, so no caller depends on what the previous text left behind.
void Text(int x, int y, const std::string& text, Colour colour = kBlack) {
  Platform& p = CurrentPlatform();
  p.SetTextColour(colour);
  p.SetBackColour(kWhite);
  p.TextOut(x, y, text);
}

void TextRight(int x, int y, const std::string& text, Colour colour = kBlack) {
  Text(x - CurrentPlatform().TextWidth(text), y, text, colour);
}

// The text cut to reach at most `room` pixels, a cut marked with a dot.
std::string Fitted(std::string text, int room) {
  Platform& p = CurrentPlatform();
  // Text that fits is returned without a dot. Otherwise the loop measures with the dot already
  // added, so that the finished text fits.
  if (p.TextWidth(text) <= room) return text;
  while (text.size() > 1 && p.TextWidth(text + ".") > room) text.pop_back();
  // At least one character is kept, so in a very narrow room the result can still be wider than
  // `room`.
  return text + ".";
}

void Line(int x1, int y1, int x2, int y2, Colour colour) {
  Platform& p = CurrentPlatform();
  p.SetPen(colour);
  p.MoveTo(x1, y1);
  p.LineTo(x2, y2);
}

// DrawBands and DrawRuin call this after their curves, so it must draw the outline only. The
// rectangles meant to be filled pass false as the brush's second argument.
void Frame(int left, int top, int right, int bottom) {
  Platform& p = CurrentPlatform();
  p.SetPen(kBlack);
  p.SetBrush(kWhite, true);
  p.Rectangle(left, top, right, bottom);
}

// Dollars rounded outward to a round step, for an axis.
int64_t RoundDown(int64_t v, int64_t step) {
  // Integer division cuts toward zero, so negative amounts need their own arm to go down: with a
  // step of 10, 25 gives 20, and -25 gives -((25 + 9) / 10) * 10 = -30. The step must be above 0.
  return v >= 0 ? v / step * step : -((-v + step - 1) / step) * step;
}
int64_t RoundUp(int64_t v, int64_t step) {
  // Rounding down the negated amount and negating again rounds up: 25 goes to -30 and back to 30,
  // while 20 stays 20.
  return -RoundDown(-v, step);
}

// The order of drawing decides what stays visible: first the hatching of all strategies, then the
// band edges, the dashed bankroll line, the medians, and last the frame and labels.
void DrawBands(const CompareReport& r) {
  const size_t n = r.rows.size();
  const int64_t rolls = r.rules.rolls;
  // Starting from the bankroll keeps its dashed line within the axis even when no strategy has
  // figures by roll.
  int64_t low = r.rules.bankroll, high = r.rules.bankroll;
  for (const ContenderReport& c : r.rows)
    for (const MoneyAtRoll& m : c.sessions.byRoll) low = std::min(low, m.p10), high = std::max(high, m.p90);
  // The step is a fifth of the range rounded up to a multiple of 10, and at least 10. With a
  // bankroll of 300 and money from 40 to 520, 480 / 5 = 96 gives a step of 100 and an axis from 0
  // to 600.
  const int64_t step = std::max<int64_t>(10, RoundUp(std::max<int64_t>(1, (high - low) / 5), 10));
  low = std::max<int64_t>(0, RoundDown(low, step));
  high = RoundUp(high, step);
  // When all the money stays at one round amount both ends meet, and Y would divide by zero.
  if (high <= low) high = low + step;
  auto X = [&](int64_t roll) {
    // Roll 1 falls on pixel 57 and the last roll on 57 + 552 = 609, just inside the frame. The
    // product comes before the division to keep its precision, and the max guards a session of one
    // roll.
    return kBandsLeft + 1 + int(((roll - 1) * (kBandsRight - kBandsLeft - 2)) / std::max<int64_t>(1, rolls - 1));
  };
  auto Y = [&](int64_t v) {
    // Larger amounts lie higher: `low` falls on 219 and `high` on 219 - 178 = 41.
    return kBandsBottom - 1 - int(((v - low) * (kBandsBottom - kBandsTop - 2)) / (high - low));
  };
  // Each band hatched in its tint, one column in eight from its own, so that bands that overlap all show,
  // and edged in its tint.
  for (size_t c = 0; c < n; ++c) {
    const std::vector<MoneyAtRoll>& by = r.rows[c].sessions.byRoll;
    if (by.empty()) continue;
    for (int x = kBandsLeft + 1; x < kBandsRight; ++x) {
      // Strategies 0 to 3 take the columns whose x leaves 0, 6, 4 and 2 when divided by 8, so no
      // two share one; a fifth would fall on the first one's columns.
      if ((x + 2 * int(c)) % 8 != 0) continue;
      // The inverse of X: the column's pixel back to a roll, 57 giving roll 1 and 609 the last.
      const int64_t roll =
          1 + int64_t(x - kBandsLeft - 1) * std::max<int64_t>(1, rolls - 1) / (kBandsRight - kBandsLeft - 2);
      // The clamp keeps the index in range. With one roll to a session the last column works out
      // as roll 2, which has no entry.
      const MoneyAtRoll& m = by[size_t(std::min<int64_t>(roll, int64_t(by.size())) - 1)];
      Line(x, Y(m.p10), x, Y(m.p90), kTint[c]);
    }
  }
  // A second loop, so that no strategy's hatching covers another's edges.
  for (size_t c = 0; c < n; ++c) {
    const std::vector<MoneyAtRoll>& by = r.rows[c].sessions.byRoll;
    if (by.empty()) continue;
    Platform& p = CurrentPlatform();
    p.SetPen(kTint[c]);
    p.MoveTo(X(1), Y(by[0].p10));
    for (int64_t roll = 2; roll <= int64_t(by.size()); ++roll) p.LineTo(X(roll), Y(by[size_t(roll - 1)].p10));
    p.MoveTo(X(1), Y(by[0].p90));
    for (int64_t roll = 2; roll <= int64_t(by.size()); ++roll) p.LineTo(X(roll), Y(by[size_t(roll - 1)].p90));
  }
  const int start = Y(r.rules.bankroll);
  // Dashes of three pixels in every six, drawn before the medians so that those lie on top.
  for (int x = kBandsLeft + 1; x < kBandsRight - 1; x += 6) Line(x, start, x + 3, start, kGrey);
  for (size_t c = 0; c < n; ++c) {
    const std::vector<MoneyAtRoll>& by = r.rows[c].sessions.byRoll;
    if (by.empty()) continue;
    Platform& p = CurrentPlatform();
    // The second pass runs one pixel higher, which makes the median two pixels thick and sets it
    // off from the thin band edges.
    for (int twice = 0; twice < 2; ++twice) {
      p.SetPen(kInk[c]);
      p.MoveTo(X(1), Y(by[0].p50) - twice);
      for (int64_t roll = 2; roll <= int64_t(by.size()); ++roll) p.LineTo(X(roll), Y(by[size_t(roll - 1)].p50) - twice);
    }
  }
  Frame(kBandsLeft, kBandsTop, kBandsRight, kBandsBottom);
  TextRight(kBandsLeft - 4, kBandsTop, Money(double(high)));
  TextRight(kBandsLeft - 4, kBandsBottom - 14, Money(double(low)));
  // The bankroll's label is left out where it would run into the label at the top or bottom of the
  // axis.
  if (start > kBandsTop + 16 && start < kBandsBottom - 20)
    TextRight(kBandsLeft - 4, start - 7, Money(double(r.rules.bankroll)));
  Text(kBandsLeft, kBandsBottom + 3, "1");
  TextRight(kBandsRight, kBandsBottom + 3, std::to_string(rolls));
  Text((kBandsLeft + kBandsRight) / 2 - 12, kBandsBottom + 3, "Roll");
}

void DrawRuin(const CompareReport& r) {
  const int64_t rolls = r.rules.rolls;
  // Only the last roll is looked at, which relies on `ruined` being a running count that does not
  // fall from one roll to the next.
  double most = 0;
  for (const ContenderReport& c : r.rows)
    if (!c.sessions.byRoll.empty() && c.sessions.sessions > 0)
      most = std::max(most, double(c.sessions.byRoll.back().ruined) / double(c.sessions.sessions));
  // The axis ends at the next full tenth: 0.23 gives 0.3. The small subtraction stops a rounding
  // error just above a whole tenth from adding another one, and the floor of 0.1 keeps Y from
  // dividing by zero when nobody was ruined.
  const double top = std::max(0.1, std::ceil(most * 10 - 1e-9) / 10);
  auto X = [&](int64_t roll) {
    return kRuinLeft + 1 + int(((roll - 1) * (kRuinRight - kRuinLeft - 2)) / std::max<int64_t>(1, rolls - 1));
  };
  auto Y = [&](double chance) { return kRuinBottom - 1 - int(chance / top * (kRuinBottom - kRuinTop - 2)); };
  Frame(kRuinLeft, kRuinTop, kRuinRight, kRuinBottom);
  Platform& p = CurrentPlatform();
  for (size_t c = 0; c < r.rows.size(); ++c) {
    const SessionFigures& f = r.rows[c].sessions;
    // Without sessions the shares below would divide by zero.
    if (f.byRoll.empty() || f.sessions == 0) continue;
    for (int twice = 0; twice < 2; ++twice) {
      p.SetPen(kInk[c]);
      p.MoveTo(X(1), Y(double(f.byRoll[0].ruined) / double(f.sessions)) - twice);
      for (int64_t roll = 2; roll <= int64_t(f.byRoll.size()); ++roll)
        p.LineTo(X(roll), Y(double(f.byRoll[size_t(roll - 1)].ruined) / double(f.sessions)) - twice);
    }
  }
  // Drawn again because the raised second pass of a curve at the top of the axis lands on the
  // frame's own line.
  Frame(kRuinLeft, kRuinTop, kRuinRight, kRuinBottom);
  TextRight(kRuinLeft - 4, kRuinTop, Percent(top));
  TextRight(kRuinLeft - 4, kRuinBottom - 14, "0 %");
  Text(kRuinLeft, kRuinBottom + 3, "1");
  TextRight(kRuinRight, kRuinBottom + 3, std::to_string(rolls));
  Text((kRuinLeft + kRuinRight) / 2 - 12, kRuinBottom + 3, "Roll");
}

void DrawPairs(const CompareReport& r) {
  Frame(kPairsLeft, kPairsTop, kPairsRight, kPairsBottom);
  // Leaving here also protects the row height below from a division by zero pairs.
  if (r.pairs.empty()) {
    Text(kPairsLeft + 6, kPairsTop + 6, "One strategy: nothing to pair");
    return;
  }
  // The axis reaches equally far to both sides of zero, to the largest finite value or interval
  // end, and at least one dollar so that X can divide by it.
  double reach = 1;
  for (const PairReport& p : r.pairs)
    if (p.perRound.defined)
      for (double v : {p.perRound.value, p.perRound.low, p.perRound.high})
        if (std::isfinite(v)) reach = std::max(reach, std::fabs(v));
  const int labelRight = kPairsLeft + 128, left = labelRight + 8, right = kPairsRight - 8;
  const int middle = (left + right) / 2;
  // The plot runs from 476 to 602 with zero at 539, so a value equal to `reach` lands 63 pixels to
  // the right, on 602.
  auto X = [&](double v) { return middle + int(std::lround(v / reach * (right - left) / 2)); };
  // The frame leaves 128 pixels for the rows: six pairs get 21 each, while two would get 64 and
  // are held to 40.
  const int rowHeight = std::min(40, (kPairsBottom - kPairsTop - 8) / int(r.pairs.size()));
  for (int y = kPairsTop + 1; y < kPairsBottom; y += 4) Line(middle, y, middle, y + 1, kGrey);
  for (size_t i = 0; i < r.pairs.size(); ++i) {
    const PairReport& p = r.pairs[i];
    const int y = kPairsTop + 4 + int(i) * rowHeight + rowHeight / 2;
    const std::string label = Shown(r.names[size_t(p.first)]) + " - " + Shown(r.names[size_t(p.second)]);
    Text(kPairsLeft + 4, y - 7, Fitted(label, labelRight - kPairsLeft - 4));
    // An undefined difference keeps its label, so the pair is still seen to be there.
    if (!p.perRound.defined) continue;
    const Difference& d = p.perRound;
    Platform& pl = CurrentPlatform();
    if (std::isfinite(d.low)) {
      Line(X(d.low), y, X(d.high), y, kBlack);
      Line(X(d.low), y - 3, X(d.low), y + 4, kBlack);
      Line(X(d.high), y - 3, X(d.high), y + 4, kBlack);
    }
    // The mark takes a strategy's colour only when the whole interval lies on its side of zero:
    // the first's above, the second's below. An interval that holds zero, or ends that are not
    // numbers, fail both tests and leave it black.
    const Colour ink = d.low > 0 ? kInk[p.first] : d.high < 0 ? kInk[p.second] : kBlack;
    pl.SetPen(ink);
    pl.SetBrush(ink, false);
    pl.Rectangle(X(d.value) - 2, y - 2, X(d.value) + 2, y + 2);
  }
  Text(left, kPairsBottom + 3, Money(-reach));
  TextRight(right, kPairsBottom + 3, Money(reach));
}

}  // namespace

// Fills both outputs first and checks them afterwards, throwing Fault at the first rule broken.
// After a Fault the outputs may hold a refused choice and must not be run.
void LabSetUp(const LabChoice& choice, const TableSettings& table, std::vector<Contender>& contenders,
              SessionRules& rules) {
  contenders.clear();
  // An empty word is a place in the choice left unused, and is passed over.
  for (const std::string& word : choice.strategies)
    if (!word.empty()) contenders.push_back(ReadContender(word, choice.unit, table));
  if (contenders.empty()) throw Fault{"choose at least one strategy"};
  if (contenders.size() > size_t(kLabMostStrategies)) throw Fault{"the lab compares at most four strategies"};
  // Starts again from the defaults, so that nothing from an earlier choice stays and fields the
  // lab does not offer keep their default.
  rules = SessionRules{};
  rules.bankroll = choice.bankroll;
  rules.sessions = choice.sessions;
  rules.rolls = choice.rolls;
  rules.stopLoss = choice.stopLoss;
  rules.winGoal = choice.winGoal;
  // The charts by roll draw from byRoll, the money's percentiles after each roll.
  rules.percentiles = true;
  if (rules.bankroll < 1 || rules.bankroll > kMostBankroll)
    throw Fault{"the bankroll must be from $1 to $" + std::to_string(kMostBankroll)};
  // Each strategy must be able to place its smallest bet at the start of a session.
  for (const Contender& c : contenders)
    if (rules.bankroll < c.SmallestBet())
      throw Fault{"the bankroll $" + std::to_string(rules.bankroll) + " is below one unit of " + Shown(c.name) + " ($" +
                  std::to_string(c.SmallestBet()) + ")"};
  if (rules.stopLoss < 0 || rules.stopLoss > rules.bankroll)
    throw Fault{"the stop-loss must be at most the bankroll $" + std::to_string(rules.bankroll)};
  // The goal is an amount of money to reach, not an amount to win, so it must exceed the bankroll;
  // 0 means no goal.
  if (rules.winGoal != 0 && (rules.winGoal <= rules.bankroll || rules.winGoal > 1000000000))
    throw Fault{"the goal must be above the bankroll $" + std::to_string(rules.bankroll)};
  if (rules.sessions < 1 || rules.sessions > kMostSessions)
    throw Fault{"the sessions must be from 1 to " + std::to_string(kMostSessions)};
  if (rules.rolls < 1 || rules.rolls > kMostSessionRolls)
    throw Fault{"the rolls of a session must be from 1 to " + std::to_string(kMostSessionRolls)};
  // Comes after the limits on sessions and rolls, which bound the product first. The limit is
  // divided by the strategies instead of multiplying the product further; there is at least one by
  // now, so the divisor is not zero.
  if (rules.sessions * rules.rolls > kMostPercentileMoney / int64_t(contenders.size()))
    throw Fault{"sessions x rolls x strategies may be at most " + std::to_string(kMostPercentileMoney) +
                " (the money of every session after every roll is kept for the charts)"};
}

std::string Money(double dollars) {
  if (!std::isfinite(dollars)) return "-";
  // Rounding to whole cents first lets the test below see the amount as it will be shown: 19.999
  // becomes 2000 cents and reads "$20", not "$20.00". A tiny loss such as -0.001 rounds to zero
  // and shows no minus.
  const double cents = std::round(dollars * 100);
  char buffer[48];
  if (std::fmod(cents, 100) == 0)
    std::snprintf(buffer, sizeof buffer, "%s$%.0f", cents < 0 ? "-" : "", std::fabs(cents) / 100);
  else
    std::snprintf(buffer, sizeof buffer, "%s$%.2f", cents < 0 ? "-" : "", std::fabs(cents) / 100);
  return buffer;
}

std::string BetsInWords(const Contender& contender) {
  // A strategy from a Lua file is described by its file and unit, and its list of bets is not
  // looked at.
  if (!contender.strategyFile.empty())
    return "Lua strategy " + FileName(contender.strategyFile) + ", unit $" + std::to_string(contender.unit);
  std::string words;
  for (const BetOrder& order : contender.bets) {
    const BetRow& row = BetRows()[size_t(order.row)];
    if (!words.empty()) words += ", ";
    // The bet as its area on the table names it; the odds behind every number as the Odds menu does.
    const Bet* bet =
        row.number == 0 && row.offer == Offer::Odds && row.kind != KindPassLineOdds ? nullptr : BetOfItem(row.item);
    // Without an area for the bet, the name from the menu stands in.
    const std::string name = bet != nullptr ? AreaName(bet->area) : row.menuName;
    words += name + (order.fullOdds ? std::string(" at full odds") : " $" + std::to_string(order.amount));
    if (order.maxCount > 0) words += " (up to " + std::to_string(order.maxCount) + ")";
  }
  return words;
}

// LabRows fills its cells by position, so a column added or moved here must be changed in both of
// its kinds of row.
std::vector<std::string> LabColumns() {
  return {"Strategy",   "Ruin",          "Goal",         "Stop-loss",          "Rolls out",
          "Mean rolls", "Net a session", "Loss an hour", "Net per dollar bet", "Bets"};
}

std::vector<std::vector<std::string>> LabRows(const CompareReport& r, const std::vector<Contender>& contenders) {
  std::vector<std::vector<std::string>> rows;
  for (size_t c = 0; c < r.rows.size(); ++c) {
    const SessionFigures& f = r.rows[c].sessions;
    const RunReport& run = r.rows[c].run;
    char length[32];
    std::snprintf(length, sizeof length, "%.1f", f.length.value);
    // A goal or stop-loss that is not set shows "-" and not a chance of 0 %, which would read as a
    // result.
    rows.push_back({Shown(r.names[c]), ChanceWithInterval(f.chances[EndRuin]),
                    r.rules.winGoal > 0 ? ChanceWithInterval(f.chances[EndGoal]) : "-",
                    r.rules.stopLoss > 0 ? ChanceWithInterval(f.chances[EndStopLoss]) : "-",
                    ChanceWithInterval(f.chances[EndRolls]), f.sessions > 0 ? length : "-",
                    MoneyWithInterval(f.netPerRound.value, f.netPerRound.low, f.netPerRound.high),
                    MoneyWithInterval(f.lossPerHour.value, f.lossPerHour.low, f.lossPerHour.high),
                    run.perUnit.defined ? PerDollar(run.perUnit.value, run.perUnit.low, run.perUnit.high) : "-",
                    c < contenders.size() ? BetsInWords(contenders[c]) : ""});
  }
  // The pairs follow the strategies in the same ten columns, with blanks where no difference is
  // given.
  for (const PairReport& p : r.pairs) {
    auto chance = [](const Difference& d) {
      if (!d.defined) return std::string("-");
      char buffer[64];
      // A difference of two chances is given in percentage points, with its sign: 0.012 reads
      // "+1.2 pts".
      std::snprintf(buffer, sizeof buffer, "%+.1f pts (%+.1f to %+.1f)", 100 * d.value, 100 * d.low, 100 * d.high);
      return std::string(buffer);
    };
    rows.push_back({Shown(r.names[size_t(p.first)]) + " - " + Shown(r.names[size_t(p.second)]), chance(p.ruin), "", "",
                    "", "",
                    p.perRound.defined ? MoneyWithInterval(p.perRound.value, p.perRound.low, p.perRound.high) : "-", "",
                    p.perUnit.defined ? PerDollar(p.perUnit.value, p.perUnit.low, p.perUnit.high) : "-",
                    "the difference on the same dice"});
  }
  return rows;
}

// With a null or empty report only the titles, bare frames and the note are drawn. Drawing is
// turned to the dialog's picture first and must be turned back to the main window on each way out,
// the early return included.
void DrawLabCharts(const CompareReport* report, const std::string& note) {
  Platform& p = CurrentPlatform();
  p.DrawOnControl(kLabDialog, kLabPicture);
  // Paints the whole picture white, so that nothing of an earlier comparison shows through.
  p.SetPen(kWhite);
  p.SetBrush(kWhite, false);
  p.Rectangle(0, 0, kLabChartWidth - 1, kLabChartHeight - 1);
  p.SetBackColour(kWhite);
  Text(kBandsLeft, 22, "Cash plus bets by roll: 10th to 90th percentile, and the median");
  Text(kRuinLeft, kRuinTop - 18, "Chance of ruin by roll");
  Text(kPairsLeft, kPairsTop - 18, "Difference of the net a session");
  if (report == nullptr || report->rows.empty()) {
    Frame(kBandsLeft, kBandsTop, kBandsRight, kBandsBottom);
    Frame(kRuinLeft, kRuinTop, kRuinRight, kRuinBottom);
    Frame(kPairsLeft, kPairsTop, kPairsRight, kPairsBottom);
    Text(kBandsLeft + 8, kBandsTop + 8, note);
    p.DrawOnMainWindow();
    return;
  }
  // The legend: each strategy's colour and name.
  int x = kBandsLeft;
  for (size_t c = 0; c < report->rows.size(); ++c) {
    p.SetPen(kInk[c]);
    p.SetBrush(kInk[c], false);
    p.Rectangle(x, 7, x + 9, 14);
    // Each legend entry has a quarter of the chart's width, 138 pixels, which leaves 116 for the
    // name after the colour box and a gap.
    const std::string name = Fitted(Shown(report->names[c]), (kBandsRight - kBandsLeft) / 4 - 22);
    Text(x + 13, 4, name);
    x += (kBandsRight - kBandsLeft) / 4;
  }
  DrawBands(*report);
  DrawRuin(*report);
  DrawPairs(*report);
  if (!note.empty()) Text(kRuinLeft, kLabChartHeight - 14, note);
  p.DrawOnMainWindow();
}

}  // namespace sim
