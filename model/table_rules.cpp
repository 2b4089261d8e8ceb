// The classic table's rows, the rule files' reader and writer, and the words a row's payout is told in.
#include "model/table_rules.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <sstream>

#include "model/bet_areas.h"

namespace {

// Bit sets: {2, 3, 12} sets bits 2, 3 and 12, so a membership test is one shift and a mask.
constexpr Totals kCraps = TotalsOf({2, 3, 12});
constexpr Totals kPoints = TotalsOf({4, 5, 6, 8, 9, 10});

// Every total of `set` pays `pay`.
void PayOn(BetRules& row, Totals set, Pay pay) {
  // Only the bits 2 to 12 are looked at, the totals two dice can make; stray bits outside them
  // cost nothing.
  for (int t = 2; t <= 12; ++t)
    if ((set >> t) & 1u) row.pays[size_t(t)] = pay;
}

// Pays `pay` on the winning totals only. Number, unit, pushes and forOne keep their defaults, so a
// row that needs them, or a second pay, gets it after this call.
BetRules Row(const char* name, int32_t area, Totals wins, Totals loses, Pay pay, bool worksOnComeOut = true) {
  BetRules row;
  row.name = name;
  row.area = area;
  row.wins = wins;
  row.loses = loses;
  row.worksOnComeOut = worksOnComeOut;
  PayOn(row, wins, pay);
  return row;
}

// The Horn and C and E from the single-number bets, as the table splits them.
void WorkOutHornAndCAndE(TableRules& r) {
  // Reads the single-number rows, so these must hold their final pays first. It overwrites what it
  // sets and can be run again after a pay or a split mode has changed.
  BetRules& horn = r.rows[kRowHorn];
  const std::pair<RuleRow, int> singles[] = {{kRowTwo, 2}, {kRowThree, 3}, {kRowEleven, 11}, {kRowTwelve, 12}};
  for (const auto& [single, t] : singles) {
    const Pay p = r.rows[single].pays[size_t(t)];
    // A quarter stands on each number; split, the three quarters on the other numbers are lost.
    Pay q{p.to, 4 * p.per};
    // Twelve at 30 to 1 is 30 to 4 whole, and stays unreduced so that it is told that way. Split,
    // the three lost quarters come off: 30 - 3 = 27, so 27 to 4; eleven at 15 to 1 gives 12 to 4,
    // reduced to 3 to 1.
    if (r.horn == Split::Split) {
      q.to -= 3 * p.per;
      const int32_t common = std::gcd(q.to, q.per);
      q = {q.to / common, q.per / common};
    }
    horn.pays[size_t(t)] = q;
  }
  // Half stands on craps, half on the eleven. Whole, the eleven's half is paid with the other half kept.
  BetRules& ce = r.rows[kRowCAndE];
  // Any Craps pays the same on 2, 3 and 12, so the pay on 2 stands for all three.
  const Pay craps = r.rows[kRowAnyCraps].pays[2], eleven = r.rows[kRowEleven].pays[11];
  // The craps side loses the eleven's half in both modes: 7 to 1 gives (7 - 1) to 2, which is 3 to
  // 1. The eleven at 15 to 1 gives 15 to 2 whole, or 14 to 2, reduced to 7 to 1, when split.
  Pay onCraps{craps.to - craps.per, 2 * craps.per};
  Pay onEleven = r.cAndE == Split::Whole ? Pay{eleven.to, 2 * eleven.per} : Pay{eleven.to - eleven.per, 2 * eleven.per};
  for (Pay* p : {&onCraps, &onEleven}) {
    const int32_t common = std::gcd(p->to, p->per);
    // The whole eleven is left as half its pay, over 2, even where it could be reduced: 16 to 1
    // would be told as 16 to 2.
    if (common > 1 && !(p == &onEleven && r.cAndE == Split::Whole)) *p = {p->to / common, p->per / common};
  }
  PayOn(ce, kCraps, onCraps);
  ce.pays[11] = onEleven;
}

// The don't bets' totals with the barred number a push.
void Bar(TableRules& r) {
  // With the bar on 2 the first roll wins on 3 and 12 and pushes on 2; with it on 12 it wins on 2
  // and 3. The pays are cleared before they are set, so a second run with another bar leaves
  // nothing of the first.
  for (RuleRow row : {kRowDontPass, kRowDontCome}) {
    BetRules& b = r.rows[row];
    b.pushes = TotalsOf({r.bar});
    b.wins = Totals(kCraps & ~b.pushes);  // on its first roll; after that, the seven before its number
    b.pays = {};
    PayOn(b, b.wins, {1, 1});
    // The seven is not among the wins, since it loses on the first roll, but it needs a pay for
    // when it comes before the bet's number.
    b.pays[7] = {1, 1};
  }
}

// In the classic game no total is listed as losing these bets; at a casino table the seven is.
// Both cases are written, so a changed setting always replaces the earlier one.
void BigSixEight(TableRules& r) {
  for (RuleRow row : {kRowBigSix, kRowBigEight}) r.rows[row].loses = r.casinoBigSixEight ? TotalsOf({7}) : 0;
}

// Builds every row first and the derived values last, because the Horn and C and E are worked out
// from the single-number and Any Craps rows.
TableRules MakeClassic() {
  TableRules r;
  auto& rows = r.rows;
  rows[kRowPassLine] = Row("Pass Line", kAreaPassLine, TotalsOf({7, 11}), kCraps, {1, 1});
  // The points are not in `wins`, which holds the first roll's winners; they get a pay here for
  // when the bet's point is made.
  PayOn(rows[kRowPassLine], kPoints, {1, 1});
  rows[kRowCome] = Row("Come", kAreaCome, TotalsOf({7, 11}), kCraps, {1, 1});
  PayOn(rows[kRowCome], kPoints, {1, 1});
  // Both don't rows start without winners; Bar fills in their wins, pushes and pays from the
  // barred total.
  rows[kRowDontPass] = Row("Don't Pass", kAreaDontPass, 0, TotalsOf({7, 11}), {1, 1});
  rows[kRowDontCome] = Row("Don't Come", kAreaDontCome, 0, TotalsOf({7, 11}), {1, 1});
  rows[kRowField] = Row("Field", kAreaField, TotalsOf({2, 3, 4, 9, 10, 11, 12}), TotalsOf({5, 6, 7, 8}), {1, 1});
  // Row has put even money on all seven winning totals; 2 and 12 are then raised, to 2 to 1 and 3
  // to 1.
  rows[kRowField].pays[2] = {2, 1};
  rows[kRowField].pays[12] = {3, 1};
  struct Place {
    RuleRow row;
    const char* name;
    int32_t area, number;
    Pay pay;
    int32_t unit;
  };
  // The unit is the pay's `per`, so a bet in whole units pays without a cut: $12 on the six at 7
  // to 6 wins $14.
  for (const Place& p :
       {Place{kRowPlace4, "Four", kAreaFour, 4, {9, 5}, 5}, Place{kRowPlace5, "Five", kAreaFive, 5, {7, 5}, 5},
        Place{kRowPlace6, "Six", kAreaSix, 6, {7, 6}, 6}, Place{kRowPlace8, "Eight", kAreaEight, 8, {7, 6}, 6},
        Place{kRowPlace9, "Nine", kAreaNine, 9, {7, 5}, 5}, Place{kRowPlace10, "Ten", kAreaTen, 10, {9, 5}, 5}}) {
    rows[p.row] = Row(p.name, p.area, TotalsOf({p.number}), TotalsOf({7}), p.pay, false);
    rows[p.row].number = p.number;
    rows[p.row].unit = p.unit;
  }
  // For a one-roll bet every total that does not win loses, hence the complement. The cast is
  // needed because ~ widens the set to int.
  rows[kRowSeven] = Row("Seven", kAreaSeven, TotalsOf({7}), Totals(~TotalsOf({7})), {4, 1});
  rows[kRowEleven] = Row("Eleven", kAreaEleven, TotalsOf({11}), Totals(~TotalsOf({11})), {15, 1});
  rows[kRowTwelve] = Row("Twelve", kAreaTwelve, TotalsOf({12}), Totals(~TotalsOf({12})), {30, 1});
  rows[kRowThree] = Row("Three", kAreaThree, TotalsOf({3}), Totals(~TotalsOf({3})), {15, 1});
  rows[kRowTwo] = Row("Aces", kAreaTwo, TotalsOf({2}), Totals(~TotalsOf({2})), {30, 1});
  // The empty pay is 0 to 1 until WorkOutHornAndCAndE fills it in. The unit of 4 lets a whole
  // dollar stand on each of the four numbers.
  rows[kRowHorn] = Row("Horn", kAreaHorn, TotalsOf({2, 3, 11, 12}), Totals(~TotalsOf({2, 3, 11, 12})), {});
  rows[kRowHorn].unit = 4;
  rows[kRowAnyCraps] = Row("Any Craps", kAreaAnyCraps, kCraps, Totals(~kCraps), {7, 1});
  rows[kRowCAndE] = Row("C and E", kAreaCAndE, TotalsOf({2, 3, 11, 12}), Totals(~TotalsOf({2, 3, 11, 12})), {});
  struct Hard {
    RuleRow row;
    const char* name;
    int32_t area, number;
    Pay pay;
  };
  // The number is in both the wins and the loses, because a total does not tell a pair from the
  // easy way. These sets alone cannot decide a hardway; the two faces are needed too.
  for (const Hard& h :
       {Hard{kRowHard4, "Hard Four", kAreaHardFour, 4, {7, 1}}, Hard{kRowHard6, "Hard Six", kAreaHardSix, 6, {9, 1}},
        Hard{kRowHard8, "Hard Eight", kAreaHardEight, 8, {9, 1}},
        Hard{kRowHard10, "Hard Ten", kAreaHardTen, 10, {7, 1}}}) {
    // the easy way and the seven lose it
    rows[h.row] = Row(h.name, h.area, TotalsOf({h.number}), TotalsOf({h.number, 7}), h.pay, false);
    rows[h.row].number = h.number;
  }
  rows[kRowBigSix] = Row("Big Six", kAreaBigSix, TotalsOf({6}), 0, {1, 1});
  rows[kRowBigEight] = Row("Big Eight", kAreaBigEight, TotalsOf({8}), 0, {1, 1});
  // Odds pay true odds, cut to whole dollars; laid, the other way round.
  rows[kRowPassLineOdds] = Row("Passline Odds", kAreaPassLineOdds, kPoints, TotalsOf({7}), {});
  rows[kRowComeOdds] = Row("Come Odds", kAreaComeFourOdds, kPoints, TotalsOf({7}), {}, false);
  rows[kRowDontOdds] = Row("Don't Odds", kAreaDontFourOdds, TotalsOf({7}), kPoints, {}, false);
  // The seven comes six ways out of 36, against three for 4 or 10, four for 5 or 9 and five for 6
  // or 8. That gives 6 to 3, 6 to 4 and 6 to 5, held here in lowest terms.
  const std::pair<int, Pay> trueOdds[] = {{4, {2, 1}}, {5, {3, 2}}, {6, {6, 5}},
                                          {8, {6, 5}}, {9, {3, 2}}, {10, {2, 1}}};
  for (const auto& [n, pay] : trueOdds) {
    rows[kRowPassLineOdds].pays[size_t(n)] = pay;
    rows[kRowComeOdds].pays[size_t(n)] = pay;
    // The don't odds win on the seven, yet their pays are indexed by the point number, since the
    // price depends on the point: laid against a 4, $2 wins $1.
    rows[kRowDontOdds].pays[size_t(n)] = {pay.per, pay.to};
  }
  Bar(r);
  WorkOutHornAndCAndE(r);
  BigSixEight(r);
  r.IndexOdds();
  return r;
}

// ---- the rule file --------------------------------------------------------------------------------

std::string Trim(const std::string& s) {
  // The carriage return counts as blank, so a file with CR LF line ends reads the same as one with
  // LF alone. Text of blanks only gives an empty string.
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// "7 to 6" or "30 for 1" (for one: the stake is in the 30).
bool ReadPay(const std::string& text, Pay& pay, bool& forOne) {
  // Wants exactly number, word, number: a fourth word is refused, and so is a number too big for
  // long long, which fails the stream. `pay` is written only on success.
  std::istringstream in(text);
  long long a = 0, b = 0;
  std::string word, rest;
  if (!(in >> a >> word >> b) || (in >> rest)) return false;
  if (word != "to" && word != "for") return false;
  // The upper limit keeps later sums within int32_t, such as the Horn's 4 * per.
  if (a <= 0 || b <= 0 || a > 1000000 || b > 1000000) return false;
  forOne = word == "for";
  if (forOne && a <= b) return false;  // "1 for 1" pays nothing
  // Pays are held without the stake, so "30 for 1" becomes 29 to 1, and `forOne` remembers how to
  // tell it.
  pay = forOne ? Pay{int32_t(a - b), int32_t(b)} : Pay{int32_t(a), int32_t(b)};
  return true;
}

// Undoes ReadPay's conversion by adding the stake back: 29 to 1 told for one is "30 for 1".
std::string PayWords(Pay pay, bool forOne) {
  return forOne ? std::to_string(pay.to + pay.per) + " for " + std::to_string(pay.per)
                : std::to_string(pay.to) + " to " + std::to_string(pay.per);
}

// Digits only, so signs, blanks and decimals are refused. At most 12 of them always fit a long
// long, so std::stoll cannot throw here.
bool ReadWhole(const std::string& text, long long low, long long high, long long& value) {
  if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::stoll(text);
  return value >= low && value <= high;
}

// "3-4-5" (4 and 10, 5 and 9, 6 and 8) or one multiple for all three.
bool ReadMultiples(const std::string& text, std::array<uint8_t, 3>& multiples) {
  // "5" gives 5, 5, 5 and "3-4-5" gives one multiple to each pair of points. An empty part, as in
  // "3--5", is refused by ReadWhole, and two parts are refused by the count.
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, '-')) parts.push_back(Trim(part));
  if (parts.size() != 1 && parts.size() != 3) return false;
  for (size_t i = 0; i < 3; ++i) {
    long long m = 0;
    if (!ReadWhole(parts[parts.size() == 1 ? 0 : i], 1, 100, m)) return false;
    multiples[i] = uint8_t(m);
  }
  return true;
}

