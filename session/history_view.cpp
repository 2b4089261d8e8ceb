// The History window and the table's summary line, drawn through the platform as the results chart is.
#include "session/history_view.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "betting/betting.h"
#include "display/display.h"
#include "model/game_state.h"
#include "session/record.h"
#include "session/session.h"

namespace {

constexpr int kWidth = 600, kHeight = 440;  // the client area
constexpr Colour kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);
constexpr Colour kGain = RGB(0, 128, 0), kLoss = RGB(192, 0, 0), kGrey = RGB(160, 160, 160);
constexpr Colour kLine = RGB(0, 0, 192);

// the chart's frame
constexpr int kChartLeft = 300, kChartRight = 590, kChartTop = 60, kChartBottom = 240;

}  // namespace

namespace {

void Text(int x, int y, const std::string& text, Colour colour = kBlack) {
  Platform& p = CurrentPlatform();
  p.SetTextColour(colour);
  p.TextOut(x, y, text);
}

// Text that ends at x.
void TextRight(int x, int y, const std::string& text, Colour colour = kBlack) {
  Text(x - CurrentPlatform().TextWidth(text), y, text, colour);
}

// The bets in their places on the table: the don't-come row, the numbers, the Come box, the bar, Big Six
// and Big Eight, the Field, the pass line and its odds, then the proposition panel from the top.
// The rows of the table's rules, whose names the decisions go by (as the table names them: TableBetName).
constexpr RuleRow kTableOrder[] = {
    kRowDontCome, kRowDontOdds,     kRowCome,    kRowComeOdds, kRowPlace4, kRowPlace5,   kRowPlace6,
    kRowPlace8,   kRowPlace9,       kRowPlace10, kRowDontPass, kRowBigSix, kRowBigEight, kRowField,
    kRowPassLine, kRowPassLineOdds, kRowSeven,   kRowAnyCraps, kRowHard6,  kRowHard10,   kRowHard8,
    kRowHard4,    kRowTwo,          kRowTwelve,  kRowThree,    kRowEleven, kRowHorn,     kRowCAndE};

size_t TablePlace(const std::string& name) {
  const auto* at = std::find_if(std::begin(kTableOrder), std::end(kTableOrder),
                                [&name](RuleRow row) { return name == TableBetName(Rules()[row].name); });
  return size_t(at - std::begin(kTableOrder));
}

// The text cut to reach at most `room` pixels, a cut marked with a dot.
std::string Fitted(std::string text, int room) {
  Platform& p = CurrentPlatform();
  // Text that fits comes back without a dot. The loop below stops at one character, so with very
  // little room the result can still be wider than asked.
  if (p.TextWidth(text) <= room) return text;
  while (text.size() > 1 && p.TextWidth(text + ".") > room) text.pop_back();
  return text + ".";
}

Colour NetColour(long long net) {
  return net > 0 ? kGain : net < 0 ? kLoss : kBlack;
}

// A die 14 pixels square with its pips as 2 x 2 squares on a 3 x 3 grid.
void SmallDie(int x, int y, int face) {
  Platform& p = CurrentPlatform();
  p.SetPen(kBlack);
  p.SetBrush(kWhite, false);
  p.Rectangle(x, y, x + 13, y + 13);
  p.SetBrush(kBlack, false);
  // Columns and rows run from 0 to 2 and start at offsets 3, 6 and 9. With pips two pixels wide,
  // that leaves three pixels to the die's edge on either side.
  auto pip = [&](int column, int row) {
    const int px = x + 3 + 3 * column, py = y + 3 + 3 * row;
    p.Rectangle(px, py, px + 1, py + 1);
  };
  // The faces are built up in layers: 5 is the centre pip plus both diagonal pairs, while 6 is the
  // four corners plus the middle pip of the left and right columns.
  if (face % 2 == 1) pip(1, 1);
  if (face >= 2) pip(0, 0), pip(2, 2);
  if (face >= 4) pip(2, 0), pip(0, 2);
  if (face == 6) pip(0, 1), pip(2, 1);
}

void DrawTotals() {
  const SessionRecord& r = sessionRecord;
  const std::string head = "Rolls " + std::to_string(r.rolls) + "    Won $" + std::to_string(r.won) + "    Lost $" +
                           std::to_string(r.lost) + "    Net ";
  Text(8, 4, head);
  const long long net = r.won - r.lost;
  // The net is drawn separately because it has its own colour; it starts where the measured width
  // of the heading ends.
  Text(8 + CurrentPlatform().TextWidth(head), 4, SignedDollars(net), NetColour(net));
  Text(8, 20,
       "Points set " + std::to_string(r.pointsSet) + ", made " + std::to_string(r.pointsMade) + ", seven outs " +
           std::to_string(r.sevenOuts) + "    Naturals " + std::to_string(r.naturals) + "    Craps " +
           std::to_string(r.craps));
}

void DrawRecentRolls() {
  const SessionRecord& r = sessionRecord;
  Text(8, 42, "Last rolls");
  int y = 60;
  int shown = 0;
  // The newest roll stands at the back of the list, so walking it in reverse puts that one on top.
  for (auto it = r.recent.rbegin(); it != r.recent.rend() && shown < kHistoryRows; ++it, ++shown, y += 18) {
    SmallDie(8, y, it->die1);
    SmallDie(25, y, it->die2);
    Text(46, y, std::to_string(it->total));
    Text(64, y, OutcomeText(*it));
    // A roll without bets shows no figure at all, which sets it apart from a roll whose bets came
    // out even and shows "$0".
    if (!it->bets.empty()) {
      const long long net = it->won - it->lost;
      TextRight(236, y, SignedDollars(net), NetColour(net));
    }
  }
  if (r.recent.empty()) Text(8, 60, "No rolls yet");
}

void DrawChart() {
  const SessionRecord& r = sessionRecord;
  Platform& p = CurrentPlatform();
  // The samples, and the bankroll now when the last roll falls between two of them.
  std::vector<std::pair<long long, long long>> points;  // (roll, bankroll)
  // Sample i belongs to roll i * chartStride: with a stride of 4, sample 3 is placed at roll 12.
  for (size_t i = 0; i < r.chart.size(); ++i) points.emplace_back((long long)i * r.chartStride, r.chart[i]);
  const long long now = r.recent.empty() ? r.startingBankroll : r.recent.back().bankroll;
  // With a stride of 4 and five samples the line would end at roll 16; at roll 18 the point (18,
  // now) is added. This also keeps the list from being empty, which the front() calls below rely
  // on.
  if (points.empty() || points.back().first != r.rolls) points.emplace_back(r.rolls, now);
  long long low = points.front().second, high = low;
  for (const auto& pt : points) low = std::min(low, pt.second), high = std::max(high, pt.second);
  // A flat bankroll is widened by 10 either way, so that Y does not divide by zero and the line
  // runs through the middle.
  if (high == low) low -= 10, high += 10;
  // At least 1, so that X does not divide by zero before the first roll.
  const long long lastRoll = std::max<long long>(1, r.rolls);
  auto X = [&](long long roll) { return kChartLeft + int((roll * (kChartRight - kChartLeft)) / lastRoll); };
  // Screen y grows downwards, so the value is subtracted from the bottom: with low 90 and high
  // 110, a value of 100 gives 240 - 10 * 180 / 20 = 150.
  auto Y = [&](long long value) {
    return kChartBottom - int(((value - low) * (kChartBottom - kChartTop)) / (high - low));
  };

  Text(kChartLeft, 42, "Cash plus bets");
  p.SetPen(kBlack);
  p.SetBrush(kWhite, true);
  p.Rectangle(kChartLeft, kChartTop, kChartRight, kChartBottom);
  // the axes' figures: the highest and lowest bankroll, the first and the last roll
  TextRight(kChartLeft - 4, kChartTop, "$" + std::to_string(high));
  TextRight(kChartLeft - 4, kChartBottom - 8, "$" + std::to_string(low));
  Text(kChartLeft, kChartBottom + 4, "0");
  TextRight(kChartRight, kChartBottom + 4, std::to_string(r.rolls));
  Text((kChartLeft + kChartRight) / 2 - 12, kChartBottom + 4, "Roll");
  // where the game started
  if (r.startingBankroll > low && r.startingBankroll < high) {
    p.SetPen(kGrey);
    // One pixel in from each side, so that the grey line does not paint over the black frame.
    p.MoveTo(kChartLeft + 1, Y(r.startingBankroll));
    p.LineTo(kChartRight - 1, Y(r.startingBankroll));
  }
  p.SetPen(kLine);
  p.MoveTo(X(points.front().first), Y(points.front().second));
  for (const auto& pt : points) p.LineTo(X(pt.first), Y(pt.second));
}

void DrawNetByBet() {
  const SessionRecord& r = sessionRecord;
  Text(kChartLeft, 270, "Net by bet");
  std::vector<const BetKindTotals*> kinds;
  // A kind of bet with no decision yet is left out. The list points into the session record, so it
  // must not outlive this drawing or a change of betKinds.
  for (const BetKindTotals& k : r.betKinds)
    if (k.decisions > 0) kinds.push_back(&k);
  // In the bets' places on the table, so that a row stays where it is from roll to roll.
  std::stable_sort(kinds.begin(), kinds.end(), [](const BetKindTotals* a, const BetKindTotals* b) {
    return TablePlace(a->name) < TablePlace(b->name);
  });
  // Two columns of the chart's width, each name cut short of its column's figure.
  constexpr int kPerColumn = 8, kColumns = 2, kGap = 10;
  // (590 - 300 - 10) / 2 = 140 pixels.
  constexpr int kColumnWidth = (kChartRight - kChartLeft - kGap) / kColumns;
  const size_t rows = size_t(kPerColumn * kColumns);
  for (size_t i = 0; i < kinds.size() && i < rows; ++i) {
    // The first column fills from top to bottom before the second begins: entry 9 lands at x = 300
    // + 150 = 450, y = 288 + 18 = 306.
    const int x = kChartLeft + int(i / kPerColumn) * (kColumnWidth + kGap), y = 288 + int(i % kPerColumn) * 18;
    const int right = x + kColumnWidth;
    // When there are more kinds than places, the last place counts the rest, itself included: with
    // 20 kinds, 15 are listed and the 16th place says "and 5 more". Exactly 16 kinds are all
    // listed.
    if (i + 1 == rows && kinds.size() > rows) {
      Text(x, y, Fitted("and " + std::to_string(kinds.size() - rows + 1) + " more", kColumnWidth));
      break;
    }
    const long long net = kinds[i]->won - kinds[i]->lost;
    const std::string figure = SignedDollars(net);
    // One average character's width is kept free between the name and its figure.
    const int room = kColumnWidth - CurrentPlatform().TextWidth(figure) - CurrentPlatform().AverageCharWidth();
    Text(x, y, Fitted(kinds[i]->name, room));
    TextRight(right, y, figure, NetColour(net));
  }
  if (kinds.empty()) Text(kChartLeft, 288, "No bets decided yet");
}

}  // namespace

