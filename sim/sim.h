// zandek-sim: a table without a window on the game's own code, replay scripts and strategy runs.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/headless/headless.h"

namespace sim {

// ---- the table ---------------------------------------------------------------------------------

// The settings the table starts with, as the settings file would give them (sound is always off).
struct TableSettings {
  int32_t startingCash = 1000;
  int32_t minimumBet = 1;
  uint8_t oddsMultiple = 2;
  uint8_t betsWorkOnComeOut = 0;
};

// How a winner dialog is answered: its radio buttons 101, 102 and 103.
enum class WinnerChoice { Parlay, Same, TakeDown };

// One winner dialog as it was shown: the bet's name from its title, the numbers of its message.
struct WinnerShown {
  std::string name;
  int32_t total = 0, bet = 0, winnings = 0;
};

// The headless platform with drawing off (so drawing calls and captured screens cost nothing). Menu
// items are enabled or greyed through a cache of their states, so the many calls that change nothing
// cost nothing.
class SimPlatform : public HeadlessPlatform {
 public:
  SimPlatform();
  void BuildMenu(const std::vector<std::string>& menuText) override;
  void EnableMenuItem(int id, bool enabled) override;
  void ModifyMenu(int id, const std::string& text, bool checked) override;

 private:
  int8_t enabled_[128] = {};  // -1 greyed, 1 enabled, 0 not known
};

// The desktop game after start-up, on the headless platform with an empty settings folder (reads give
// the defaults, writes go nowhere). One table at a time: it owns the global `game` while it lives.
class Table {
 public:
  Table(const TableSettings& settings, uint32_t seed);
  ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // A menu item chosen in the window: the menu event goes through PollEvent to HandleMenuCommand.
  // A greyed item cannot be chosen and does nothing. The bet dialog is answered with `amountText`
  // typed into its field and "Take Back Bet" checked when `takeBack`, then OK.
  void Menu(int item, const std::string& amountText = "", bool takeBack = false);
  // A left click released at client point (x, y).
  void Click(int x, int y);
  // A roll whose last frame shows the faces (1 to 6).
  void Roll(int face1, int face2);
  bool ItemEnabled(int item) const;

  WinnerChoice winnerChoice = WinnerChoice::Same;
  // Answers for the next winner dialogs, one each in turn, before winnerChoice answers the rest.
  std::deque<WinnerChoice> nextWinnerChoices;
  bool keepWinners = true;           // false: winner dialogs are answered but not kept
  std::vector<WinnerShown> winners;  // shown since the last ClearShown
  // The table messages (TableMessage kinds) shown since the last ClearShown.
  std::vector<int> Messages() const;
  void ClearShown();

  SimPlatform platform;