// Ties a rule file's key to the row and the total whose pay it sets. The reader, the writer and
// the help page all look keys up here, so a new entry reaches all three.
struct PayKey {
  const char* key;
  RuleRow row;
  int total;
};
// The writer follows this order. The Horn and C and E have no pay here because theirs are worked
// out from other rows; any-craps names the 2 to stand for all its totals.
constexpr PayKey kPayKeys[] = {
    {"field-2", kRowField, 2},  {"field-12", kRowField, 12},   {"place-4", kRowPlace4, 4},
    {"place-5", kRowPlace5, 5}, {"place-6", kRowPlace6, 6},    {"place-8", kRowPlace8, 8},
    {"place-9", kRowPlace9, 9}, {"place-10", kRowPlace10, 10}, {"hard-4", kRowHard4, 4},
    {"hard-6", kRowHard6, 6},   {"hard-8", kRowHard8, 8},      {"hard-10", kRowHard10, 10},
    {"seven", kRowSeven, 7},    {"eleven", kRowEleven, 11},    {"three", kRowThree, 3},
    {"two", kRowTwo, 2},        {"twelve", kRowTwelve, 12},    {"any-craps", kRowAnyCraps, 2},
};

constexpr size_t kMostFileBytes = 64 * 1024;

}  // namespace

