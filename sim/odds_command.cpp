// zandek-sim odds: the exact house edge of every bet of the table, from the edge engine.
#include "sim/odds_command.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "odds/odds.h"
#include "sim/strategy.h"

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

int64_t WholeOption(const std::vector<std::string>& args, size_t& i, const std::string& name, int64_t low,
                    int64_t high) {
  if (i + 1 >= args.size()) throw Fault{name + " needs a value"};
  const std::string& v = args[++i];
  int64_t n = 0;
  bool ok = !v.empty() && v.size() <= 9;
  for (char c : v) ok = ok && c >= '0' && c <= '9';
  if (ok) n = std::stoll(v);
  if (!ok || n < low || n > high)
    throw Fault{name + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                ", not \"" + v + "\""};
  return n;
}

}  // namespace

OddsOptions ReadOddsOptions(const std::vector<std::string>& words) {
  OddsOptions o;
  std::vector<std::string> args;
  for (const std::string& w : words) {
    const size_t eq = w.find('=');
    if (w.rfind("--", 0) == 0 && eq != std::string::npos) {
      args.push_back(w.substr(0, eq));
      args.push_back(w.substr(eq + 1));
    } else {
      args.push_back(w);
    }
  }
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& w = args[i];
    if (w == "--stake")
      o.stake = int32_t(WholeOption(args, i, w, 1, kMaxOddsStake));
    else if (w == "--odds")
      o.odds = int(WholeOption(args, i, w, 1, 3));
    else if (w == "--working")
      o.working = int(WholeOption(args, i, w, 0, 1));
    else if (w == "--during-point")
      o.duringPoint = true;
    else if (w == "--json")
      o.json = true;
    else
      throw Fault{"unknown odds option \"" + w + "\" (see --help)"};
  }
  return o;
}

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

int OddsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    PrintOddsTable(ReadOddsOptions(args), out);
    return 0;
  } catch (const Fault& f) {
    err << "zandek-sim: " << f.what << "\n";
    return 2;
  }
}

}  // namespace sim
