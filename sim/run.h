// zandek-sim's strategy runs: one table keeping its bets up roll after roll, every decision booked by bet.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "runner/headless_game.h"
#include "session/script_command.h"
#include "settlement/settlement.h"
#include "sim/call_thread.h"
#include "sim/dice_file.h"
#include "sim/lua_strategy.h"
#include "sim/record.h"
#include "sim/stats.h"
#include "sim/strategy.h"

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
  // false: no teller machine; a bet the cash would not cover is not offered and the run stops before
  // the roll it was for (StrategyRun::Stopped), as a player at the window would have to.
  bool topUps = true;
  // The whole run's budget (--time-limit): a run still playing at `deadline` ends with a fault that names
  // `timeLimit`, its seconds. By default there is none.
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
  int64_t timeLimit = 0;
  // A Lua strategy's call at the watchdog's limit ends the run with a fault instead of the process (the
  // window, where the process is the game).
  bool watchdogEndsCall = false;
  // With `pump` (the window), a Lua strategy runs on a thread of its own while the table's thread carries out
  // what it asks and calls `pump` meanwhile (see CallThread); a stop there ends the roll with a Fault.
  std::function<bool()> pump;
  // Throws played in order instead of random dice, from throw `diceFrom` on; the run ends with them
  // (StrategyRun::DiceEnded). Each throw is two faces, 1 to 6.
  const std::vector<DiceThrow>* dice = nullptr;
  int64_t diceFrom = 0;
  // On a table not the run's own (the window's): how the platform is handed the draws of a throw.
  std::function<void(const int32_t* draws, int count)> scriptDraws;
};

struct KindReport {
  int kind = 0;
  int64_t decisions = 0, wagered = 0, net = 0;
  PerUnit perUnit;
  Tally tally;  // the sums behind the figures (its shooter ended), for merging shards
};

// One shooter's hand, from the first roll after a seven-out to the next seven-out (or the run's end).
struct ShooterRow {
  int64_t rolls = 0, net = 0, pointsMade = 0, wagered = 0;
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
  int64_t heldAtCap = 0;                // bets cut or banked down to the most the run keeps on one (MostOnOneBet)
  std::vector<ShooterRow> shooterRows;  // with RunOptions::keepShooters, in the order they rolled
  Tally tally;                          // the sums behind the figures (its shooter ended), for merging shards
  int jobs = 1;                         // the shards played at once (each shard a table of its own)
};

// A strategy run in progress: one table, the bets kept up, every decision booked.
class StrategyRun : private TableActs, private CommandTable {
 public:
  // On a table of its own that nobody sees (the simulator's runs), started as options.table says.
  explicit StrategyRun(const RunOptions& options);
  // On the table current now, whose platform is current too (the window's): the caller has opened it as
  // options.table says and chosen how its dialogs are answered (ByStrategy: answered by this run unseen).
  // The platform's dice are seeded with options.seed, so the table throws what a run of its own throws.
  // `itemEnabled` tells whether a menu item can be chosen on that platform.
  StrategyRun(const RunOptions& options, std::function<bool(int item)> itemEnabled);
  ~StrategyRun();
  StrategyRun(const StrategyRun&) = delete;
  StrategyRun& operator=(const StrategyRun&) = delete;