// Spreads the three multiples over the point numbers: odds of 3-4-5 put 3 on 4 and 10, 4 on 5 and
// 9, 5 on 6 and 8. OddsLimit and OwnOdds read only these look-ups, so it must run after any change
// to `odds` or `layOdds`.
void TableRules::IndexOdds() {
  oddsOn = {};
  layOn = {};
  const int pairs[3][2] = {{4, 10}, {5, 9}, {6, 8}};
  for (size_t i = 0; i < 3; ++i)
    for (int n : pairs[i]) {
      oddsOn[size_t(n)] = odds[i];
      layOn[size_t(n)] = layOdds[i];
    }
  ownOdds = odds != std::array<uint8_t, 3>{} || layOdds != std::array<uint8_t, 3>{};
}

// Built on the first call and shared from then on. It is const, so whoever needs a variant copies
// it, as ReadTableRules does.
const std::shared_ptr<const TableRules>& ClassicRules() {
  static const std::shared_ptr<const TableRules> classic = std::make_shared<const TableRules>(MakeClassic());
  return classic;
}

// Leaves out the line when it is 0 and the key when it is empty, so an error about the whole file
// reads "FILE: WHAT".
std::string RuleFileError::Message() const {
  std::string m = file;
  if (line > 0) m += ", line " + std::to_string(line);
  if (!key.empty()) m += ", key " + key;
  return m + ": " + what;
}