// The sign stands before the dollar sign, as in "+$25" or "-$25"; zero has none.
std::string SignedDollars(long long amount) {
  if (amount == 0) return "$0";
  return std::string(amount > 0 ? "+" : "-") + "$" + std::to_string(std::llabs(amount));
}

std::vector<std::string> HistoryLines() {
  const SessionRecord& r = sessionRecord;
  std::vector<std::string> lines;
  const long long net = r.won - r.lost;
  lines.push_back("Rolls " + std::to_string(r.rolls) + ", won $" + std::to_string(r.won) + ", lost $" +
                  std::to_string(r.lost) + ", net " + SignedDollars(net));
  lines.push_back("Points set " + std::to_string(r.pointsSet) + ", made " + std::to_string(r.pointsMade) +
                  ", seven outs " + std::to_string(r.sevenOuts) + ", naturals " + std::to_string(r.naturals) +
                  ", craps " + std::to_string(r.craps));
  const int64_t now = r.recent.empty() ? r.startingBankroll : r.recent.back().bankroll;
  int64_t low = std::min(r.startingBankroll, now), high = std::max(r.startingBankroll, now);
  for (int64_t sample : r.chart) low = std::min(low, sample), high = std::max(high, sample);
  for (const RollRecord& roll : r.recent) low = std::min(low, roll.bankroll), high = std::max(high, roll.bankroll);
  lines.push_back("Cash plus bets went from $" + std::to_string(r.startingBankroll) + " to $" + std::to_string(now) +
                  " over " + std::to_string(r.rolls) + (r.rolls == 1 ? " roll" : " rolls") + ", lowest $" +
                  std::to_string(low) + ", highest $" + std::to_string(high));
  for (auto it = r.recent.rbegin(); it != r.recent.rend(); ++it)
    lines.push_back("Roll " + std::to_string(it->number) + ": " + RollLine(*it));
  if (r.recent.empty()) lines.push_back("No rolls yet");
  for (const BetKindTotals& k : r.betKinds)
    if (k.decisions > 0)
      lines.push_back(k.name + ": net " + SignedDollars(k.won - k.lost) + " over " + std::to_string(k.decisions) +
                      (k.decisions == 1 ? " decision" : " decisions"));
  return lines;
}

