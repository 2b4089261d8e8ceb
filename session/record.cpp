// The session record: fed by the settlement's hooks, it reads the table and never changes it.
#include "session/record.h"

#include <algorithm>
#include <cstdlib>

#include "display/table_reading.h"
#include "model/game_state.h"
#include "model/money.h"
#include "model/point_numbers.h"

namespace {

bool IsPointNumber(int32_t total) {
  return total == 4 || total == 5 || total == 6 || total == 8 || total == 9 || total == 10;
}

RollOutcome OutcomeOf(int32_t pointBefore, int32_t total) {
  if (pointBefore == 0) {
    if (total == 7 || total == 11) return RollOutcome::Natural;
    if (total == 2 || total == 3 || total == 12) return RollOutcome::Craps;
    return IsPointNumber(total) ? RollOutcome::PointSet : RollOutcome::NoDecision;
  }
  if (total == 7) return RollOutcome::SevenOut;
  if (total == pointBefore) return RollOutcome::PointMade;
  return RollOutcome::NoDecision;
}

void AddChartPoint(int64_t rollNumber, int64_t bankroll) {
  SessionRecord& r = sessionRecord;
  if (rollNumber % r.chartStride != 0) return;
  r.chart.push_back(bankroll);
  if (r.chart.size() < SessionRecord::kChartPoints) return;
  // Full: keep the samples at even places (rolls 0, 2s, 4s, ...), the stride doubles.
  size_t kept = 0;
  for (size_t i = 0; i < r.chart.size(); i += 2) r.chart[kept++] = r.chart[i];
  r.chart.resize(kept);
  r.chartStride *= 2;
}

// The point number (0 to 5 for 4 to 10) whose don't bet is betSlots[slot], or -1.
int DontNumberOf(int slot) {
  if (slot < 0 || slot >= int(std::size(betSlots))) return -1;
  for (int i = 0; i < kPointNumbers; ++i)
    if (betSlots[slot].slot == pointNumbers[i].dontCome) return i;
  return -1;
}

void Book(const std::string& name, int32_t stake, int64_t net) {
  SessionRecord& r = sessionRecord;
  BetDecided d;
  d.kind = BetKindIndex(name);
  d.stake = stake;
  d.net = net;
  r.pending.push_back(d);
  BetKindTotals& totals = r.betKinds[d.kind];
  ++totals.decisions;
  if (net > 0) totals.won += net;
  if (net < 0) totals.lost -= net;
}

// What the don't slots hold now, and of the point's, the Don't Pass bet that travelled there on a
// come-out that set the point (it is what the slot gained beyond what stood there before the roll).
void KeepDontBets(int8_t pointBefore) {
  SessionRecord& r = sessionRecord;
  for (int i = 0; i < kPointNumbers; ++i) {
    const int32_t now = game.*pointNumbers[i].dontCome;
    if (pointBefore == 0 && game.point == pointNumbers[i].number) r.dontPassOn[i] = std::max(0, now - r.dontBefore[i]);
    r.dontBefore[i] = now;
    r.dontPassOn[i] = std::clamp(r.dontPassOn[i], 0, now);
  }
}

}  // namespace

int64_t Bankroll() {
  int64_t sum = game.cash;
  for (const BetSlot& s : betSlots) sum += game.*s.slot;
  return sum;
}

std::string TableBetName(const std::string& decided) {
  for (const PointNumber& n : pointNumbers)
    if (decided == n.name) return "Place " + decided;
  if (decided == "Passline Odds") return "Pass Line Odds";
  return decided;
}

uint8_t BetKindIndex(const std::string& decided) {
  const std::string name = TableBetName(decided);
  std::vector<BetKindTotals>& kinds = sessionRecord.betKinds;
  for (size_t i = 0; i < kinds.size(); ++i)
    if (kinds[i].name == name) return uint8_t(i);
  // More kinds than a byte holds cannot come from the table's settlers; the last one gathers them.
  if (kinds.size() >= 255) return 254;
  kinds.push_back(BetKindTotals{name, 0, 0, 0});
  return uint8_t(kinds.size() - 1);
}

void StartSessionRecord() {
  SessionRecord& r = sessionRecord;
  std::vector<BetKindTotals> kinds = std::move(r.betKinds);
  r = SessionRecord{};
  // The kinds keep their places (so names seen before stay cheap) but start again from nothing.
  for (BetKindTotals& k : kinds) k.decisions = k.won = k.lost = 0;
  r.betKinds = std::move(kinds);
  r.startingBankroll = Bankroll();
  r.chart.push_back(r.startingBankroll);
  r.pointBefore = game.point;
  KeepDontBets(r.pointBefore);
}