// Fills a copy of the classic rules and moves it into `rules` only at the very end, so a refused
// text leaves the caller's rules as they were. What the file does not set stays classic.
bool ReadTableRules(const std::string& text, const std::string& file, TableRules& rules, RuleFileError& error) {
  error = {file, 0, "", ""};
  // Returns false so that each check can record its error and leave in one statement.
  auto fail = [&](int line, const std::string& key, const std::string& what) {
    error = {file, line, key, what};
    return false;
  };
  if (text.size() > kMostFileBytes)
    return fail(0, "",
                "the file is " + std::to_string(text.size()) + " bytes, more than a rule file's " +
                    std::to_string(kMostFileBytes));
  // The byte is taken as unsigned, so those from 128 up pass and a name may hold letters beyond
  // ASCII.
  for (unsigned char c : text)
    if ((c < 32 && c != '\n' && c != '\r' && c != '\t') || c == 127) return fail(0, "", "the file holds binary bytes");
  TableRules r = *ClassicRules();
  // The file's name serves as the table's name too, until a "name" line replaces it.
  r.key = file;
  r.name = file;
  std::vector<std::string> seen;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    // Without an "=" `eq` is npos and the key is the whole line, which the error then quotes. With
    // several, the first one splits, so a value may hold "=" itself.
    const std::string key = Trim(line.substr(0, eq));
    if (eq == std::string::npos) return fail(lineNo, key, "no \"=\" and value");
    const std::string value = Trim(line.substr(eq + 1));
    if (value.empty()) return fail(lineNo, key, "no value");
    // A repeated key is refused even with the same value; otherwise the later line would silently
    // win.
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) return fail(lineNo, key, "set twice");
    seen.push_back(key);
    long long n = 0;
    if (key == "name") {
      if (value.find('|') != std::string::npos) return fail(lineNo, key, "a name holds no \"|\"");
      r.name = value;
    } else if (key == "odds" || key == "lay-odds") {
      if (!ReadMultiples(value, key == "odds" ? r.odds : r.layOdds))
        return fail(lineNo, key, "\"" + value + "\" is not a multiple from 1 to 100, or three joined by \"-\"");
    } else if (key == "minimum" || key == "maximum") {
      // The upper limit of 1000000000 fits int32_t, so the cast loses nothing.
      if (!ReadWhole(value, 1, 1000000000, n))
        return fail(lineNo, key, "\"" + value + "\" is not a whole number of dollars from 1");
      (key == "minimum" ? r.minimumBet : r.maximumBet) = int32_t(n);
    } else if (key == "bar") {
      if (value != "2" && value != "12") return fail(lineNo, key, "the bar is 2 or 12, not \"" + value + "\"");
      r.bar = value == "2" ? 2 : 12;
    } else if (key == "big-six-eight") {
      if (value != "classic" && value != "casino")
        return fail(lineNo, key, "\"classic\" or \"casino\", not \"" + value + "\"");
      r.casinoBigSixEight = value == "casino";
    } else if (key == "horn" || key == "c-and-e") {
      if (value != "whole" && value != "split")
        return fail(lineNo, key, "\"whole\" or \"split\", not \"" + value + "\"");
      (key == "horn" ? r.horn : r.cAndE) = value == "whole" ? Split::Whole : Split::Split;
    } else if (key.size() > 5 && key.compare(key.size() - 5, 5, "-unit") == 0 && key.rfind("place-", 0) == 0) {
      // "place-6-unit" is cut to "place-6" and looked up among the pay keys. Only place bets take
      // a unit from a file; "hard-6-unit" falls through to the last branch and is an unknown key.
      const std::string bet = key.substr(0, key.size() - 5);
      const auto* k =
          std::find_if(std::begin(kPayKeys), std::end(kPayKeys), [&](const PayKey& p) { return bet == p.key; });
      if (k == std::end(kPayKeys)) return fail(lineNo, key, "no such key");
      if (!ReadWhole(value, 1, 1000, n)) return fail(lineNo, key, "\"" + value + "\" is not a unit of $1 to $1000");
      r.rows[k->row].unit = int32_t(n);
    } else {
      const auto* k =
          std::find_if(std::begin(kPayKeys), std::end(kPayKeys), [&](const PayKey& p) { return key == p.key; });
      if (k == std::end(kPayKeys)) return fail(lineNo, key, "no such key");
      Pay pay;
      bool forOne = false;
      if (!ReadPay(value, pay, forOne))
        return fail(lineNo, key, "\"" + value + "\" is not a payout above 0 such as \"7 to 6\" or \"30 for 1\"");
      BetRules& row = r.rows[k->row];
      // The key names only the 2, but WriteTableRules and WorkOutHornAndCAndE count on all three
      // craps paying alike.
      if (k->row == kRowAnyCraps)
        PayOn(row, kCraps, pay);
      else
        row.pays[size_t(k->total)] = pay;
      row.forOne = forOne;
    }
  }
  // Checked after the last line because the two keys may come in either order. A maximum of 0
  // means none, so it is not compared.
  if (r.maximumBet != 0 && r.minimumBet > r.maximumBet)
    return fail(
        0, "maximum",
        "the maximum $" + std::to_string(r.maximumBet) + " is below the minimum $" + std::to_string(r.minimumBet));
  // The copy still holds what was derived for the classic table, so it is worked out again from
  // the new values. With "twelve = 29 to 1" and a split Horn, the Horn's 12 becomes 26 to 4,
  // reduced to 13 to 2.
  Bar(r);
  WorkOutHornAndCAndE(r);
  BigSixEight(r);
  r.IndexOdds();
  rules = std::move(r);
  return true;
}