// A null opener makes OpenHistoryWindow build the window from the platform's own dialog calls.
void SetHistoryWindowOpener(HistoryWindowOpener opener) {
  CurrentSession().historyWindowOpener = opener;
}

void OpenHistoryWindow() {
  Session& session = CurrentSession();
  if (session.historyWindowOpener != nullptr) {
    session.historyWindowOpener(kWidth, kHeight);
  } else {
    Platform& p = CurrentPlatform();
    p.OpenDialog(kHistoryDialog, 650, 0, kWidth, kHeight + 20, "ZANDEK! History");
    p.AddControl(kHistoryDialog, kHistoryPicture, ControlPictureArea, "", 0, 0, kWidth, kHeight);
    p.ShowDialog(kHistoryDialog);
  }
  // The flag must be set before the first drawing, since DrawHistoryWindow returns at once while
  // it is false.
  session.historyOpen = true;
  DrawHistoryWindow();
}

// Only the flag changes here; from then on DrawHistoryWindow does nothing until the window is
// opened again.
void HistoryWindowClosed() {
  CurrentSession().historyOpen = false;
}

bool HistoryWindowOpen() {
  return CurrentSession().historyOpen;
}

void DrawHistoryWindow() {
  if (!CurrentSession().historyOpen) return;
  Platform& p = CurrentPlatform();
  // Drawing is redirected to the picture until DrawOnMainWindow at the end; an early return in
  // between would leave later table drawing going to the picture. The white rectangle wipes the
  // previous contents first.
  p.DrawOnControl(kHistoryDialog, kHistoryPicture);
  p.SetPen(kWhite);
  p.SetBrush(kWhite, false);
  p.Rectangle(0, 0, kWidth - 1, kHeight - 1);
  p.SetBackColour(kWhite);
  DrawTotals();
  DrawRecentRolls();
  DrawChart();
  DrawNetByBet();
  p.DrawOnMainWindow();
}

