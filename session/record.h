// The session record: every roll's dice, point, outcome and money bet by bet, in bounded memory.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// What a roll did to the line: the come-out's natural, craps or new point, or the point's end.
enum class RollOutcome : uint8_t { NoDecision, Natural, Craps, PointSet, PointMade, SevenOut };

// One bet decided on a roll: its kind (an index into sessionRecord.betKinds), stake and signed net
// (+ won, - lost, 0 push or handed back).
struct BetDecided {
  uint8_t kind = 0;
  int32_t stake = 0;
  int64_t net = 0;
};

struct RollRecord {
  int64_t number = 0;          // the roll's number in this game, from 1
  uint8_t die1 = 1, die2 = 1;  // faces 1 to 6
  uint8_t total = 2;
  int8_t pointBefore = 0, pointAfter = 0;
  RollOutcome outcome = RollOutcome::NoDecision;
  bool allBetsOff = false;
  int64_t won = 0, lost = 0;  // lost counts up from 0
  int64_t bankroll = 0;       // cash plus every bet on the table after the roll
  std::vector<BetDecided> bets;
};

// Totals of one kind of bet over the game.
struct BetKindTotals {
  std::string name;  // as its winner dialog titles it
  int64_t decisions = 0, won = 0, lost = 0;
};

struct SessionRecord {
  static constexpr size_t kDetailRolls = 500;   // the newest rolls kept in full
  static constexpr size_t kChartPoints = 1024;  // bankroll samples kept for the chart, at most

  // totals of the game so far
  int64_t rolls = 0;
  int64_t startingBankroll = 0;
  int64_t won = 0, lost = 0;
  int64_t naturals = 0, craps = 0, pointsSet = 0, pointsMade = 0, sevenOuts = 0;
  std::vector<BetKindTotals> betKinds;

  // the newest rolls, oldest first
  std::deque<RollRecord> recent;

  // The bankroll over the game: chart[i] after roll i * chartStride (chart[0] is the start). When
  // the samples fill up, every other one goes and the stride doubles.
  std::vector<int64_t> chart;
  int64_t chartStride = 1;

  // the roll being settled
  int8_t pointBefore = 0;
  std::vector<BetDecided> pending;

  // The don't bets on the numbers (4, 5, 6, 8, 9, 10) as the last roll left them, less those decided
  // since; and of each, what is the Don't Pass bet that travelled to its point (the table keeps it in
  // the number's don't slot, where a don't-come bet joins it, and settles both as one).
  int32_t dontBefore[6] = {};
  int32_t dontPassOn[6] = {};

  // How often each die showed each face and each total came, and the shooter's rolls: so far, and the most of one
  // shooter (a hand ends with its seven-out).
  int64_t faces1[6] = {}, faces2[6] = {};
  int64_t totals[11] = {};  // how often each total came, 2 to 12
  int64_t handRolls = 0, longestHand = 0;
};

// The session record of the current table, read and written as a variable (as `game` is).
SessionRecord& CurrentSessionRecord();
#define sessionRecord (CurrentSessionRecord())

// Starts the record over from the table as it stands (start-up and every new game).
void StartSessionRecord();
// A settler has decided a bet of this roll; slot is its index into betSlots. A decision on a number's
// don't bet is split into the Don't Pass bet standing there and the don't-come rest.
void RecordBetDecided(const std::string& name, int slot, int32_t stake, int64_t net);
// The roll is settled: the record reads the dice, point and table, and keeps the roll.
void RecordRollSettled();

// Cash plus every bet slot, without touching the game's own sum.
int64_t Bankroll();
// The name the table gives a decided bet: "Place Six" for the settlers' "Six" (beside Big Six and Hard
// Six), "Pass Line Odds"; every other name as it is.
std::string TableBetName(const std::string& decided);
// The kind's index in sessionRecord.betKinds (by the table's name of a decided bet), added on first sight.
uint8_t BetKindIndex(const std::string& name);

// The roll's line for the table: what the roll did and every bet it decided, in the order decided
// ("Seven out: Six lost $12, Pass Line lost $10"); with more than fit in `width` characters, the first
// ones and "and 2 more". A roll that decided nothing tells what was rolled ("Rolled 2 and 6, eight"),
// and "All bets are off" while that switch is on.
std::string RollSummary(const RollRecord& roll, size_t width);
std::string RollLine(const RollRecord& roll);  // the whole line, however long
// Each bet the roll decided: "Pass Line won $5", "Field lost $5", "Come back $5".
std::vector<std::string> DecisionTexts(const RollRecord& roll);
std::string RolledText(const RollRecord& roll);  // "Rolled 3 and 4, seven"
// "Point 6 made", "Seven out", "Craps 3", ... : what the roll did in a few words.
std::string OutcomeText(const RollRecord& roll);