// Presets are tried first, so a file with the same name as a preset is reached only by another
// spelling of its path. Both kinds go through ReadTableRules and meet the same checks.
bool LoadTableRules(const std::string& keyOrPath, TableRules& rules, RuleFileError& error) {
  for (const TablePreset& p : TablePresets()) {
    if (keyOrPath != p.key) continue;
    const bool ok = ReadTableRules(p.text, p.key, rules, error);
    rules.key = p.key;
    return ok;
  }
  // Binary mode hands over the bytes unchanged, so the reader's checks see what the file really
  // holds.
  std::ifstream in(keyOrPath, std::ios::binary);
  if (!in) {
    error = {keyOrPath, 0, "", "no such preset or readable file"};
    return false;
  }
  std::string text;
  char buffer[4096];
  // The last block is usually short and makes read fail; gcount still tells how much came, and
  // without that test the file's end would be lost. An empty file gives an empty text, which reads
  // as the classic rules under the file's name.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, size_t(in.gcount()));
    if (text.size() > kMostFileBytes) break;  // enough to tell it is too big
  }
  return ReadTableRules(text, keyOrPath, rules, error);
}

// Values of 0 mean "not set" and are left out, because the reader takes only numbers from 1. For
// the Horn and C and E only the mode is written; their pays follow from the other rows on reading.
std::string WriteTableRules(const TableRules& r) {
  std::ostringstream out;
  auto multiples = [](const std::array<uint8_t, 3>& m) {
    return std::to_string(int(m[0])) + "-" + std::to_string(int(m[1])) + "-" + std::to_string(int(m[2]));
  };
  out << "name = " << r.name << "\n";
  if (r.odds != std::array<uint8_t, 3>{}) out << "odds = " << multiples(r.odds) << "\n";
  if (r.layOdds != std::array<uint8_t, 3>{}) out << "lay-odds = " << multiples(r.layOdds) << "\n";
  if (r.minimumBet != 0) out << "minimum = " << r.minimumBet << "\n";
  if (r.maximumBet != 0) out << "maximum = " << r.maximumBet << "\n";
  out << "bar = " << r.bar << "\n";
  out << "big-six-eight = " << (r.casinoBigSixEight ? "casino" : "classic") << "\n";
  out << "horn = " << (r.horn == Split::Whole ? "whole" : "split") << "\n";
  out << "c-and-e = " << (r.cAndE == Split::Whole ? "whole" : "split") << "\n";
  for (const PayKey& k : kPayKeys) {
    const BetRules& row = r.rows[k.row];
    out << k.key << " = " << PayWords(row.pays[size_t(k.total)], row.forOne) << "\n";
    // The range test relies on the place rows standing together in RuleRow. It keeps out the Horn,
    // whose unit the reader has no key for.
    if (row.unit != 0 && k.row >= kRowPlace4 && k.row <= kRowPlace10) out << k.key << "-unit = " << row.unit << "\n";
  }
  return out.str();
}