  void Roll();  // keeps the bets up, rolls once through the menu, books the roll (unless Stopped)
  // Why the run cannot go on (a bet the cash would not cover, without top-ups); empty while it can.
  const std::string& Stopped() const { return stopped_; }
  int64_t rolls() const { return rolls_; }
  // True once the throws of RunOptions::dice have all been played (the roll asked for is not thrown).
  bool DiceEnded() const { return diceEnded_; }
  // The player's money now, cash plus the bets on the table, as the decisions tell it (top-ups left out).
  int64_t Money() const { return options_.table.startingCash + results_; }
  RunReport Report(double seconds) const;
  // The bet dialog's answer while this run offers a bet through it (for a table whose dialogs are shown).
  const std::string& OfferedAmount() const { return *offeredAmount_; }
  bool OfferedTakeBack() const { return offeredTakeBack_; }
  int64_t Offers() const { return offers_; }  // the bets offered so far (each a bet dialog of its own)
  // The winner dialog's answer for a win as its dialog shows it: the strategy's, else options.winner.
  WinnerChoice ChooseWinner(const WinnerShown& shown);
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
    void Take(int64_t amount);  // what leaves the slot without a decision
  };

  void Start();  // what both constructors do once the table is current
  template <typename Call>
  void OnLuaThread(const Call& call);  // on the strategy's own thread when it has one, else here
  bool ItemEnabled(int item) const;
  void Choose(int item);  // a menu item chosen on the current table, as the window's menu hands it over
  void KeepBetsUp();
  void BankPastCap();  // every bet that rode past MostOnOneBet held there, the rest banked
  // Through the menu, the bet dialog answered with the amount (or with "Take Back Bet" checked).
  void OfferBet(int item, int32_t amount, bool takeBack);
  void OfferBet(int item, int32_t amount) override { OfferBet(item, amount, false); }
  void TakeBackBet(int item) override { OfferBet(item, 0, true); }
  // The strategy's commands, carried out on the table unseen: a menu item chosen as the window's menu
  // hands it over, its bet dialog answered by the run. A strategy acts through the menu only; the other
  // acts are the run's own table's (a run on the window's table has none of them).
  void Menu(int32_t item, const std::string& amount, bool takeBack) override;
  void Click(int32_t x, int32_t y) override;
  void Roll(int32_t face1, int32_t face2) override;
  void Winner(const std::vector<int32_t>& choices) override;
  void Snapshot(int32_t* slots) const;
  // After the roll: the boxes that travelled take their lots along; a seven-out ends the shooter.
  void EndRoll(int pointBefore);
  void Decide(int kind, int64_t stake, int64_t result);
  void DecideLots(SlotLots& lots, int64_t total, int64_t result);

  RunOptions options_;
  std::vector<int> orderSlot_;                                    // the slot of each flat bet kept up (-1 for odds)
  std::unique_ptr<HeadlessGame> own_;                             // the table of its own, when it has one
  std::function<bool(int)> itemEnabled_;                          // on the caller's table
  std::function<WinnerChoice(const WinnerShown&)> chooseWinner_;  // the strategy's own answer, if any
  SlotLots slots_[50];
  int64_t mostOnOne_[50] = {};  // the most the run keeps on the slot (MostOnOneBet of its kind at this table)
  Tally total_;
  Tally kinds_[KindCount];
  bool kindUsed_[KindCount] = {};
  int64_t rolls_ = 0, shooters_ = 0, topUps_ = 0, toppedUp_ = 0, placed_ = 0;
  int64_t peak_ = 0, maxDrawdown_ = 0, unattributed_ = 0, heldAtCap_ = 0;
  int64_t bank_ = 0;  // cash kept outside the 32-bit game record
  int64_t rollResults_ = 0, rollStakes_ = 0;
  int64_t results_ = 0;  // the sum of every result so far
  bool shooterOpen_ = false;
  bool diceEnded_ = false;
  int64_t diceAt_ = 0;                     // the next throw of options_.dice
  std::unique_ptr<CallThread> luaThread_;  // with RunOptions::pump: where lua_ is made, called and destroyed
  std::unique_ptr<LuaStrategy> lua_;
  std::unique_ptr<RunRecorder> recorder_;
  bool parlayed_ = false;         // a winner was let ride since the bets were last held at the cap
  std::vector<int32_t> answers_;  // the winner dialogs' answers (buttons) of the roll, for the recorder
  // What the run types into the bet dialog it offers a bet through: the text of the command offering it.
  const std::string noAmount_;
  const std::string* offeredAmount_ = &noAmount_;
  bool offeredTakeBack_ = false;
  std::string stopped_;
  int64_t offers_ = 0;
  std::vector<ShooterRow> shooterRows_;
  ShooterRow shooter_;  // of the shooter still rolling
};

RunReport RunStrategy(const RunOptions& options, const std::function<void(int64_t, double)>& progress = {});
// Ends a run past options.deadline with the fault of --time-limit: `roll` (from 0) is the roll just played; the
// clock is read after every roll of a Lua strategy (which may take long over one), every 4096 of a built-in one.
void CheckDeadline(const RunOptions& options, int64_t roll);

}  // namespace sim