void RecordBetDecided(const std::string& name, int slot, int32_t stake, int64_t net) {
  SessionRecord& r = sessionRecord;
  const int i = DontNumberOf(slot);
  if (i >= 0) {
    r.dontBefore[i] = 0;  // decided: what stood there is gone
    const int32_t dontPass = std::min(r.dontPassOn[i], stake);
    r.dontPassOn[i] = 0;
    if (dontPass > 0) {
      // A flat don't bet wins or loses even money, so the net parts as the stake does.
      const int64_t passNet = net * dontPass / stake;
      Book("Don't Pass", dontPass, passNet);
      if (stake > dontPass) Book(name, stake - dontPass, net - passNet);
      return;
    }
  }
  Book(name, stake, net);
}

void RecordRollSettled() {
  SessionRecord& r = sessionRecord;
  RollRecord roll;
  roll.number = ++r.rolls;
  roll.die1 = uint8_t(game.die1 + 1);
  roll.die2 = uint8_t(game.die2 + 1);
  roll.total = uint8_t(game.diceTotal);
  roll.pointBefore = r.pointBefore;
  roll.pointAfter = game.point;
  roll.outcome = OutcomeOf(roll.pointBefore, roll.total);
  roll.allBetsOff = game.allBetsOff == 1;
  for (const BetDecided& d : r.pending) {
    if (d.net > 0) roll.won += d.net;
    if (d.net < 0) roll.lost -= d.net;
  }
  roll.bets = std::move(r.pending);
  r.pending.clear();
  roll.bankroll = Bankroll();

  r.won += roll.won;
  r.lost += roll.lost;
  ++r.faces1[roll.die1 - 1];
  ++r.faces2[roll.die2 - 1];
  ++r.totals[roll.total - 2];
  r.longestHand = std::max(r.longestHand, ++r.handRolls);
  if (roll.outcome == RollOutcome::SevenOut) r.handRolls = 0;
  switch (roll.outcome) {
    case RollOutcome::Natural:
      ++r.naturals;
      break;
    case RollOutcome::Craps:
      ++r.craps;
      break;
    case RollOutcome::PointSet:
      ++r.pointsSet;
      break;
    case RollOutcome::PointMade:
      ++r.pointsMade;
      break;
    case RollOutcome::SevenOut:
      ++r.sevenOuts;
      break;
    case RollOutcome::NoDecision:
      break;
  }
  AddChartPoint(roll.number, roll.bankroll);
  KeepDontBets(roll.pointBefore);
  r.pointBefore = roll.pointAfter;
  r.recent.push_back(std::move(roll));
  if (r.recent.size() > SessionRecord::kDetailRolls) r.recent.pop_front();
}

std::string OutcomeText(const RollRecord& roll) {
  const std::string total = std::to_string(roll.total);
  switch (roll.outcome) {
    case RollOutcome::Natural:
      return "Natural " + total;
    case RollOutcome::Craps:
      return "Craps " + total;
    case RollOutcome::PointSet:
      return "Point " + total + " set";
    case RollOutcome::PointMade:
      return "Point " + total + " made";
    case RollOutcome::SevenOut:
      return "Seven out";
    case RollOutcome::NoDecision:
      break;
  }
  return "Rolled " + total;
}

std::vector<std::string> DecisionTexts(const RollRecord& roll) {
  std::vector<std::string> texts;
  for (const BetDecided& d : roll.bets) {
    const std::string& name = sessionRecord.betKinds[d.kind].name;
    texts.push_back(name +
                    (d.net > 0   ? " won "
                     : d.net < 0 ? " lost "
                                 : " back ") +
                    Dollars(std::llabs(d.net == 0 ? d.stake : d.net)));
  }
  return texts;
}

std::string RolledText(const RollRecord& roll) {
  return "Rolled " + std::to_string(roll.die1) + " and " + std::to_string(roll.die2) + ", " + NumberWord(roll.total);
}

std::string RollLine(const RollRecord& roll) {
  return RollSummary(roll, std::string::npos);
}

std::string RollSummary(const RollRecord& roll, size_t width) {
  const std::vector<std::string> decisions = DecisionTexts(roll);
  if (decisions.empty()) {
    // Nothing was decided: why (all bets are off), or what was rolled and what it did to the line.
    if (roll.allBetsOff) return "All bets are off";
    const std::string rolled = RolledText(roll);
    return roll.outcome == RollOutcome::NoDecision ? rolled : rolled + ": " + OutcomeText(roll);
  }
  const std::string head = OutcomeText(roll) + ": ";
  // As many decisions as fit, in the order the roll decided them, and how many more there were.
  for (size_t shown = decisions.size(); shown > 0; --shown) {
    std::string line = head;
    for (size_t i = 0; i < shown; ++i) line += (i > 0 ? ", " : "") + decisions[i];
    if (shown < decisions.size()) line += " and " + std::to_string(decisions.size() - shown) + " more";
    if (line.size() <= width) return line;
  }
  const std::string line = head + std::to_string(decisions.size()) + " bets decided";
  return line.size() <= width ? line : line.substr(0, width);
}