std::string FillPayLines(const std::string& page, const TableRules& rules) {
  const std::string open = "<!--pays:", close = "<!--/pays-->";
  // Gives the words for a key, or false for one it does not know, which leaves the page's own
  // words in place.
  auto words = [&rules](const std::string& key, std::string& out) {
    if (key == "bar") {
      out = std::to_string(rules.bar);
      return true;
    }
    if (key == "dont-wins") {
      // The don't bets win on the two craps totals that are not barred.
      out = rules.bar == 2 ? "3 or 12" : "2 or 3";
      return true;
    }
    if (key == "horn" || key == "c-and-e") {
      out = PaysText(rules[key == "horn" ? kRowHorn : kRowCAndE]);
      return true;
    }
    const bool unit = key.size() > 5 && key.compare(key.size() - 5, 5, "-unit") == 0;
    const std::string bet = unit ? key.substr(0, key.size() - 5) : key;
    for (const PayKey& k : kPayKeys)
      if (bet == k.key) {
        const BetRules& row = rules[k.row];
        out = unit ? "$" + std::to_string(row.unit) : PayWords(row.pays[size_t(k.total)], row.forOne);
        return true;
      }
    return false;
  };
  std::string out;
  size_t at = 0;
  for (;;) {
    // Each search runs only if the one before it found something, so a single test for npos covers
    // all three. A marker without its end stops the loop, and the rest of the page is copied as it
    // stands.
    const size_t start = page.find(open, at);
    const size_t keyEnd = start == std::string::npos ? start : page.find("-->", start + open.size());
    const size_t end = keyEnd == std::string::npos ? keyEnd : page.find(close, keyEnd);
    if (end == std::string::npos) break;
    const std::string key = page.substr(start + open.size(), keyEnd - start - open.size());
    std::string filled;
    // Both markers are copied along with the words, so a filled page can be filled again for
    // another table.
    out += page.substr(at, keyEnd + 3 - at);
    out += words(key, filled) ? filled : page.substr(keyEnd + 3, end - keyEnd - 3);
    out += close;
    // The search goes on in the page after the closing marker, so the words put in are never
    // scanned for markers.
    at = end + close.size();
  }
  return out + page.substr(at);
}

