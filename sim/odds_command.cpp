// zandek-sim odds: the exact house edge of every bet of the table, from the edge engine.
#include "sim/odds_command.h"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "odds/odds.h"

namespace sim {

namespace {

// The edge as the table shows it, rounded to three decimals, as a number (read as in any locale).
double EdgePercent(const mpq_class& expectedNet) {
  // Parsing the printed text, not the fraction, keeps the JSON figure at the same rounding as the
  // text table's "edge %" column. If nothing can be parsed, from_chars leaves the value at 0.
  const std::string text = odds::EdgePercentText(expectedNet);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

void PrintOddsTable(const OddsOptions& o, std::ostream& out) {
  odds::Situation where;
  where.rules = o.rules;
  where.betsWorkOnComeOut = uint8_t(o.working);
  where.oddsMultiple = uint8_t(o.odds == 0 ? 2 : o.odds);
  where.anyPoint = o.duringPoint;
  // With --odds 0 the table gets rows for multiples 1, 2 and 3 while the situation itself carries
  // 2; with --odds 3 both the list and the situation hold 3 alone.
  std::vector<int> multiples = {1, 2, 3};
  if (o.odds != 0) multiples = {o.odds};
  const std::vector<odds::Row> rows = odds::EdgeTable(where, o.stake, multiples);

  if (o.json) {
    for (const odds::Row& r : rows) {
      nlohmann::ordered_json line;
      line["bet"] = r.bet;
      line["stake"] = r.stake;
      line["pays"] = r.pays;
      // The sign of r.odds picks the form: positive is written as a number, negative as the row's
      // text, and 0 leaves out both this key and perTotalStaked, so a reader must not expect them
      // on every line.
      if (r.odds > 0) line["odds"] = r.odds;
      if (r.odds < 0) line["odds"] = r.oddsText;  // the table's own limits
      line["expectedNet"] = odds::FractionText(r.expectedNet);
      if (r.odds != 0) line["perTotalStaked"] = odds::FractionText(r.perTotalStaked);
      line["houseEdgePercent"] = EdgePercent(r.expectedNet);
      out << line.dump() << '\n';
    }
    out.flush();
    return;
  }

  if (!o.rules->IsClassic()) out << "The " << o.rules->name << " table.\n";
  out << "Bets of $" << o.stake << (o.duringPoint ? " placed as a point is set" : " placed on the come-out roll")
      << ", bets " << (o.working ? "working" : "off") << " on the come-out; per dollar staked per bet resolved,\n"
      << "every win taken down. Cheapest first.\n\n";
  // One buffer serves the header and the rows. snprintf cuts a longer line at 511 characters,
  // which would also lose its newline.
  char line[512];
  std::snprintf(line, sizeof line, "%-20s %6s  %-14s %12s %9s  %s\n", "bet", "stake", "odds", "expected net", "edge %",
                "pays");
  out << line;
  for (const odds::Row& r : rows) {
    std::string name = r.bet;
    std::string oddsText = r.odds == 0 ? "" : r.oddsText + ", per flat";
    // The widths must match the header's, or the columns shift. The temporary strings behind
    // c_str() live until the call returns.
    std::snprintf(line, sizeof line, "%-20s %6d  %-14s %12s %9s  %s\n", name.c_str(), int(r.stake), oddsText.c_str(),
                  odds::FractionText(r.expectedNet).c_str(), odds::EdgePercentText(r.expectedNet).c_str(),
                  r.pays.c_str());
    out << line;
    // The first line of a row with odds counts per flat dollar; this second one gives the same bet
    // per dollar of flat and odds together.
    if (r.odds != 0) {
      std::snprintf(line, sizeof line, "%-20s %6s  %-14s %12s %9s\n", "", "", "per total",
                    odds::FractionText(r.perTotalStaked).c_str(), odds::EdgePercentText(r.perTotalStaked).c_str());
      out << line;
    }
    if (!r.vsCasino.empty()) out << "    " << r.vsCasino << "\n";
  }
  out.flush();
}

}  // namespace sim
