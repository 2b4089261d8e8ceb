// The rules a table plays by: one row per bet (what it pays, its unit, the totals that decide it, when it works,
// the name its decisions go by), the odds it lets stand, its limits; the classic table, the presets, rule files.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A win's payout: `to` dollars for every `per` dollars bet, cut toward zero ("7 to 6").
struct Pay {
  int32_t to = 0, per = 1;
  bool operator==(const Pay&) const = default;
};

// The rows, one for each bet a table sets the rules of. A new kind of bet is one more row and one settler.
enum RuleRow : uint8_t {
  kRowPassLine,
  kRowDontPass,
  kRowCome,
  kRowDontCome,
  kRowField,
  kRowPlace4,
  kRowPlace5,
  kRowPlace6,
  kRowPlace8,
  kRowPlace9,
  kRowPlace10,
  kRowSeven,
  kRowEleven,
  kRowTwelve,
  kRowThree,
  kRowTwo,
  kRowHorn,
  kRowAnyCraps,
  kRowHard4,
  kRowHard6,
  kRowHard8,
  kRowHard10,
  kRowBigSix,
  kRowBigEight,
  kRowCAndE,
  kRowPassLineOdds,
  kRowComeOdds,
  kRowDontOdds,
  kRowCount
};

// Dice totals as a set: bit t stands for the total t.
using Totals = uint16_t;
constexpr Totals TotalsOf(std::initializer_list<int> totals) {
  Totals set = 0;
  for (int t : totals) set = Totals(set | (1u << t));
  return set;
}

struct BetRules {
  const char* name = "";       // the name its decisions go by, as its winner dialog titles it ("Hard Six")
  int32_t area = 0;            // its area on the table (the first, where it has several)
  int32_t number = 0;          // the point number of a place bet or hardway; 0 for the rest
  std::array<Pay, 13> pays{};  // what a win on each total pays (line bets: on the come-out and their point)
  Totals wins = 0, loses = 0;  // the totals that decide it (a number's bets: besides the seven-out)
  Totals pushes = 0;           // the totals that leave it standing undecided where it would otherwise be decided
  int32_t unit = 0;            // place bets and the Horn: the unit an offer is cut to; 0 for none
  bool worksOnComeOut = true;  // false: off on the come-out roll unless "Bets Work on Come" is on
  bool forOne = false;         // its payout is told "for one" (30 for 1 is 29 to 1)
  bool Wins(int32_t total) const { return (wins >> total) & 1u; }
  bool Loses(int32_t total) const { return (loses >> total) & 1u; }
  bool Pushes(int32_t total) const { return (pushes >> total) & 1u; }
  bool operator==(const BetRules&) const = default;
};

// How the Horn and C and E are paid.
enum class Split : uint8_t {
  Whole,  // the whole bet paid as one: the Horn a quarter of the number's pay, C and E half of it
  Split,  // the casino's split bet: the winning part paid at its number's pay, the other parts lost
};

struct TableRules {
  std::string name = "Classic";  // as the caption and Bet Odds give it
  std::string key = "classic";   // the preset's key, or the rule file it was read from
  std::array<BetRules, kRowCount> rows{};
  // The most odds behind a line or come bet, as a multiple of it, by point number (4 and 10, 5 and 9, 6 and 8);
  // 0 is the configured single, double or triple odds. layOdds: the same for odds laid behind a don't bet.
  std::array<uint8_t, 3> odds{}, layOdds{};
  int32_t minimumBet = 0;  // 0: the configured minimum
  int32_t maximumBet = 0;  // 0: no maximum
  Split horn = Split::Whole, cAndE = Split::Whole;
  bool casinoBigSixEight = false;  // Big Six and Big Eight lose to any seven, the come-out's too
  int32_t bar = 2;                 // the total that bars the don't bets: a push for them on the come-out
  // by point number: the multiples of `odds` and `layOdds` (0 elsewhere), and whether any is set
  std::array<uint8_t, 13> oddsOn{}, layOn{};
  bool ownOdds = false;

  const BetRules& operator[](RuleRow row) const { return rows[row]; }
  // The most odds behind `flat` on the point number, the configured multiple standing in for a 0.
  int64_t OddsLimit(int32_t number, bool lay, int32_t flat, int configured) const {
    const uint8_t m = number >= 0 && number <= 12 ? (lay ? layOn : oddsOn)[size_t(number)] : 0;
    return int64_t(m != 0 ? m : configured) * flat;
  }
  // Whether the table sets its own odds limits in place of the configured multiple.
  bool OwnOdds() const { return ownOdds; }
  // Works out the look-ups above from `odds` and `layOdds` (the reader and the classic table call it).
  void IndexOdds();
  bool IsClassic() const { return key == "classic"; }
};

// The classic table: the game's own, played unless a table is chosen.
const std::shared_ptr<const TableRules>& ClassicRules();

// The presets by key ("classic" first), each with its rule file's text.
struct TablePreset {
  const char* key;
  const char* text;
};
const std::vector<TablePreset>& TablePresets();

// A rule file that cannot be read: the file, the line (0 for the whole file), the key and what is wrong.
struct RuleFileError {
  std::string file;
  int line = 0;
  std::string key;
  std::string what;
  std::string Message() const;  // "FILE, line N, key K: WHAT"
};

// The rules of a rule file's text: the classic table's with what the file sets. `file` names it in errors and
// becomes the rules' key. Returns false with `error` filled when the text cannot be read.
bool ReadTableRules(const std::string& text, const std::string& file, TableRules& rules, RuleFileError& error);
// A preset's key or a rule file's path: the rules, or false with `error`.
bool LoadTableRules(const std::string& keyOrPath, TableRules& rules, RuleFileError& error);
// The rules in full as a rule file: what reading it gives back, the key aside.
std::string WriteTableRules(const TableRules& rules);

// A help page with the table's own pay lines: each "<!--pays:KEY-->words<!--/pays-->" gets the words of the rule
// file's KEY at this table ("place-6" gives "7 to 6", "place-6-unit" "$6", "bar" "2", "dont-wins" "3 or 12",
// "horn" and "c-and-e" the row's whole payout). An unknown KEY keeps its words.
std::string FillPayLines(const std::string& page, const TableRules& rules);

// What a row pays in words ("9 to 5, in units of $5", "1 to 1, 2 to 1 on 2, 3 to 1 on 12").
std::string PaysText(const BetRules& row);
// The row of a table area's bet; kRowCount for an area that is none (a label, a come or don't box).
extern const std::array<RuleRow, 61> kRowOfArea;
inline RuleRow RowOfArea(int32_t area) {
  return area >= 0 && area <= 60 ? kRowOfArea[size_t(area)] : kRowCount;
}
