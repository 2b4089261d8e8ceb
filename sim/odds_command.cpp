// zandek-sim odds: the exact house edge of every bet of the table, from the edge engine.
#include "sim/odds_command.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "odds/odds.h"

namespace sim {

namespace {

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

void PrintOddsTable(const OddsOptions& o, std::ostream& out) {
  odds::Situation where;
  where.betsWorkOnComeOut = uint8_t(o.working);
  where.oddsMultiple = uint8_t(o.odds == 0 ? 2 : o.odds);
  where.anyPoint = o.duringPoint;
  std::vector<int> multiples = {1, 2, 3};
  if (o.odds != 0) multiples = {o.odds};
  const std::vector<odds::Row> rows = odds::EdgeTable(where, o.stake, multiples);

  if (o.json) {
    for (const odds::Row& r : rows) {
      out << "{\"bet\":" << JsonString(r.bet) << ",\"stake\":" << r.stake << ",\"pays\":" << JsonString(r.pays);
      if (r.odds != 0) out << ",\"odds\":" << r.odds;
      out << ",\"expectedNet\":\"" << odds::FractionText(r.expectedNet) << "\"";
      if (r.odds != 0) out << ",\"perTotalStaked\":\"" << odds::FractionText(r.perTotalStaked) << "\"";
      out << ",\"houseEdgePercent\":" << odds::EdgePercentText(r.expectedNet) << "}\n";
    }
    out.flush();
    return;
  }

  out << "Bets of $" << o.stake << (o.duringPoint ? " placed as a point is set" : " placed on the come-out roll")
      << ", bets " << (o.working ? "working" : "off") << " on the come-out; per dollar staked per bet resolved,\n"
      << "every win taken down. Cheapest first.\n\n";
  char line[512];
  std::snprintf(line, sizeof line, "%-20s %6s  %-14s %12s %9s  %s\n", "bet", "stake", "odds", "expected net", "edge %",
                "pays");
  out << line;
  for (const odds::Row& r : rows) {
    std::string name = r.bet;
    std::string oddsText = r.odds == 0 ? "" : std::to_string(r.odds) + "x, per flat";
    std::snprintf(line, sizeof line, "%-20s %6d  %-14s %12s %9s  %s\n", name.c_str(), int(r.stake), oddsText.c_str(),
                  odds::FractionText(r.expectedNet).c_str(), odds::EdgePercentText(r.expectedNet).c_str(),
                  r.pays.c_str());
    out << line;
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