 private:
  void Answer(HeadlessPlatform& p, int dialog);
  std::string amountText_;
  bool takeBack_ = false;
};

// The kind of a table message recognised from the text (or the caption) of its box; 0 if none.
int MessageKind(const HeadlessAlert& alert);
const char* MessageKindName(int kind);
// "A Winner on NAME" and "You Rolled T, Bet $B And Won $W!"; false when they do not read so.
bool ReadWinner(const std::string& title, const std::string& message, WinnerShown& winner);

// ---- replay --------------------------------------------------------------------------------------

// Plays a script line by line, one JSON line on `out` per command; an error goes to `err` as
// "zandek-sim: line N: ..." and ends the script. Returns 0, or 2 after an error.
int Replay(std::istream& in, std::ostream& out, std::ostream& err, uint32_t seed);

// ---- strategy runs -------------------------------------------------------------------------------

// The bets a run keeps up and reports on. A come bet travelling to its number stays a Come bet; a
// Don't Pass or Don't Come bet standing behind a number stays what it was placed as.
enum BetKind : int {
  KindPassLine,
  KindPassLineOdds,
  KindDontPass,
  KindDontCome,
  KindCome,
  KindComeOdds,
  KindLayOdds,
  KindField,
  KindPlace4,
  KindPlace5,
  KindPlace6,
  KindPlace8,
  KindPlace9,
  KindPlace10,
  KindBigSix,
  KindBigEight,
  KindHard4,
  KindHard6,
  KindHard8,
  KindHard10,
  KindHorn,
  KindTwo,
  KindThree,
  KindSeven,
  KindEleven,
  KindTwelve,
  KindAnyCraps,
  KindCAndE,
  KindCount
};
const char* KindName(int kind);

// One bet a run keeps up: a row of the bet table (see BetRows) and the amount typed into the bet dialog;
// fullOdds: the odds limit, oddsMultiple times the flat bet. maxCount limits the Come bets (box and
// numbers together) that are kept up; 0 is no limit.
struct BetOrder {
  int row = 0;
  int32_t amount = 0;
  bool fullOdds = false;
  int maxCount = 0;
};

// A row of the bet table: what NAME in --bet names, the menu item that offers it and when.
enum class Offer { ComeOut, Point, Always, Odds };
struct BetRow {
  const char* name;      // the short name (passLine, place6, comeOdds, comeOdds6, ...)
  const char* slotName;  // the Game state slot ("" for the odds behind every number)
  const char* menuName;  // the menu item's text without "&"
  int kind;
  int item;    // the menu item; for the odds of every number the first of six
  int number;  // odds of one number: 4 to 10; 0 for every number
  Offer offer;
};
const std::vector<BetRow>& BetRows();
// The row that a --bet NAME names (short, slot or menu name, any case, blanks and "'-_&" ignored); -1 if none.
int FindBetRow(const std::string& name);
// A command line the simulator refuses, with the reason it prints.
struct Fault {
  std::string what;
};
// The bet that a --bet NAME=AMOUNT names, checked so that the table would take it; throws Fault.
BetOrder ReadBet(const std::string& text, const TableSettings& table);
// The bets of a named strategy with the given unit; false if there is no such strategy.
bool StrategyBets(const std::string& name, int32_t unit, std::vector<BetOrder>& bets);
const std::vector<std::string>& StrategyNames();

struct RunOptions {
  int64_t rolls = 1000000;
  uint32_t seed = 1;
  TableSettings table;
  WinnerChoice winner = WinnerChoice::Same;
  std::vector<BetOrder> bets;
};

// A ratio of sums with its 95 % interval; `defined` is false with nothing wagered, and the interval
// is NaN with fewer than two clusters.
struct PerUnit {
  bool defined = false;
  double value = 0, low = 0, high = 0;
};

struct KindReport {
  int kind = 0;
  int64_t decisions = 0, wagered = 0, net = 0;
  PerUnit perUnit;
};

struct RunReport {
  int64_t rolls = 0, decisions = 0, wagered = 0, net = 0;
  PerUnit perUnit;
  std::vector<KindReport> byBet;
  int64_t pointsMade = 0, pointsLost = 0, maxDrawdown = 0;
  double seconds = 0, rollsPerSecond = 0;
  int64_t topUps = 0, toppedUp = 0, placed = 0;
  int64_t shooters = 0;      // clusters of the interval: hands from one seven-out to the next
  int64_t unattributed = 0;  // wealth changes no decision explains (0 unless the bookkeeping is wrong)
};

// Sums of one bet kind (or of all) over decisions, and over shooters for the interval.
struct Tally {
  int64_t decisions = 0, wagered = 0, net = 0;
  int64_t shooterResult = 0, shooterStake = 0;  // of the shooter still rolling
  double sumRR = 0, sumSS = 0, sumRS = 0;       // over finished shooters
  void Add(int64_t stake, int64_t result);
  void EndShooter();
};
// net / wagered with its 95 % interval from the spread of the shooters' results.
PerUnit RatioInterval(const Tally& tally, int64_t shooters);

// A strategy run in progress: one table, the bets kept up, every decision booked.
class StrategyRun {
 public:
  explicit StrategyRun(const RunOptions& options);
  ~StrategyRun();
  StrategyRun(const StrategyRun&) = delete;
  StrategyRun& operator=(const StrategyRun&) = delete;

  void Roll();  // keeps the bets up, rolls once through the menu, books the roll
  int64_t rolls() const { return rolls_; }
  RunReport Report(double seconds) const;
  Table& table() { return *table_; }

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
  void OfferBet(int item, int32_t amount);  // through the menu, the bet dialog answered with the amount
  void Snapshot(int32_t* slots) const;
  void BookPlacement(const int32_t* before);
  // Books the roll's decisions; returns cash plus table after it.
  int64_t BookRoll(const int32_t* before, int64_t cashBefore, int pointBefore, uint8_t working);
  void Decide(int kind, int64_t stake, int64_t result);
  void DecideLots(SlotLots& lots, int64_t total, int64_t result);
  void Reconcile(const int32_t* after);

  RunOptions options_;
  std::vector<int> orderSlot_;  // the slot of each flat bet kept up (-1 for odds)
  Table* table_ = nullptr;
  SlotLots slots_[50];
  Tally total_;
  Tally kinds_[KindCount];
  bool kindUsed_[KindCount] = {};
  int64_t rolls_ = 0, shooters_ = 0, topUps_ = 0, toppedUp_ = 0, placed_ = 0;
  int64_t peak_ = 0, maxDrawdown_ = 0, unattributed_ = 0;
  int64_t rollResults_ = 0;
  bool shooterOpen_ = false;
};

RunReport RunStrategy(const RunOptions& options, const std::function<void(int64_t, double)>& progress = {});
std::string ReportText(const RunReport& report);
std::string ReportJson(const RunReport& report);

// ---- the command line ----------------------------------------------------------------------------

std::string HelpText();
// zandek-sim's command line; returns the exit status.
int SimMain(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace sim