void DrawRollSummary() {
  if (!CurrentTable().Seen()) return;
  DrawTableLine(TableLine().substr(0, kBetNoteWidth));
}

void DrawTableLine(const std::string& text) {
  Platform& p = CurrentPlatform();
  p.DrawOnMainWindow();
  const Colour rail = NearestPaletteColour(game.railRed, game.railGreen, game.railBlue);
  // The whole line cleared first: a text drawn where a longer one stood leaves none of the longer behind
  // (blanks are narrower than letters), and a text too long for the line is cut at its end.
  p.SetPen(rail);
  p.SetBrush(rail, false);
  p.Rectangle(kSummaryX, kSummaryY, kSummaryRight, kSummaryY + p.LineHeight() - 1);
  p.SetTextColour(kBlack);
  p.SetBackColour(rail);
  if (!text.empty()) p.TextOut(kSummaryX, kSummaryY, Fitted(text, kSummaryRight + 1 - kSummaryX));
}

std::string TableLine() {
  const Session& session = CurrentSession();
  if (!session.playingLine.empty()) return session.playingLine;
  if (!session.betNote.empty()) return session.betNote;
  if (!sessionRecord.recent.empty()) return RollSummary(sessionRecord.recent.back(), kBetNoteWidth);
  return "";
}

// With draw false the line is only stored, and appears at the next drawing of the summary. An
// unchanged line returns early, so it is not drawn then even if draw is true.
void ShowPlayingLine(const std::string& line, bool draw) {
  std::string& playingLine = CurrentSession().playingLine;
  if (line == playingLine) return;
  playingLine = line;
  if (draw) DrawRollSummary();
}

void ShowBetNote(const std::string& note) {
  std::string& betNote = CurrentSession().betNote;
  if (note == betNote) return;
  betNote = note;
  DrawRollSummary();
}

// Nothing is redrawn, so a note already on the table stays visible until the line is next drawn.
void ForgetBetNote() {
  CurrentSession().betNote.clear();
}

void ShowSettledRoll() {
  // The note is cleared even when nobody is looking, so that the later repaint does not bring back
  // a note from before the roll. The roll must already be in the session record, because the
  // summary reads its last entry.
  CurrentSession().betNote.clear();
  if (!CurrentTable().Seen()) return;  // drawn when somebody looks again (a repaint of the table)
  DrawRollSummary();
  DrawHistoryWindow();
}
