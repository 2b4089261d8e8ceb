// The table of every bet: what it pays, its exact edge, and where it pays otherwise than a casino.
#include <algorithm>
#include <cstdlib>

#include "model/bet_areas.h"
#include "model/bets.h"
#include "model/game_state.h"
#include "odds/engine_table.h"
#include "odds/odds.h"

namespace odds {

namespace {

// The areas a bet can be placed on, in the table's order; the Don't Pass strip takes Don't Come
// bets while a point is on.
std::vector<int> BetAreas(bool pointOn) {
  return {1, pointOn ? 4 : 3, 5, 2, 6, 7, 8, 9, 10, 11, 27, 26, 12, 21, 19, 17, 13, 15, 20, 28, 22, 23, 24, 25};
}

bool IsLineBet(int area) {
  return area >= 1 && area <= 5 && area != 2;
}

// The usual casino rules that a table's payouts are held against: the Strip preset's.
const TableRules& CasinoReference() {
  static const TableRules reference = [] {
    TableRules r;
    RuleFileError error;
    LoadTableRules("strip", r, error);
    return r;
  }();
  return reference;
}

bool IsHardway(int area) {
  return area >= 22 && area <= 25;
}

void FacesOf(int total, bool hard, int& face1, int& face2) {
  if (hard) {
    face1 = face2 = total / 2;
  } else if (total - 1 <= 6) {
    face1 = 1;
    face2 = total - 1;
  } else {
    face1 = total - 6;
    face2 = 6;
  }
}

std::string Dollars(const mpq_class& amount) {
  if (amount.get_den() == 1) return "$" + amount.get_num().get_str();
  const mpq_class half = amount * 100 + mpq_class(1, 2);  // amounts are never negative here
  const mpz_class cents = half.get_num() / half.get_den();
  std::string c = cents.get_str();
  while (c.size() < 3) c = "0" + c;
  return "$" + c.substr(0, c.size() - 2) + "." + c.substr(c.size() - 2);
}

// One roll of a bet alone on the table: what the table paid (its winnings), or that it still stands.
struct OneRoll {
  int64_t stake = 0, change = 0;
  bool stands = false;
};

OneRoll RollOnce(const Situation& where, int area, int32_t amount, int point, int face1, int face2) {
  EngineTable table(where);
  table.Clear(point);
  OneRoll r;
  r.stake = table.Offer(area, amount);
  table.Roll(face1, face2);
  r.change = table.Cash();
  r.stands = !table.TableEmpty();
  return r;
}

std::string CompareWithCasino(const Situation& where, int area, int32_t amount, int32_t stake) {
  const RuleRow rowOf = RowOfArea(area);
  if (rowOf == kRowCount || IsLineBet(area)) return "";  // the line bets pay even money at every table
  const BetRules& casinoRow = CasinoReference()[rowOf];
  std::string more, less;
  for (int total = 2; total <= 12; ++total) {
    const Pay pay = casinoRow.pays[size_t(total)];
    if (pay.to == 0 || !casinoRow.Wins(total)) continue;
    int face1 = 0, face2 = 0;
    FacesOf(total, IsHardway(area), face1, face2);
    const int point = total == 4 ? 10 : 4;  // a point on, so that every bet works
    const OneRoll r = RollOnce(where, area, amount, point, face1, face2);
    const mpq_class paid = r.change;  // the stake came back with the winnings
    const mpq_class casino = mpq_class(pay.to, pay.per) * stake;
    if (paid == casino) continue;
    std::string& to = paid > casino ? more : less;
    to += std::string(to.empty() ? "" : ", ") + Dollars(paid) + " on " + std::to_string(total) + " (a casino " +
          Dollars(casino) + ")";
  }
  std::string line;
  if (!more.empty()) line = "pays more than the usual casino rule: " + more;
  if (!less.empty()) line += std::string(line.empty() ? "pays less than the usual casino rule: " : "; less: ") + less;
  if ((rowOf == kRowBigSix || rowOf == kRowBigEight) && casinoRow.Loses(7) && !where.rules->rows[rowOf].Loses(7)) {
    // the usual casino's Big Six and Big Eight lose to every seven
    const OneRoll r = RollOnce(where, area, amount, 0, 1, 6);
    if (r.stands)
      line += std::string(line.empty() ? "" : "; ") +
              "a come-out seven leaves it standing while bets are off on the come-out (a casino's loses)";
  }
  if (!line.empty()) line[0] = char(std::toupper(static_cast<unsigned char>(line[0])));
  return line;
}

// The odds behind a line bet of `flat`: what the table pays on each number against true odds.
std::string CompareOdds(const Situation& where, int area, int32_t flat) {
  const bool lay = area == kAreaDontPass || area == kAreaDontCome;
  std::string less;
  for (const PointNumber& number : pointNumbers) {
    const int n = number.number;
    // the flat bet standing on its number
    const int slot = SlotNumber(lay ? number.dontCome : number.come);
    EngineTable table(where);
    table.Clear(n, {{slot, flat}});
    const int64_t odds = table.TopUpOdds();
    int face1 = 0, face2 = 0;
    FacesOf(lay ? 7 : n, false, face1, face2);
    table.Roll(face1, face2);
    const mpq_class paid = table.Cash() + odds - 2 * int64_t(flat) - odds;  // the odds' winnings alone
    // the seven's 6 ways against the number's
    mpq_class trueOdds = lay ? mpq_class(number.ways, 6) : mpq_class(6, number.ways);
    trueOdds.canonicalize();
    const mpq_class owed = trueOdds * odds;
    if (paid < owed)
      less += std::string(less.empty() ? "" : ", ") + Dollars(paid) + " on " + std::to_string(n) + " for $" +
              std::to_string(odds) + (lay ? " laid" : "") + " (true odds " + Dollars(owed) + ")";
  }
  return less.empty() ? "" : "Odds cut to whole dollars pay less than true odds: " + less;
}

}  // namespace

std::string PaysText(const TableRules& rules, int area) {
  const RuleRow row = RowOfArea(area);
  return row != kRowCount ? ::PaysText(rules[row]) : "";
}

std::string PaysText(int area) {
  return PaysText(Rules(), area);
}

std::string OddsText(const TableRules& rules, int multiple, bool lay) {
  std::array<int, 3> m{};
  for (size_t i = 0; i < 3; ++i) {
    const uint8_t own = (lay ? rules.layOdds : rules.odds)[i];
    m[i] = own != 0 ? own : multiple;
  }
  if (m[0] == m[1] && m[1] == m[2]) return std::to_string(m[0]) + "x";
  return std::to_string(m[0]) + "-" + std::to_string(m[1]) + "-" + std::to_string(m[2]) + "x";
}

std::string FractionText(const mpq_class& value) {
  mpq_class v = value;
  v.canonicalize();
  return v.get_num().get_str() + "/" + v.get_den().get_str();
}

std::string EdgePercentText(const mpq_class& expectedNet, int decimals) {
  mpz_class scale = 1;
  for (int i = 0; i < decimals + 2; ++i) scale *= 10;
  const mpq_class scaled = -expectedNet * scale;
  const bool negative = sgn(scaled) < 0;
  const mpq_class magnitude = negative ? mpq_class(-scaled) : scaled;
  const mpz_class rounded = (magnitude.get_num() * 2 + magnitude.get_den()) / (magnitude.get_den() * 2);
  std::string digits = rounded.get_str();
  while (int(digits.size()) <= decimals) digits = "0" + digits;
  std::string text = digits.substr(0, digits.size() - size_t(decimals));
  if (decimals > 0) text += "." + digits.substr(digits.size() - size_t(decimals));
  return (negative && sgn(rounded) != 0 ? "-" : "") + text;
}

std::vector<Row> EdgeTable(const Situation& where, int32_t stake, const std::vector<int>& oddsMultiples) {
  struct Entry {
    Row row;
    std::vector<Row> odds;
  };
  std::vector<Entry> entries;
  const bool pointOn = where.point > 0 || where.anyPoint;
  for (int area : BetAreas(pointOn)) {
    const Figure f = Evaluate(where, area, stake);
    if (!f.placed) continue;
    Entry e;
    e.row.area = area;
    e.row.bet = AreaName(area);
    e.row.stake = f.stake;
    e.row.pays = PaysText(*where.rules, area);
    e.row.expectedNet = f.expectedNet;
    e.row.vsCasino = CompareWithCasino(where, area, stake, f.stake);
    if (IsLineBet(area)) {
      // A table that sets its own odds has one limit; the classic table's is the configured multiple.
      const bool own = where.rules->odds != std::array<uint8_t, 3>{};
      for (int m : own ? std::vector<int>{where.oddsMultiple} : oddsMultiples) {
        Situation with = where;
        with.oddsMultiple = uint8_t(m);
        const Figure o = Evaluate(with, area, stake, true);
        Row r = e.row;
        r.odds = own ? -1 : m;
        r.oddsText = OddsText(*where.rules, m, area == kAreaDontPass || area == kAreaDontCome);
        r.pays = PaysText(*where.rules, area) + ", " +
                 PaysText(*where.rules,
                          area == kAreaDontPass || area == kAreaDontCome ? kAreaDontFourOdds : kAreaPassLineOdds);
        r.expectedNet = o.expectedNet;
        r.perTotalStaked = o.perTotalStaked;
        r.vsCasino = CompareOdds(with, area, f.stake);
        e.odds.push_back(r);
      }
    }
    entries.push_back(std::move(e));
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.row.expectedNet > b.row.expectedNet; });
  std::vector<Row> rows;
  for (Entry& e : entries) {
    rows.push_back(e.row);
    for (Row& r : e.odds) rows.push_back(r);
  }
  return rows;
}

}  // namespace odds
