// Session statistics: scripts replayed unseen on a table of their own, and the chi-square tests of the dice.
#include "session/statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <istream>
#include <limits>

#include "model/game_state.h"
#include "model/money.h"
#include "runner/headless_game.h"
#include "session/checkpoint.h"
#include "session/play_time.h"
#include "session/record.h"
#include "session/script_reader.h"

namespace {

// What one script did, before it is added to the sums.
struct Counted {
  SessionStatistics stats;  // of this script alone
  int8_t pointBefore = 0;   // the point as the roll being settled found it
  int64_t handRolls = 0;    // the rolls of the shooter at the table
  PlayTime played;          // from the script's stamps
  // What the games before the one in play added up to, and the time played when it began: a checkpoint
  // says all of the game in play so far.
  SessionStatistics beforeGame;
  int64_t playedBeforeGame = 0;
};

// Adds to the entry of that name, or appends a new one, so the bets stay in the order they were
// first settled, and StatisticsText lists them so.
void AddNet(std::vector<std::pair<std::string, int64_t>>& nets, const std::string& name, int64_t net) {
  for (auto& [kind, sum] : nets)
    if (kind == name) {
      sum += net;
      return;
    }
  nets.emplace_back(name, net);
}

// Calling it twice does no harm: the second time the hand has 0 rolls, which cannot raise the
// longest.
void EndHand(Counted& c) {
  c.stats.longestHand = std::max(c.stats.longestHand, c.handRolls);
  c.handRolls = 0;
}

void OnRollSettled(Counted& c) {
  SessionStatistics& s = c.stats;
  ++s.rolls;
  // The totals 2 to 12 sit at 0 to 10, while the dice are held as 0 to 5 and index their arrays
  // directly.
  ++s.totals[size_t(game.diceTotal - 2)];
  ++s.die1[game.die1];
  ++s.die2[game.die2];
  ++c.handRolls;
  if (c.pointBefore > 0 && game.diceTotal == c.pointBefore) ++s.pointsMade;
  // A 7 with no point on is neither a point lost nor the end of the hand; the shooter's rolls go
  // on counting.
  if (c.pointBefore > 0 && game.diceTotal == 7) {
    ++s.pointsLost;
    EndHand(c);  // the seven-out ends the shooter's hand
  }
  // Must come last: the tests above need the point from before this roll, and this one serves the
  // next.
  c.pointBefore = game.point;
}

// One script played on the one headless table runner, as zandek-sim replay plays it; a checkpoint says all of
// the game in play so far.
class ScriptGame : public HeadlessGame {
 public:
  ScriptGame(const TableSettings& start, Counted& counted) : HeadlessGame(start, 1), counted_(counted) {
    keepWinners = false;  // the settlers tell what they decide
    TableListeners& l = CurrentTable().listeners;
    l.betDecided.push_back({this, [this](const BetDecision& d) {
                              counted_.stats.net += d.net;
                              AddNet(counted_.stats.netByBet, TableBetName(d.name), d.net);
                            }});
    l.rollSettled.push_back({this, [this] { OnRollSettled(counted_); }});
    l.tableEvent.push_back({this, [this](TableEvent event, int32_t, int32_t) {
                              if (event != TableEvent::NewGame) return;
                              EndHand(counted_);  // a new game is a new shooter
                              counted_.pointBefore = 0;
                              counted_.beforeGame = counted_.stats;
                              counted_.playedBeforeGame = counted_.played.Seconds();
                            }});
  }

