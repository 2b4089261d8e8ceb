// zandek-sim's comparisons: strategies played on the same throws, each pair's paired difference with its
// interval, and sessions of a bankroll that can be lost (ruin, goal, stop-loss) with their chances.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sim/dice_file.h"
#include "sim/run.h"
#include "sim/stats.h"
#include "sim/strategy.h"

namespace sim {

// A strategy of a comparison: a named strategy, a strategy in Lua, or bets kept up.
struct Contender {
  std::string name;  // as the command line gave it
  std::vector<BetOrder> bets;
  std::string strategyFile;
  int32_t unit = 10;
  // The smallest bet it makes: its unit (named or Lua), else its smallest flat amount.
  int64_t SmallestBet() const;
};
// A named strategy (with `unit`), a FILE.lua, or bets "NAME=AMOUNT" joined by "+"
// ("dontPass=10", "passLine=10+passLineOdds=full"). Throws Fault.
Contender ReadContender(const std::string& text, int32_t unit, const TableSettings& table);

// Sessions of a bankroll that can be lost: each starts with `bankroll` and no teller machine, and ends
// at ruin (a bet its money would not cover, or no money left), at the goal (money at least winGoal), at
// the stop-loss (money at most bankroll - stopLoss) or after `rolls` rolls (or with the recorded dice).
struct SessionRules {
  int64_t bankroll = 0;  // 0: no sessions (a run of --rolls with top-ups)
  int64_t sessions = 0, rolls = 0;
  int64_t stopLoss = 0, winGoal = 0;  // 0: none
  int64_t rollsPerHour = 100;
  bool percentiles = false;  // the money's percentiles after each roll wanted
};
constexpr int64_t kMostBankroll = 1000000;
constexpr int64_t kMostSessions = 10000000;
constexpr int64_t kMostSessionRolls = 1000000;
constexpr int64_t kMostSessionThrows = 100000000000LL;  // sessions x rolls x strategies
constexpr int64_t kMostPercentileMoney = 50000000;      // sessions x rolls x strategies with percentiles
constexpr int64_t kMostRollsPerHour = 10000;

enum SessionEnd { EndRuin, EndGoal, EndStopLoss, EndRolls, EndDice, EndCount };
const char* SessionEndName(int end);  // "ruin", "goal", "stopLoss", "rolls", "dice"
// The end that the money (cash plus bets) after a roll calls for: ruin with no money left, else the goal,
// else the stop-loss of the rules (0: none); -1 while the session plays on.
int EndByMoney(int64_t money, const SessionRules& rules);

// A chance counted over sessions, with its 95 % interval (Wilson's).
struct Chance {
  int64_t count = 0, of = 0;
  double value = 0, low = 0, high = 0;
};
Chance ChanceOf(int64_t count, int64_t of);

// The money after one roll over every session (a session that ended keeps the money it ended with).
struct MoneyAtRoll {
  int64_t p10 = 0, p50 = 0, p90 = 0;
  int64_t ruined = 0;  // sessions ruined at or before this roll
};

struct SessionFigures {
  int64_t sessions = 0;
  int64_t ends[EndCount] = {};
  Chance chances[EndCount];
  PerUnit length;       // mean rolls a session, with its interval
  PerUnit netPerRound;  // mean net a session
  PerUnit netPerRoll;   // net over the rolls of every session
  PerUnit lossPerHour;  // -(net per roll) x rollsPerHour
  Tally lengthTally, netTally, rollTally;
  std::vector<MoneyAtRoll> byRoll;  // with SessionRules::percentiles; roll 1 first
};

// The sums over clusters (shooters, or sessions) of two strategies' figures, for their paired difference.
// Each cluster gives each strategy its net, wagered, rolls and ruin (0 or 1); the products are exact.
struct PairSums {
  static constexpr int kValues = 9;  // net, wagered, rolls, ruin of the first, of the second, and 1
  bool sessions = false;             // clusters are sessions (else shooters, whose ruin is always 0)
  int64_t clusters = 0;
  int64_t sum[kValues] = {};
  Int128 product[kValues][kValues] = {};
  void Add(const int64_t (&v)[kValues]);
  void Merge(const PairSums& other);
};

// One difference (first minus second) with its interval from the paired clusters.
struct Difference {
  bool defined = false;
  double value = 0, low = 0, high = 0;
};

struct PairReport {
  int first = 0, second = 0;
  PairSums sums;
  Difference perUnit;   // per unit wagered
  Difference perRoll;   // net per roll
  Difference perRound;  // net per session (sessions only)
  Difference ruin;      // chance of ruin (sessions only)
};

struct ContenderReport {
  RunReport run;  // the figures of `run`, over every roll played
  SessionFigures sessions;
};

struct CompareReport {
  std::vector<std::string> names;
  std::vector<ContenderReport> rows;
  std::vector<PairReport> pairs;  // every pair, first < second, in order
  SessionRules rules;
  int64_t rolls = 0;       // the throws played by each strategy (sessions: the rolls of all of them)
  bool diceEnded = false;  // the recorded dice ended before the rolls asked for
  int64_t diceThrows = 0;  // the recorded throws, when there are
  double seconds = 0;
};

// Plays every contender on the same throws: the rolls cut into blocks of a fixed size (or the sessions
// into blocks of about that many rolls), block k on the dice of ShardSeed(seed, k) (sessions: session k
// on ShardSeed(seed, k)), so that every strategy throws the same dice and the figures depend only on the
// options, never on `jobs`. The blocks play on `jobs` threads and are merged in their order. `progress`
// is told the rolls played so far; `stop`, when set, stops the run (it throws Fault "stopped").
// options.dice, when set, plays the recorded throws (sessions take them from throw k x rules.rolls).
CompareReport RunCompare(const RunOptions& options, const std::vector<Contender>& contenders, const SessionRules& rules,
                         int jobs, const std::function<void(int64_t rolls, int64_t of, double seconds)>& progress = {},
                         const std::atomic<bool>* stop = nullptr);

// The rolls a block of the rolls holds, and the sessions a block of sessions of `rolls` rolls holds.
constexpr int64_t kBlockRolls = 32768;
int64_t SessionsABlock(int64_t sessionRolls);

}  // namespace sim
