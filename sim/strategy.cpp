// The bets a run can keep up, their names on the command line, and the named strategies.
#include "sim/strategy.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "model/bets.h"
#include "model/menu_items.h"
#include "model/point_numbers.h"

namespace sim {

namespace {

// The area each kind of bet is offered on, in the kinds' order; 0 for the odds behind every number.
constexpr int32_t kKindAreas[KindCount] = {
    kAreaPassLine, kAreaPassLineOdds, kAreaDontPass,  kAreaDontCome, kAreaCome, 0,        0,           kAreaField,
    kAreaFour,     kAreaFive,         kAreaSix,       kAreaEight,    kAreaNine, kAreaTen, kAreaBigSix, kAreaBigEight,
    kAreaHardFour, kAreaHardSix,      kAreaHardEight, kAreaHardTen,  kAreaHorn, kAreaTwo, kAreaThree,  kAreaSeven,
    kAreaEleven,   kAreaTwelve,       kAreaAnyCraps,  kAreaCAndE,
};

// A menu item's text without "&". The Hardways items are named with their menu ("Hardways Four"), and
// the Don't Come bet, which the Don't Pass item offers during a point, by its area.
std::string MenuName(const Bet& bet) {
  if (bet.area == kAreaDontCome) return AreaName(bet.area);
  std::string name;
  for (const char* c = bet.menuText; *c != '\0'; ++c)
    if (*c != '&') name += *c;
  return bet.area >= kAreaHardFour && bet.area <= kAreaHardTen ? "Hardways " + name : name;
}

BetRow RowOfBet(const Bet& bet, int kind, int number, Offer offer) {
  return {bet.shortName, betSlots[SlotNumber(bet.slot)].name, MenuName(bet), kind, bet.menuItem, number, offer};
}

std::vector<BetRow> MakeRows() {
  std::vector<BetRow> rows;
  for (int kind = 0; kind < KindCount; ++kind) {
    if (kind == KindComeOdds) {
      rows.push_back({"comeOdds", "", "Come Odds", KindComeOdds, kMenuComeFourOdds, 0, Offer::Odds});
    } else if (kind == KindLayOdds) {
      rows.push_back({"layOdds", "", "Don't Odds", KindLayOdds, kMenuDontFourOdds, 0, Offer::Odds});
    } else {
      const Bet& bet = *BetOfArea(kKindAreas[kind]);
      const Offer offer = bet.rule == BetRule::Odds                      ? Offer::Odds
                          : kind == KindPassLine || kind == KindDontPass ? Offer::ComeOut
                          : kind == KindDontCome || kind == KindCome     ? Offer::Point
                                                                         : Offer::Always;
      rows.push_back(RowOfBet(bet, kind, 0, offer));
    }
  }
  // The odds behind the bet on one number, by the Odds menu's items.
  for (const PointNumber& n : pointNumbers)
    rows.push_back(RowOfBet(*BetOfArea(n.comeOddsArea), KindComeOdds, n.number, Offer::Odds));
  for (const PointNumber& n : pointNumbers)
    rows.push_back(RowOfBet(*BetOfArea(n.layOddsArea), KindLayOdds, n.number, Offer::Odds));
  return rows;
}

std::string Folded(const std::string& s) {
  std::string out;
  for (unsigned char c : s)
    if (c != ' ' && c != '\'' && c != '-' && c != '_' && c != '&') out += char(std::tolower(c));
  return out;
}

int RowOf(const char* name) {
  const std::vector<BetRow>& rows = BetRows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (std::string(rows[i].name) == name) return int(i);
  return -1;
}

BetOrder Flat(const char* name, int32_t amount, int maxCount = 0) {
  return BetOrder{RowOf(name), amount, false, maxCount};
}
BetOrder FullOdds(const char* name) {
  return BetOrder{RowOf(name), 0, true, 0};
}

// The row of the table's rules that each kind of bet plays by, in the kinds' order.
constexpr RuleRow kKindRows[KindCount] = {
    kRowPassLine, kRowPassLineOdds, kRowDontPass, kRowDontCome, kRowCome,   kRowComeOdds, kRowDontOdds,
    kRowField,    kRowPlace4,       kRowPlace5,   kRowPlace6,   kRowPlace8, kRowPlace9,   kRowPlace10,
    kRowBigSix,   kRowBigEight,     kRowHard4,    kRowHard6,    kRowHard8,  kRowHard10,   kRowHorn,
    kRowTwo,      kRowThree,        kRowSeven,    kRowEleven,   kRowTwelve, kRowAnyCraps, kRowCAndE,
};

// The most a bet of one dollar brings back on one roll, its stake included, in halves of a dollar (rounded
// up), as the table pays it; and on how many slots at once it can stand (a Come or Don't Come bet in its box
// and on all six numbers). A slot of no kind is taken at the most of any bet, on all seven.
struct MostBack {
  int64_t halves;
  int64_t copies;
};
MostBack MostBackOf(int kind, const TableRules& rules) {
  if (kind < 0 || kind >= KindCount) {
    int64_t most = 0;
    for (int k = 0; k < KindCount; ++k) most = std::max(most, MostBackOf(k, rules).halves);
    return {most, 7};
  }
  // The place bets share one bound: the most that any number pays.
  const bool place = kind >= KindPlace4 && kind <= KindPlace10;
  int64_t halves = 2;
  for (int k = place ? KindPlace4 : kind; k <= (place ? KindPlace10 : kind); ++k)
    for (const Pay& pay : rules[kKindRows[k]].pays)
      if (pay.to > 0) halves = std::max(halves, (2 * (int64_t(pay.per) + pay.to) + pay.per - 1) / pay.per);
  return {halves, kind == KindCome || kind == KindDontCome ? 7 : 1};
}

// Six dollars on the six and the eight for every five of the unit (at least one unit of 6).
int32_t SixEight(int32_t unit) {
  return 6 * (unit / 5 > 0 ? unit / 5 : 1);
}

}  // namespace

std::optional<int64_t> WholeNumber(const std::string& text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

int32_t KindArea(int kind) {
  return kind >= 0 && kind < KindCount ? kKindAreas[kind] : 0;
}

const char* KindName(int kind) {
  return kind >= 0 && kind < KindCount ? BetRows()[size_t(kind)].name : "?";
}

const std::vector<BetRow>& BetRows() {
  static const std::vector<BetRow> rows = MakeRows();
  return rows;
}

int FindBetRow(const std::string& name) {
  const std::string key = Folded(name);
  if (key.empty()) return -1;
  const std::vector<BetRow>& rows = BetRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const BetRow& r = rows[i];
    if (key == Folded(r.name) || key == Folded(r.slotName) || key == Folded(r.menuName)) return int(i);
  }
  // The bets' own names where the menu's are shared: "Hard Four" beside the Hardways menu's "Four".
  static const char* const kHard[4][2] = {
      {"hardfour", "hard4"}, {"hardsix", "hard6"}, {"hardeight", "hard8"}, {"hardten", "hard10"}};
  for (const auto& h : kHard)
    if (key == h[0]) return RowOf(h[1]);
  return -1;
}

const std::vector<std::string>& StrategyNames() {
  static const std::vector<std::string> names = {"pass-odds",  "dont-pass-lay", "come-odds", "place-6-8",
                                                 "iron-cross", "field",         "hardways",  "any-seven"};
  return names;
}

void CheckBets(const std::vector<BetOrder>& bets, const TableSettings& table, int64_t rolls) {
  const std::vector<BetRow>& rows = BetRows();
  // The largest flat bet that odds of each kind can stand behind.
  int64_t flatFor[KindCount] = {};
  for (const BetOrder& b : bets) {
    const int kind = rows[size_t(b.row)].kind;
    const int odds = kind == KindPassLine                           ? KindPassLineOdds
                     : kind == KindCome                             ? KindComeOdds
                     : kind == KindDontPass || kind == KindDontCome ? KindLayOdds
                                                                    : -1;
    if (odds >= 0 && b.amount > flatFor[odds]) flatFor[odds] = b.amount;
  }
  int64_t halves = 0, stakes = 0;
  for (const BetOrder& b : bets) {
    const BetRow& r = rows[size_t(b.row)];
    int64_t amount = b.amount;
    int64_t copies = MostBackOf(r.kind, *table.rules).copies;
    if (r.offer == Offer::Odds) {
      const int64_t flat = flatFor[r.kind];
      if (flat == 0)
        throw Fault{std::string("the ") + r.name + " bet is never placed: odds need " +
                    (r.kind == KindPassLineOdds ? "a passLine bet"
                     : r.kind == KindComeOdds   ? "a come bet"
                                                : "a dontPass or dontCome bet") +
                    " to stand behind"};
      // The table never takes more odds than the limit (and an odds bet of 4 may go up to 5).
      int64_t most = 0;
      for (int32_t n : {4, 5, 6})
        most = std::max(most, table.rules->OddsLimit(n, r.kind == KindLayOdds, 1, table.oddsMultiple));
      const int64_t limit = most * flat + 1;
      if (b.fullOdds || amount > limit) amount = limit;
      copies = r.number != 0 ? 1 : 6;
    }
    halves += MostBackOf(r.kind, *table.rules).halves * amount * copies;
    stakes += amount * copies;
  }
  if (halves / 2 > kMostCash)
    throw Fault{"the bets could bring back $" + std::to_string(halves / 2) +
                " on one roll, more than 32-bit cash can hold beside them (at most $" + std::to_string(kMostCash) +
                "); make them smaller"};
  // Every sum of a run (wagered, net, top-ups) stays far inside 64 bits.
  if (rolls > 0 && stakes > 0 && rolls > (int64_t(1) << 62) / (64 * stakes))
    throw Fault{"--rolls " + std::to_string(rolls) + " with these bets could count more dollars than 64 bits hold"};
}

int64_t MostOnOneBet(int kind, const TableRules& rules) {
  return 2 * kMostCash / MostBackOf(kind, rules).halves;
}

bool StrategyBets(const std::string& name, int32_t unit, std::vector<BetOrder>& bets) {
  bets.clear();
  if (name == "pass-odds") {
    bets = {Flat("passLine", unit), FullOdds("passLineOdds")};
  } else if (name == "dont-pass-lay") {
    bets = {Flat("dontPass", unit), FullOdds("layOdds")};
  } else if (name == "come-odds") {
    bets = {Flat("passLine", unit), FullOdds("passLineOdds"), Flat("come", unit, 2), FullOdds("comeOdds")};
  } else if (name == "place-6-8") {
    bets = {Flat("place6", SixEight(unit)), Flat("place8", SixEight(unit))};
  } else if (name == "iron-cross") {
    bets = {Flat("field", unit), Flat("place5", unit), Flat("place6", SixEight(unit)), Flat("place8", SixEight(unit))};
  } else if (name == "field") {
    bets = {Flat("field", unit)};
  } else if (name == "hardways") {
    bets = {Flat("hard4", unit), Flat("hard6", unit), Flat("hard8", unit), Flat("hard10", unit)};
  } else if (name == "any-seven") {
    bets = {Flat("seven", unit)};
  } else {
    return false;
  }
  return true;
}

BetOrder ReadBet(const std::string& text, const TableSettings& table) {
  const size_t eq = text.find('=');
  if (eq == std::string::npos) throw Fault{"--bet needs NAME=AMOUNT, not \"" + text + "\""};
  const std::string name = text.substr(0, eq), amount = text.substr(eq + 1);
  const int row = FindBetRow(name);
  if (row < 0) throw Fault{"no bet is named \"" + name + "\" (see --help)"};
  const BetRow& r = BetRows()[size_t(row)];
  BetOrder order;
  order.row = row;
  if (amount == "full") {
    if (r.offer != Offer::Odds) throw Fault{"--bet " + text + ": only odds can be \"full\""};
    order.fullOdds = true;
    return order;
  }
  const auto n = WholeNumber(amount);
  const bool digits = !amount.empty() && amount.find_first_not_of("0123456789") == std::string::npos;
  if (digits && (!n || *n > 2147483647))
    throw Fault{"--bet " + text + ": the amount is too large: at most 2147483647 dollars"};
  if (!n || *n < 1) throw Fault{"--bet " + text + ": the amount must be a whole number of dollars"};
  order.amount = int32_t(*n);
  int64_t cost = *n;
  if (r.kind == KindHorn) cost = 4 * (*n / 4 > 0 ? *n / 4 : 1);
  if (*n < table.minimumBet || cost < table.minimumBet)
    throw Fault{"--bet " + text + ": the table would refuse it (the minimum is " + std::to_string(table.minimumBet) +
                ")"};
  return order;
}

}  // namespace sim