std::string PaysText(const BetRules& row) {
  const bool odds = row.area == kAreaPassLineOdds || row.area == kAreaComeFourOdds || row.area == kAreaDontFourOdds;
  // The totals that pay alike, in the order they first pay; the most usual pay first without its totals.
  std::vector<std::pair<Pay, std::vector<int>>> groups;
  // The classic whole Horn makes two groups and reads "30 to 4 on 2 or 12, 15 to 4 on 3 or 11, in
  // units of $4". A total with a pay of 0 is not told.
  for (int t = 2; t <= 12; ++t) {
    const Pay pay = row.pays[size_t(t)];
    if (pay.to == 0) continue;
    auto g = std::find_if(groups.begin(), groups.end(), [&](const auto& e) { return e.first == pay; });
    if (g == groups.end())
      groups.push_back({pay, {t}});
    else
      g->second.push_back(t);
  }
  // A pay on more than three totals is the bet's usual one (the Field's even money), told first on its own.
  const auto usual = std::find_if(groups.begin(), groups.end(), [](const auto& e) { return e.second.size() > 3; });
  // The classic Field pays even money on five totals, but its 2 comes first; the rotation moves
  // the even money to the front and keeps the others in order: "1 to 1, 2 to 1 on 2, 3 to 1 on
  // 12".
  const bool oneUsual = groups.size() > 1 && usual != groups.end();
  if (oneUsual) std::rotate(groups.begin(), usual, usual + 1);
  std::string text;
  for (size_t i = 0; i < groups.size(); ++i) {
    if (!text.empty()) text += ", ";
    text += PayWords(groups[i].first, row.forOne);
    // Totals are left out where they would say nothing: when there is one pay in all, and for the
    // usual pay.
    if (groups.size() == 1 || (oneUsual && i == 0)) continue;
    const std::vector<int>& totals = groups[i].second;
    text += " on ";
    for (size_t j = 0; j < totals.size(); ++j) {
      if (j > 0) text += j + 1 == totals.size() ? (odds ? " and " : " or ") : ", ";
      text += std::to_string(totals[j]);
    }
  }
  if (odds) {
    // The pay on the 4 alone decides the wording: 2 to 1 counts as true odds, and 1 to 2 when
    // laid.
    const bool trueOdds = row.area == kAreaDontFourOdds ? row.pays[4] == Pay{1, 2} : row.pays[4] == Pay{2, 1};
    text = std::string(trueOdds ? (row.area == kAreaDontFourOdds ? "lay odds" : "true odds") : "odds") +
           " cut to whole dollars: " + text;
  }
  if (row.unit != 0) text += ", in units of $" + std::to_string(row.unit);
  return text;
}

