// The exact edge engine: what each bet of this table is worth, worked out by the game's own settlers.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/table_rules.h"
#include "model/table_settings.h"

namespace odds {

// The table a bet is placed at: its settings (the rules, the odds multiple, whether bets work on the
// come-out and the minimum; cash and sound play no part) and the moment of the hand.
struct Situation : TableSettings {
  int point = 0;          // 0: the come-out roll; 4, 5, 6, 8, 9 or 10: that point is on
  bool anyPoint = false;  // a point has just been set, each as often as a come-out roll sets it
  // Bets already on the table (a slot of betSlots by its index, and its amount), such as the flat
  // bet that odds stand behind.
  std::vector<std::pair<int, int32_t>> standing;
};

// What one bet is worth, exactly. Every winner dialog is answered "Take Winnings and Bet Back", so
// a win ends the bet; a bet is resolved when the table holds nothing any more.
struct Figure {
  bool placed = false;       // false: the table refused the bet (nothing stands on it)
  int32_t stake = 0;         // what the table took for it, cut to its units
  mpq_class net;             // expected dollars won (negative: lost) over the life of everything on the table
  mpq_class expectedNet;     // net per dollar of stake
  bool fullOdds = false;     // odds put up to the limit through PlaceBet as soon as a point or number stands
  mpq_class expectedOdds;    // dollars of odds expected to be put up behind the bet
  mpq_class perTotalStaked;  // net over stake plus expected odds
  int states = 0;            // table states of the chain that was solved
};

// The index in betSlots of the slot with the given name ("comeBet6"); -1 if none.
int SlotIndex(const std::string& name);

// Places `amount` on `area` through PlaceBet in the given situation, and follows every roll of the
// dice through SettleRoll until the table is empty. Area 0 places nothing (the standing bets alone).
// Runs on a headless table of its own; the game's record and platform are as they were afterwards.
Figure Evaluate(const Situation& where, int area, int32_t amount, bool fullOdds = false);

// One line of the table of every bet.
struct Row {
  int area = 0;
  std::string bet;  // the area's name as the table names it
  int32_t stake = 0;
  std::string pays;
  std::string oddsText;  // with odds: the limit as the table gives it ("2x", "3-4-5x")
  int odds =
      0;  // for a line bet with full odds, the configured multiple (1, 2 or 3) or -1 for the table's own; 0 alone
  mpq_class expectedNet;
  mpq_class perTotalStaked;  // with odds only
  std::string vsCasino;      // one line when the bet pays more or less than the usual casino rule
};

// Every bet that can be placed in the situation, `stake` offered on each, and the line bets again
// with each of the odds multiples given. Cheapest first; a line bet's odds rows follow it.
std::vector<Row> EdgeTable(const Situation& where, int32_t stake, const std::vector<int>& oddsMultiples);

// What the area pays at the current table ("7 to 6, in units of $6").
std::string PaysText(int area);
// The same at a table of the given rules.
std::string PaysText(const TableRules& rules, int area);
// The odds limit as a table gives it, laid or taken: "3-4-5x" where it sets its own, else `multiple` ("2x").
std::string OddsText(const TableRules& rules, int multiple, bool lay = false);
// "p/q" in lowest terms, "0/1" for zero.
std::string FractionText(const mpq_class& value);
// The house edge (minus the expected net) in percent, rounded half away from zero to `decimals`.
std::string EdgePercentText(const mpq_class& expectedNet, int decimals = 3);

// The hover help of the point (x, y) of the table as the game stands: the bet's name, what it pays,
// its house edge for the amount that would be bet there, whether it works on the next roll and what
// stands on it. Empty where a click would find no area.
std::string HoverText(int x, int y);

}  // namespace odds
