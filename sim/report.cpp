// zandek-sim's run report: the figures of a run as text for a person or as one JSON object.
#include "sim/report.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "sim/json_figure.h"
#include "sim/strategy.h"

namespace sim {

namespace {

using Json = nlohmann::ordered_json;

// Only NaN is turned into "null"; an infinite value goes through snprintf and prints as "inf".
std::string Number(double v, const char* format) {
  if (std::isnan(v)) return "null";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, v);
  return buffer;
}

// An undefined figure keeps its three keys with null values, so the object has the same shape for
// every bet.
void JsonPerUnit(Json& j, const PerUnit& p) {
  j["perUnit"] = p.defined ? JsonFigure(p.value) : nullptr;
  j["perUnitLow"] = p.defined ? JsonFigure(p.low) : nullptr;
  j["perUnitHigh"] = p.defined ? JsonFigure(p.high) : nullptr;
}

std::string TextPerUnit(const PerUnit& p) {
  if (!p.defined) return "-";
  return Number(p.value, "%.6f");
}

// The low bound is tested apart from `defined`, because a figure can have a value without an
// interval: the report then shows the value, with "-" for the interval.
std::string TextInterval(const PerUnit& p) {
  if (!p.defined || std::isnan(p.low)) return "-";
  return Number(p.low, "%.6f") + " to " + Number(p.high, "%.6f");
}

}  // namespace

std::string ReportJson(const RunReport& r) {
  Json j;
  j["rolls"] = r.rolls;
  j["decisions"] = r.decisions;
  j["wagered"] = r.wagered;
  j["net"] = r.net;
  JsonPerUnit(j, r.perUnit);
  Json byBet = Json::object();
  // The kind's name is the key, so the list must hold each kind once: a second entry of the same
  // name would replace the first. The keys come out in the order of r.byBet.
  for (const KindReport& k : r.byBet) {
    Json kind;
    kind["decisions"] = k.decisions;
    kind["wagered"] = k.wagered;
    kind["net"] = k.net;
    JsonPerUnit(kind, k.perUnit);
    byBet[KindName(k.kind)] = std::move(kind);
  }
  j["byBet"] = std::move(byBet);
  j["pointsMade"] = r.pointsMade;
  j["pointsLost"] = r.pointsLost;
  j["maxDrawdown"] = r.maxDrawdown;
  // A whole number of rolls a second, rounded as "%.0f" rounds (to nearest, ties to even).
  j["rollsPerSecond"] =
      std::isfinite(r.rollsPerSecond) ? Json(static_cast<int64_t>(std::nearbyint(r.rollsPerSecond))) : Json(nullptr);
  j["topUps"] = r.topUps;
  j["toppedUp"] = r.toppedUp;
  j["placed"] = r.placed;
  j["shooters"] = r.shooters;
  j["jobs"] = r.jobs;
  j["heldAtCap"] = r.heldAtCap;
  return j.dump() + '\n';
}

std::string ReportText(const RunReport& r) {
  std::ostringstream o;
  // Pads the label to 18 characters so that the values line up; a line over 159 characters would
  // be cut and lose its newline.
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
  // Shows the count first and the sum in brackets: 3 top-ups of 200 read "3 (600 in all)".
  line("top-ups", std::to_string(r.topUps) + " (" + std::to_string(r.toppedUp) + " in all)");
  if (r.heldAtCap > 0)
    line("held at the cap", std::to_string(r.heldAtCap) + " times (bets kept within 32-bit cash, the rest banked)");
  // Rounds as the JSON report does, but an infinite rate prints "inf" here and null there.
  line("rolls per second", Number(r.rollsPerSecond, "%.0f"));
  line("jobs",
       std::to_string(r.jobs) + (r.jobs == 1 ? " (one table)" : " at once (shards on tables of their own, merged)"));
  // Without any bet kinds the header is left out too, so the report ends at the jobs line.
  if (!r.byBet.empty()) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "\n%-14s %12s %14s %12s %11s  %s\n", "bet", "decisions", "wagered", "net",
                  "per unit", "95 % interval");
    o << buffer;
    for (const KindReport& k : r.byBet) {
      // The casts are needed because %lld takes exactly long long, which a 64-bit integer type
      // need not be. The widths repeat those of the header above and must change together with
      // them.
      std::snprintf(buffer, sizeof buffer, "%-14s %12lld %14lld %12lld %11s  %s\n", KindName(k.kind),
                    static_cast<long long>(k.decisions), static_cast<long long>(k.wagered),
                    static_cast<long long>(k.net), TextPerUnit(k.perUnit).c_str(), TextInterval(k.perUnit).c_str());
      o << buffer;
    }
  }
  return o.str();
}

}  // namespace sim
