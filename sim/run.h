// zandek-sim's strategy runs: one table keeping its bets up roll after roll, every decision booked by bet.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "settlement/settlement.h"
#include "sim/lua_strategy.h"
#include "sim/record.h"
#include "sim/stats.h"
#include "sim/strategy.h"
#include "sim/table.h"

namespace sim {

struct RunOptions {
  int64_t rolls = 1000000;
  uint32_t seed = 1;
  TableSettings table;
  WinnerChoice winner = WinnerChoice::Same;
  std::vector<BetOrder> bets;
  bool keepShooters = false;  // RunReport::shooterRows wanted
  // A strategy in Lua instead of `bets`, with its unit; see LuaStrategy.
  std::string strategyFile;
  int32_t unit = 10;
  std::ostream* record = nullptr;  // the run written down as a replay script (see RunRecorder)
};

struct KindReport {
  int kind = 0;
  int64_t decisions = 0, wagered = 0, net = 0;
  PerUnit perUnit;
  Tally tally;  // the sums behind the figures (its shooter ended), for merging shards
};

// One shooter's hand, from the first roll after a seven-out to the next seven-out (or the run's end).
struct ShooterRow {
  int64_t rolls = 0, net = 0, pointsMade = 0;
};

struct RunReport {
  int64_t rolls = 0, decisions = 0, wagered = 0, net = 0;
  PerUnit perUnit;
  std::vector<KindReport> byBet;
  int64_t pointsMade = 0, pointsLost = 0, maxDrawdown = 0;
  double seconds = 0, rollsPerSecond = 0;
  int64_t topUps = 0, toppedUp = 0, placed = 0;
  int64_t shooters = 0;                 // clusters of the interval: hands from one seven-out to the next
  int64_t unattributed = 0;             // wealth changes no decision explains (0 unless the bookkeeping is wrong)
  std::vector<ShooterRow> shooterRows;  // with RunOptions::keepShooters, in the order they rolled
  Tally tally;                          // the sums behind the figures (its shooter ended), for merging shards
  int jobs = 1;                         // the shards played at once (each shard a table of its own)
};

// A strategy run in progress: one table, the bets kept up, every decision booked.
class StrategyRun : private TableActs {
 public:
  explicit StrategyRun(const RunOptions& options);
  ~StrategyRun();
  StrategyRun(const StrategyRun&) = delete;
  StrategyRun& operator=(const StrategyRun&) = delete;

  void Roll();  // keeps the bets up, rolls once through the menu, books the roll
  int64_t rolls() const { return rolls_; }
  RunReport Report(double seconds) const;
  Table& table() { return *table_; }
  // A decision told by a settler: booked to the kinds of bet on its slot.
  void Booked(const BetDecision& decision);
  // The winner dialog's button for a win, answered without the dialog being built.
  int AnswerWinner(int32_t total, int32_t bet, int32_t winnings, const char* name);

 private:
  struct Lot {
    int kind = -1;
    int64_t amount = 0;
  };
  struct SlotLots {
    Lot lots[2];
    int64_t Total() const { return lots[0].amount + lots[1].amount; }
    void Add(int kind, int64_t amount);
    void Clear() { lots[0] = lots[1] = Lot{}; }
  };

  void KeepBetsUp();
  // Through the menu, the bet dialog answered with the amount (or with "Take Back Bet" checked).
  void OfferBet(int item, int32_t amount, bool takeBack);
  void OfferBet(int item, int32_t amount) override { OfferBet(item, amount, false); }
  void TakeBackBet(int item) override { OfferBet(item, 0, true); }
  void Snapshot(int32_t* slots) const;
  // After the roll: the boxes that travelled take their lots along; a seven-out ends the shooter.
  void EndRoll(int pointBefore);
  void Decide(int kind, int64_t stake, int64_t result);
  void DecideLots(SlotLots& lots, int64_t total, int64_t result);

  RunOptions options_;
  std::vector<int> orderSlot_;  // the slot of each flat bet kept up (-1 for odds)
  // Made first and gone last: a strategy that cannot start (its constructor throws) leaves no table current.
  std::unique_ptr<Table> table_;
  SlotLots slots_[50];
  Tally total_;
  Tally kinds_[KindCount];
  bool kindUsed_[KindCount] = {};
  int64_t rolls_ = 0, shooters_ = 0, topUps_ = 0, toppedUp_ = 0, placed_ = 0;
  int64_t peak_ = 0, maxDrawdown_ = 0, unattributed_ = 0;
  int64_t bank_ = 0;  // cash kept outside the 32-bit game record
  int64_t rollResults_ = 0;
  int64_t results_ = 0;  // the sum of every result so far
  bool shooterOpen_ = false;
  std::unique_ptr<LuaStrategy> lua_;
  std::unique_ptr<RunRecorder> recorder_;
  std::vector<WinnerChoice> answers_;  // the winner dialogs' answers of the roll, for the recorder
  std::string offeredAmount_;          // what the run types into the bet dialog it offers a bet through
  bool offeredTakeBack_ = false;
  std::vector<ShooterRow> shooterRows_;
  ShooterRow shooter_;  // of the shooter still rolling
};

RunReport RunStrategy(const RunOptions& options, const std::function<void(int64_t, double)>& progress = {});

}  // namespace sim
