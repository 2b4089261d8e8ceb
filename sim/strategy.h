// zandek-sim's bets: the bets a run can keep up, their names on the command line, the named strategies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runner/headless_game.h"

namespace sim {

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
int32_t KindArea(int kind);  // the bet area of a kind; 0 for the odds of every number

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
  std::string menuName;  // the menu item's text without "&"
  int kind;
  int item;    // the menu item; for the odds of every number the first of six
  int number;  // odds of one number: 4 to 10; 0 for every number
  Offer offer;
};
const std::vector<BetRow>& BetRows();
// Digits only, at most 18 of them, read as a whole number; anything else (a sign, a blank, nothing) is none.
std::optional<int64_t> WholeNumber(const std::string& text);
// The row that a --bet NAME names (short, slot or menu name, any case, blanks and "'-_&" ignored); -1 if none.
int FindBetRow(const std::string& name);
// A command line the simulator refuses, with the reason it prints.
struct Fault {
  std::string what;
};
// The bet that a --bet NAME=AMOUNT names, checked so that the table would take it; throws Fault.
BetOrder ReadBet(const std::string& text, const TableSettings& table);
// The most a run lets the bets bring back to cash on one roll, stakes included: with cash kept at most
// this high before the bets are placed (the rest is banked), no roll can take cash past 32 bits.
constexpr int64_t kMostCash = (int64_t(1) << 30) - 1;
// The most a run keeps on one bet of a kind: what brings back at most kMostCash on one roll, so that a
// parlay of it never carries past 32 bits (the pass line $536870911, the two $34636833).
int64_t MostOnOneBet(int kind, const TableRules& rules);
// Refuses, before a run starts, bets it could not keep as asked: odds with no flat bet among them to
// stand behind (never placeable), bets that could bring back more than kMostCash on one roll, and runs
// whose sums could leave 64 bits. Throws Fault.
void CheckBets(const std::vector<BetOrder>& bets, const TableSettings& table, int64_t rolls);
// The bets of a named strategy with the given unit; false if there is no such strategy.
bool StrategyBets(const std::string& name, int32_t unit, std::vector<BetOrder>& bets);
const std::vector<std::string>& StrategyNames();

}  // namespace sim
