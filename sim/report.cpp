// zandek-sim's run report: the figures of a run as text for a person or as one JSON object.
#include "sim/report.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "sim/strategy.h"

namespace sim {

namespace {

std::string Number(double v, const char* format) {
  if (std::isnan(v)) return "null";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, v);
  return buffer;
}

void JsonPerUnit(std::ostringstream& o, const PerUnit& p) {
  o << "\"perUnit\":" << (p.defined ? Number(p.value, "%.9g") : "null")
    << ",\"perUnitLow\":" << (p.defined ? Number(p.low, "%.9g") : "null")
    << ",\"perUnitHigh\":" << (p.defined ? Number(p.high, "%.9g") : "null");
}

std::string TextPerUnit(const PerUnit& p) {
  if (!p.defined) return "-";
  return Number(p.value, "%.6f");
}

std::string TextInterval(const PerUnit& p) {
  if (!p.defined || std::isnan(p.low)) return "-";
  return Number(p.low, "%.6f") + " to " + Number(p.high, "%.6f");
}

}  // namespace

std::string ReportJson(const RunReport& r) {
  std::ostringstream o;
  o << "{\"rolls\":" << r.rolls << ",\"decisions\":" << r.decisions << ",\"wagered\":" << r.wagered
    << ",\"net\":" << r.net << ',';
  JsonPerUnit(o, r.perUnit);
  o << ",\"byBet\":{";
  for (size_t i = 0; i < r.byBet.size(); ++i) {
    const KindReport& k = r.byBet[i];
    o << (i > 0 ? "," : "") << '"' << KindName(k.kind) << "\":{\"decisions\":" << k.decisions
      << ",\"wagered\":" << k.wagered << ",\"net\":" << k.net << ',';
    JsonPerUnit(o, k.perUnit);
    o << '}';
  }
  o << "},\"pointsMade\":" << r.pointsMade << ",\"pointsLost\":" << r.pointsLost << ",\"maxDrawdown\":" << r.maxDrawdown
    << ",\"rollsPerSecond\":" << Number(r.rollsPerSecond, "%.0f") << ",\"topUps\":" << r.topUps
    << ",\"toppedUp\":" << r.toppedUp << ",\"placed\":" << r.placed << ",\"shooters\":" << r.shooters
    << ",\"jobs\":" << r.jobs << "}\n";
  return o.str();
}

std::string ReportText(const RunReport& r) {
  std::ostringstream o;
  auto line = [&](const char* label, const std::string& value) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%-18s %s\n", label, value.c_str());
    o << buffer;
  };
  line("rolls", std::to_string(r.rolls));
  line("decisions", std::to_string(r.decisions));
  line("wagered", std::to_string(r.wagered));
  line("net", std::to_string(r.net));
  line("per unit", TextPerUnit(r.perUnit));
  line("95 % interval", TextInterval(r.perUnit));
  line("points made", std::to_string(r.pointsMade));
  line("points lost", std::to_string(r.pointsLost));
  line("max drawdown", std::to_string(r.maxDrawdown));
  line("top-ups", std::to_string(r.topUps) + " (" + std::to_string(r.toppedUp) + " in all)");
  line("rolls per second", Number(r.rollsPerSecond, "%.0f"));
  line("jobs", std::to_string(r.jobs) + (r.jobs == 1 ? " (one table)" : " (tables of their own, merged)"));
  if (!r.byBet.empty()) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "\n%-14s %12s %14s %12s %11s  %s\n", "bet", "decisions", "wagered", "net",
                  "per unit", "95 % interval");
    o << buffer;
    for (const KindReport& k : r.byBet) {
      std::snprintf(buffer, sizeof buffer, "%-14s %12lld %14lld %12lld %11s  %s\n", KindName(k.kind),
                    static_cast<long long>(k.decisions), static_cast<long long>(k.wagered),
                    static_cast<long long>(k.net), TextPerUnit(k.perUnit).c_str(), TextInterval(k.perUnit).c_str());
      o << buffer;
    }
  }
  return o.str();
}

}  // namespace sim
