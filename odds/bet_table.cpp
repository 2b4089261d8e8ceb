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

// What the usual casino rule pays a winning roll, per dollar bet: a total and a fraction.
struct CasinoPay {
  int total, num, den;
};

// clang-format off
std::vector<CasinoPay> CasinoRule(int area) {
  switch (area) {
    case 2: return {{2, 2, 1}, {3, 1, 1}, {4, 1, 1}, {9, 1, 1}, {10, 1, 1}, {11, 1, 1}, {12, 2, 1}};
    case 6: return {{4, 9, 5}};
    case 7: return {{5, 7, 5}};
    case 8: return {{6, 7, 6}};
    case 9: return {{8, 7, 6}};
    case 10: return {{9, 7, 5}};
    case 11: return {{10, 9, 5}};
    case 12: return {{7, 4, 1}};
    case 13: return {{11, 15, 1}};
    case 15: return {{12, 30, 1}};
    case 17: return {{3, 15, 1}};
    case 19: return {{2, 30, 1}};
    // a casino's horn is four single-number bets: the winning quarter is paid, the other three lose
    case 20: return {{2, 27, 4}, {3, 3, 1}, {11, 3, 1}, {12, 27, 4}};
    case 21: return {{2, 7, 1}, {3, 7, 1}, {12, 7, 1}};
    case 22: return {{4, 7, 1}};
    case 23: return {{6, 9, 1}};
    case 24: return {{8, 9, 1}};
    case 25: return {{10, 7, 1}};
    case 26: return {{8, 1, 1}};
    case 27: return {{6, 1, 1}};
    // half on any craps at 7 to 1, half on eleven at 15 to 1, the other half lost
    case 28: return {{2, 3, 1}, {3, 3, 1}, {12, 3, 1}, {11, 7, 1}};
    default: return {};
  }
}
// clang-format on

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
  std::string more, less;
  for (const CasinoPay& c : CasinoRule(area)) {
    int face1 = 0, face2 = 0;
    FacesOf(c.total, IsHardway(area), face1, face2);
    const int point = c.total == 4 ? 10 : 4;  // a point on, so that every bet works
    const OneRoll r = RollOnce(where, area, amount, point, face1, face2);
    const mpq_class paid = r.change;  // the stake came back with the winnings
    const mpq_class casino = mpq_class(c.num, c.den) * stake;
    if (paid == casino) continue;
    std::string& to = paid > casino ? more : less;
    to += std::string(to.empty() ? "" : ", ") + Dollars(paid) + " on " + std::to_string(c.total) + " (a casino " +
          Dollars(casino) + ")";
  }
  std::string line;
  if (!more.empty()) line = "pays more than the usual casino rule: " + more;
  if (!less.empty()) line += std::string(line.empty() ? "pays less than the usual casino rule: " : "; less: ") + less;
  if (area == 26 || area == 27) {
    // a casino's Big Six and Big Eight lose to every seven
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

std::string PaysText(int area) {
  const Bet* bet = BetOfArea(area);
  return bet != nullptr ? bet->pays : "";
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
    e.row.pays = PaysText(area);
    e.row.expectedNet = f.expectedNet;
    e.row.vsCasino = CompareWithCasino(where, area, stake, f.stake);
    if (IsLineBet(area)) {
      for (int m : oddsMultiples) {
        Situation with = where;
        with.oddsMultiple = uint8_t(m);
        const Figure o = Evaluate(with, area, stake, true);
        Row r = e.row;
        r.odds = m;
        r.pays = "1 to 1, " +
                 PaysText(area == kAreaDontPass || area == kAreaDontCome ? kAreaDontFourOdds : kAreaPassLineOdds);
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