namespace {
// Several areas can share one row, as both Eleven areas do. An area without a bet gives kRowCount,
// which is one past the last row and must not be used as an index.
constexpr RuleRow RowOfAreaWorkedOut(int32_t area) {
  switch (area) {
    case kAreaPassLine:
      return kRowPassLine;
    case kAreaDontPass:
      return kRowDontPass;
    case kAreaDontCome:
      return kRowDontCome;
    case kAreaCome:
      return kRowCome;
    case kAreaField:
      return kRowField;
    case kAreaFour:
      return kRowPlace4;
    case kAreaFive:
      return kRowPlace5;
    case kAreaSix:
      return kRowPlace6;
    case kAreaEight:
      return kRowPlace8;
    case kAreaNine:
      return kRowPlace9;
    case kAreaTen:
      return kRowPlace10;
    case kAreaSeven:
      return kRowSeven;
    case kAreaEleven:
    case kAreaElevenToo:
      return kRowEleven;
    case kAreaTwelve:
    case kAreaTwelveToo:
      return kRowTwelve;
    case kAreaThree:
    case kAreaThreeToo:
      return kRowThree;
    case kAreaTwo:
      return kRowTwo;
    case kAreaHorn:
      return kRowHorn;
    case kAreaAnyCraps:
      return kRowAnyCraps;
    case kAreaHardFour:
      return kRowHard4;
    case kAreaHardSix:
      return kRowHard6;
    case kAreaHardEight:
      return kRowHard8;
    case kAreaHardTen:
      return kRowHard10;
    case kAreaBigSix:
      return kRowBigSix;
    case kAreaBigEight:
      return kRowBigEight;
    case kAreaCAndE:
      return kRowCAndE;
    case kAreaPassLineOdds:
      return kRowPassLineOdds;
    default:
      break;
  }
  // The odds boxes are matched as ranges, so the area numbers from Four to Ten must stay in one
  // run for each kind.
  if (area >= kAreaComeFourOdds && area <= kAreaComeTenOdds) return kRowComeOdds;
  if (area >= kAreaDontFourOdds && area <= kAreaDontTenOdds) return kRowDontOdds;
  return kRowCount;
}
// Every entry has to be written, because a zeroed one would mean kRowPassLine and not "no bet".
// The size of 61 matches the 0 to 60 that RowOfArea lets through.
constexpr std::array<RuleRow, 61> RowsOfAreas() {
  std::array<RuleRow, 61> rows{};
  for (int32_t a = 0; a <= 60; ++a) rows[size_t(a)] = RowOfAreaWorkedOut(a);
  return rows;
}
}  // namespace

// The function is constexpr, so the table is ready before any code runs, other files' start-up
// code included. The extern in the header gives this const its external linkage.
const std::array<RuleRow, 61> kRowOfArea = RowsOfAreas();