  // The game in play so far as the checkpoint counts it, after the games before it.
  void Checkpoint(const TableCheckpoint& c) override {
    PutCheckpoint(c);
    Counted& n = counted_;
    SessionStatistics& s = n.stats;
    s = n.beforeGame;
    s.rolls += c.rolls;
    s.net += c.won - c.lost;
    for (const TableCheckpoint::Kind& k : c.kinds)
      if (k.decisions > 0) AddNet(s.netByBet, k.name, k.won - k.lost);
    for (size_t i = 0; i < s.totals.size(); ++i) s.totals[i] += c.totals[i];
    for (size_t i = 0; i < 6; ++i) {
      s.die1[i] += c.faces1[i];
      s.die2[i] += c.faces2[i];
    }
    s.pointsMade += c.made;
    s.pointsLost += c.sevenOuts;
    s.longestHand = std::max(s.longestHand, c.longestHand);
    n.handRolls = c.handRolls;
    n.pointBefore = int8_t(c.point);
    if (n.played.Seconds() - n.playedBeforeGame < c.played) n.played.Continue(n.playedBeforeGame + c.played);
  }

 private:
  Counted& counted_;
};

bool PlayScript(std::istream& in, Counted& counted, std::string& error,
                const std::shared_ptr<const TableRules>& rules) {
  // The default settings the replay language starts from, on the given rules, and "menu 11" throwing the
  // dice of zandek-sim replay's default seed.
  TableSettings start;
  start.rules = rules;
  ScriptGame player(start, counted);
  // The session's one script reader, with its limits and words.
  ScriptLineReader reader(in);
  std::string raw, fault;
  PlayTime& played = counted.played;
  for (;;) {
    const ScriptLineReader::Result read = reader.Next(raw, fault);
    if (read == ScriptLineReader::End) break;
    int64_t when = 0;
    bool started = false;
    if (read == ScriptLineReader::Line && ReadTimeStamp(raw, when, started)) played.Stamp(when, started);
    if (read == ScriptLineReader::Line && IsScriptLineSkipped(raw)) continue;
    Command command;
    if (read == ScriptLineReader::Fault || !ParseScriptLine(TrimScriptLine(raw), command, fault)) {
      error = "line " + std::to_string(reader.LineNumber()) + ": " + fault;
      return false;
    }
    ExecuteCommand(command, player);
  }
  EndHand(counted);  // the shooter still rolling when the session ended
  counted.stats.secondsPlayed = played.Seconds();
  return true;
}

// Only a gain gets a plus; zero and losses are left as Dollars writes them.
std::string SignedDollars(int64_t amount) {
  return amount > 0 ? "+" + Dollars(amount) : Dollars(amount);
}

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// A p-value as a person reads it: three figures, and very small ones as "below 0.001".
std::string PText(double p) {
  return p < 0.001 ? "below 0.001" : Fixed(p, 3);
}

// Tests counts against the chances of their cells, which must add up to 1. The total is fixed by
// the rolls, so N cells leave N - 1 degrees of freedom: 10 for the totals, 5 for a die.
template <size_t N>
DiceTest TestCounts(const std::array<int64_t, N>& counts, const std::array<double, N>& chances) {
  int64_t rolls = 0;
  for (int64_t c : counts) rolls += c;
  std::array<double, N> expected{};
  bool enough = rolls > 0;
  for (size_t i = 0; i < N; ++i) {
    expected[i] = double(rolls) * chances[i];
    // The chi-square distribution is a fair approximation only if each cell expects about 5 or
    // more. The totals 2 and 12, at 1/36, need 180 rolls for that; the faces of a die need 30.
    enough = enough && expected[i] >= 5;
  }
  DiceTest t;
  t.degrees = int(N) - 1;
  // With no rolls every expected count is 0 and the sum would divide by zero. Taken as 0 it gives
  // p = 1, and the verdict is that there are too few rolls.
  t.chiSquare = rolls > 0 ? ChiSquare(counts.data(), expected.data(), int(N)) : 0;
  t.p = ChiSquarePValue(t.chiSquare, t.degrees);
  t.enoughRolls = enough;
  t.verdict = DiceVerdict(t.p, enough);
  return t;
}

// The lower regularised gamma P(a, x) by its series, for x < a + 1.
double LowerGammaSeries(double a, double x) {
  // The terms are 1/a, x/(a(a+1)) and so on, each made from the one before by the factor x/(a+n).
  double term = 1 / a, sum = term;
  for (int n = 1; n < 1000; ++n) {
    term *= x / (a + n);
    sum += term;
    if (std::fabs(term) < std::fabs(sum) * 1e-16) break;
  }
  // The factor x^a e^-x / Gamma(a) is put together from logarithms so that its parts do not
  // overflow. It needs x above 0, which RegularisedUpperGamma sees to.
  return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// The upper regularised gamma Q(a, x) by its continued fraction (modified Lentz), for x >= a + 1.
double UpperGammaFraction(double a, double x) {
  constexpr double kTiny = 1e-300;
  double b = x + 1 - a, c = 1 / kTiny, d = 1 / b, h = d;
  for (int i = 1; i < 1000; ++i) {
    const double an = -i * (i - a);
    b += 2;
    d = an * d + b;
    // A denominator of zero is replaced by a tiny number, so the recurrence can go on without
    // dividing by zero.
    if (std::fabs(d) < kTiny) d = kTiny;
    c = b + an / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1 / d;
    const double step = d * c;
    h *= step;
    // Doubles next to 1 are further off than 1e-16, so this stops once the step is exactly 1;
    // otherwise the loop's limit ends it.
    if (std::fabs(step - 1) < 1e-16) break;
  }
  return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

}  // namespace

bool CountSessionScript(std::istream& script, const std::string& name, SessionStatistics& stats, std::string& error,
                        const std::shared_ptr<const TableRules>& rules) {
  Counted counted;
  if (!PlayScript(script, counted, error, rules)) return false;
  const SessionStatistics& one = counted.stats;
  if (stats.sessions == 0 || one.net > stats.bestNet) {
    stats.bestNet = one.net;
    stats.bestName = name;
  }
  if (stats.sessions == 0 || one.net < stats.worstNet) {
    stats.worstNet = one.net;
    stats.worstName = name;
  }
  ++stats.sessions;
  stats.sessionNets.emplace_back(name, one.net);
  stats.rolls += one.rolls;
  stats.secondsPlayed += one.secondsPlayed;
  stats.net += one.net;
  stats.longestHand = std::max(stats.longestHand, one.longestHand);
  stats.pointsMade += one.pointsMade;
  stats.pointsLost += one.pointsLost;
  for (const auto& [kind, net] : one.netByBet) AddNet(stats.netByBet, kind, net);
  for (size_t i = 0; i < stats.totals.size(); ++i) stats.totals[i] += one.totals[i];
  for (size_t i = 0; i < 6; ++i) {
    stats.die1[i] += one.die1[i];
    stats.die2[i] += one.die2[i];
  }
  return true;
}

// A total can fall in 6 - |total - 7| of the 36 ways: 1 for a 2, 6 for a 7, 1 for a 12. Over 36
// rolls those are the expected counts.
std::array<double, 11> ExpectedTotals(int64_t rolls) {
  std::array<double, 11> expected{};
  for (int total = 2; total <= 12; ++total)
    expected[size_t(total - 2)] = double(rolls) * (6 - std::abs(total - 7)) / 36;
  return expected;
}

DiceTest TestTotals(const std::array<int64_t, 11>& totals) {
  // The counts expected of a single roll are the chances themselves.
  return TestCounts(totals, ExpectedTotals(1));
}

DiceTest TestFaces(const std::array<int64_t, 6>& faces) {
  std::array<double, 6> chances;
  chances.fill(1.0 / 6);
  return TestCounts(faces, chances);
}

// No expected count may be 0. For 60 rolls of a die with counts 15, 5, 10, 10, 10, 10 each face
// expects 10, and the sum is 25/10 + 25/10 = 5.
double ChiSquare(const int64_t* observed, const double* expected, int cells) {
  double sum = 0;
  for (int i = 0; i < cells; ++i) {
    const double gap = double(observed[i]) - expected[i];
    sum += gap * gap / expected[i];
  }
  return sum;
}

// The chance that fair dice give a chi-square of x or more. A value of 5 on 5 degrees asks for
// Q(2.5, 2.5), about 0.416.
double ChiSquarePValue(double x, int degrees) {
  return RegularisedUpperGamma(degrees / 2.0, x / 2);
}

double RegularisedUpperGamma(double a, double x) {
  // Written as negations so that a NaN, which fails every comparison, is caught too.
  if (!(a > 0) || !(x >= 0)) return std::numeric_limits<double>::quiet_NaN();
  // Answered here because the series would take the logarithm of 0.
  if (x == 0) return 1;
  if (std::isinf(x)) return 0;
  // Each method converges quickly on its own side of a + 1. The series gives the lower part, hence
  // the 1 minus; the clamp takes off rounding errors beyond 0 or 1.
  if (x < a + 1) return std::clamp(1 - LowerGammaSeries(a, x), 0.0, 1.0);
  return std::clamp(UpperGammaFraction(a, x), 0.0, 1.0);
}

std::string DiceVerdict(double p, bool enoughRolls) {
  if (!enoughRolls) return "too few rolls to judge the dice";
  // The bounds run downwards, and each line relies on those above having returned: 0.03 passes the
  // first and stops at "a weak sign".
  if (p >= 0.05) return "no sign of unfair dice";
  if (p >= 0.01) return "a weak sign of unfair dice";
  if (p >= 0.001) return "a sign of unfair dice";
  return "the dice look unfair";
}

namespace {

// "11 min", "2 h 5 min", to the nearest minute.
std::string PlayedTime(int64_t seconds) {
  const int64_t minutes = (std::max<int64_t>(seconds, 0) + 30) / 60;
  if (minutes < 60) return std::to_string(minutes) + " min";
  return std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
}

}  // namespace

std::string StatisticsText(const SessionStatistics& s) {
  std::string text;
  auto line = [&text](const std::string& l) { text += l + "\n"; };
  line("Sessions: " + std::to_string(s.sessions));
  line("Rolls: " + std::to_string(s.rolls));
  line("Time played: " + PlayedTime(s.secondsPlayed));
  line("Net: " + SignedDollars(s.net));
  if (s.sessions > 0) {
    line("Best session: " + SignedDollars(s.bestNet) + " (" + s.bestName + ")");
    line("Worst session: " + SignedDollars(s.worstNet) + " (" + s.worstName + ")");
  }
  line("Longest hand: " + std::to_string(s.longestHand) + " rolls");
  line("Points made: " + std::to_string(s.pointsMade) + ", points lost: " + std::to_string(s.pointsLost));
  if (!s.netByBet.empty()) {
    line("Net by bet:");
    for (const auto& [kind, net] : s.netByBet) line("  " + kind + ": " + SignedDollars(net));
  }
  line("Totals (came / should have come):");
  const std::array<double, 11> expected = ExpectedTotals(s.rolls);
  for (size_t i = 0; i < s.totals.size(); ++i)
    line("  " + std::to_string(i + 2) + ": " + std::to_string(s.totals[i]) + " / " + Fixed(expected[i], 1));
  auto test = [&line](const std::string& what, const DiceTest& t) {
    line(what + ": chi-square " + Fixed(t.chiSquare, 2) + " on " + std::to_string(t.degrees) +
         " degrees of freedom, p " + PText(t.p) + ": " + t.verdict);
  };
  test("Totals", TestTotals(s.totals));
  for (const auto& [what, faces] : {std::pair{"Die 1", &s.die1}, std::pair{"Die 2", &s.die2}}) {
    std::string counts;
    for (size_t f = 0; f < 6; ++f)
      counts += (f == 0 ? "" : ", ") + std::to_string(f + 1) + ": " + std::to_string((*faces)[f]);
    line(std::string(what) + " faces: " + counts);
    test(what, TestFaces(*faces));
  }
  return text;
}
