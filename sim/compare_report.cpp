// The comparison's report: a row for each strategy, the ends of its sessions, each pair's difference.
#include "sim/compare_report.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "model/money.h"
#include "sim/json_figure.h"
#include "sim/report.h"

namespace sim {

namespace {

using Json = nlohmann::ordered_json;

// NaN and infinity come out as "-", so callers can pass a figure that has no value without testing
// it first. The format must take exactly one double, and text past 63 characters is cut.
std::string Format(double v, const char* format) {
  if (!std::isfinite(v)) return "-";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, v);
  return buffer;
}

// With `defined` false all three are null whatever the numbers hold. With it true JsonFigure still
// turns a non-finite number into null, so a value without an interval keeps its value and loses
// only its ends.
Json JsonInterval(double value, double low, double high, bool defined) {
  Json j;
  j["value"] = defined ? JsonFigure(value) : nullptr;
  j["low"] = defined ? JsonFigure(low) : nullptr;
  j["high"] = defined ? JsonFigure(high) : nullptr;
  return j;
}

// The low end alone decides whether there is an interval; a non-finite high end would show as
// "-1.50 to -".
std::string Interval(double low, double high, const char* format) {
  if (!std::isfinite(low)) return "-";
  return Format(low, format) + " to " + Format(high, format);
}

// A strategy's name, padded or cut to fit its column.
std::string Column(const std::string& name, size_t width) {
  if (name.size() <= width) return name + std::string(width - name.size(), ' ');
  // The mark takes the last place: a 23-byte name in a width of 20 becomes its first 19 bytes and
  // "~". The width must be at least 1 and counts bytes, not letters.
  return name.substr(0, width - 1) + "~";
}

// The session rules in words.
std::string Rules(const SessionRules& r) {
  std::string s = Dollars(r.bankroll) + " a session, at most " + std::to_string(r.rolls) + " rolls";
  // A limit of 0 means the rule is off, so it is left out here, as JsonRules writes null for it.
  if (r.stopLoss > 0) s += ", stop-loss " + Dollars(r.stopLoss);
  if (r.winGoal > 0) s += ", goal " + Dollars(r.winGoal);
  return s;
}

// Chances are kept as fractions and shown in percent: 0.0312 with ends 0.0295 and 0.033 reads
// "3.12 %  (2.95 to 3.30)".
std::string ChanceText(const Chance& c) {
  return Format(100 * c.value, "%.2f %%") + "  (" + Interval(100 * c.low, 100 * c.high, "%.2f") + ")";
}

// SessionText indexes these with the number of the end, so they must stand in the order of the
// ends' enum. A new end needs its word at the same place, or the array would hold a null pointer
// there.
const char* const kEndWords[EndCount] = {"ruin", "goal reached", "stop-loss", "rolls ran out", "dice ran out"};

Json SessionJson(const CompareReport& report, size_t c) {
  const SessionFigures& f = report.rows[c].sessions;
  Json s;
  s["played"] = f.sessions;
  Json ends;
  for (int e = 0; e < EndCount; ++e) {
    // With no session played there is no chance to state, so the figures are null, while the count
    // below stays a number.
    Json chance = JsonInterval(f.chances[e].value, f.chances[e].low, f.chances[e].high, f.sessions > 0);
    chance["sessions"] = f.ends[e];
    ends[SessionEndName(e)] = std::move(chance);
  }
  s["ends"] = std::move(ends);
  s["meanLength"] = JsonInterval(f.length.value, f.length.low, f.length.high, f.length.defined);
  // A round is a whole session here, so this is the mean net of one session in dollars.
  s["meanNet"] = JsonInterval(f.netPerRound.value, f.netPerRound.low, f.netPerRound.high, f.netPerRound.defined);
  s["lossPerHour"] = JsonInterval(f.lossPerHour.value, f.lossPerHour.low, f.lossPerHour.high, f.lossPerHour.defined);
  return s;
}

// Adds its keys to an object the caller has begun. "sessions" here is the number asked for; the
// sessions that were played are counted by SessionJson under "played".
void JsonRules(Json& j, const CompareReport& report) {
  const SessionRules& r = report.rules;
  j["bankroll"] = r.bankroll;
  j["sessions"] = r.sessions;
  j["sessionRolls"] = r.rolls;
  // Both arms are made Json because an integer and nullptr have no common type for the
  // conditional.
  j["stopLoss"] = r.stopLoss > 0 ? Json(r.stopLoss) : Json(nullptr);
  j["winGoal"] = r.winGoal > 0 ? Json(r.winGoal) : Json(nullptr);
  j["rollsPerHour"] = r.rollsPerHour;
}

}  // namespace

std::string SessionText(const CompareReport& report, size_t row) {
  std::ostringstream o;
  const SessionFigures& f = report.rows[row].sessions;
  const SessionRules& r = report.rules;
  auto line = [&](const std::string& label, const std::string& value) {
    char buffer[200];
    std::snprintf(buffer, sizeof buffer, "%-18s %s\n", label.c_str(), value.c_str());
    o << buffer;
  };
  line("sessions", std::to_string(f.sessions) + " (" + Rules(r) + ")");
  for (int e = 0; e < EndCount; ++e) {
    // An end that cannot happen under these rules gets no line: no goal, no stop-loss, or no
    // recorded dice to run out. SessionJson lists every end all the same.
    if (e == EndGoal && r.winGoal == 0) continue;
    if (e == EndStopLoss && r.stopLoss == 0) continue;
    if (e == EndDice && report.diceThrows == 0) continue;
    line("  " + std::string(kEndWords[e]), ChanceText(f.chances[e]) + ", " + std::to_string(f.ends[e]) + " sessions");
  }
  line("mean length",
       Format(f.length.value, "%.1f") + " rolls  (" + Interval(f.length.low, f.length.high, "%.1f") + ")");
  line("mean net", Format(f.netPerRound.value, "%.2f") + " dollars a session  (" +
                       Interval(f.netPerRound.low, f.netPerRound.high, "%.2f") + ")");
  line("loss per hour", Format(f.lossPerHour.value, "%.2f") + " dollars at " + std::to_string(r.rollsPerHour) +
                            " rolls an hour  (" + Interval(f.lossPerHour.low, f.lossPerHour.high, "%.2f") + ")");
  return o.str();
}

std::string CompareText(const CompareReport& report) {
  std::ostringstream o;
  const size_t n = report.names.size();
  // A bankroll of 0 marks a plain run without sessions; the session tables, rules and pair rows
  // below all hang on this flag.
  const bool sessions = report.rules.bankroll > 0;
  o << (sessions ? "sessions of " + Rules(report.rules) + ", on the same dice for every strategy\n"
                 : std::to_string(report.rolls) + " rolls, the same throws for every strategy\n");
  if (report.diceThrows > 0)
    o << "recorded dice: " << report.diceThrows << " throws"
      << (report.diceEnded ? "; the run ended with the file\n" : "\n");
  char buffer[320];
  // The widths here must match those of the row format in the loop below, or the headings drift
  // off their columns.
  std::snprintf(buffer, sizeof buffer, "\n%-20s %10s %12s %14s %12s %11s  %-22s %12s %8s\n", "strategy", "rolls",
                "decisions", "wagered", "net", "per unit", "95 % interval", "max drawdown", "top-ups");
  o << buffer;
  for (size_t c = 0; c < n; ++c) {
    const RunReport& r = report.rows[c].run;
    const std::string interval = r.perUnit.defined ? Interval(r.perUnit.low, r.perUnit.high, "%.6f") : std::string("-");
    // The casts fit %lld on platforms where int64_t is a plain long. The temporaries behind
    // c_str() live until the whole call ends, so their pointers stay good.
    std::snprintf(buffer, sizeof buffer, "%-20s %10lld %12lld %14lld %12lld %11s  %-22s %12lld %8lld\n",
                  Column(report.names[c], 20).c_str(), static_cast<long long>(r.rolls),
                  static_cast<long long>(r.decisions), static_cast<long long>(r.wagered), static_cast<long long>(r.net),
                  r.perUnit.defined ? Format(r.perUnit.value, "%.6f").c_str() : "-", interval.c_str(),
                  static_cast<long long>(r.maxDrawdown), static_cast<long long>(r.topUps));
    o << buffer;
  }
  if (sessions)
    for (size_t c = 0; c < n; ++c) o << "\n" << report.names[c] << "\n" << SessionText(report, c);
  if (!report.pairs.empty()) {
    o << "\ndifferences, first minus second, with 95 % intervals from the paired "
      << (sessions ? "sessions" : "shooters") << "\n";
    for (const PairReport& p : report.pairs) {
      o << report.names[size_t(p.first)] << " - " << report.names[size_t(p.second)] << "\n";
      // Writes into the buffer of the table above, captured by reference, and empties it into the
      // stream at once.
      auto row = [&](const char* label, const Difference& d, const char* format) {
        std::snprintf(buffer, sizeof buffer, "  %-22s %12s  (%s)\n", label,
                      d.defined ? Format(d.value, format).c_str() : "-",
                      d.defined ? Interval(d.low, d.high, format).c_str() : "-");
        o << buffer;
      };
      row("per unit wagered", p.perUnit, "%.6f");
      row("net per roll", p.perRoll, "%.4f");
      if (sessions) {
        row("net per session", p.perRound, "%.2f");
        // The ruin difference stays a fraction, unlike ChanceText's percent: 0.0100 is one
        // percentage point, and a positive one means the first strategy was ruined more often.
        row("chance of ruin", p.ruin, "%.4f");
      }
    }
  }
  return o.str();
}

std::string CompareJson(const CompareReport& report) {
  Json j;
  const bool sessions = report.rules.bankroll > 0;
  j["rolls"] = report.rolls;
  if (report.diceThrows > 0) j["dice"] = {{"throws", report.diceThrows}, {"ended", report.diceEnded}};
  if (sessions) JsonRules(j, report);
  Json rows = Json::array();
  for (size_t c = 0; c < report.names.size(); ++c) {
    // The run's own report is parsed back instead of being built again, so a strategy's row
    // carries the same keys and figures as a single run's JSON.
    Json row = Json::parse(ReportJson(report.rows[c].run));
    // Speed and job count are dropped from a comparison's rows; RunSessionsJson keeps them.
    row.erase("rollsPerSecond");
    row.erase("jobs");
    // The ordered JSON keeps keys as they were inserted, so a fresh object is started with the
    // name to put it first and the run's figures are copied in behind it.
    Json named;
    named["strategy"] = report.names[c];
    for (auto& [key, value] : row.items()) named[key] = value;
    if (sessions) named["sessions"] = SessionJson(report, c);
    rows.push_back(std::move(named));
  }
  j["strategies"] = std::move(rows);
  // Made an array from the start, so that a report without pairs gives [] and not null.
  Json pairs = Json::array();
  for (const PairReport& p : report.pairs) {
    Json d;
    d["first"] = report.names[size_t(p.first)];
    d["second"] = report.names[size_t(p.second)];
    d["perUnit"] = JsonInterval(p.perUnit.value, p.perUnit.low, p.perUnit.high, p.perUnit.defined);
    d["perRoll"] = JsonInterval(p.perRoll.value, p.perRoll.low, p.perRoll.high, p.perRoll.defined);
    if (sessions) {
      d["perSession"] = JsonInterval(p.perRound.value, p.perRound.low, p.perRound.high, p.perRound.defined);
      d["ruin"] = JsonInterval(p.ruin.value, p.ruin.low, p.ruin.high, p.ruin.defined);
    }
    pairs.push_back(std::move(d));
  }
  j["differences"] = std::move(pairs);
  return j.dump() + '\n';
}

void WriteMoneyCsv(std::ostream& out, const CompareReport& report) {
  std::string text = "strategy,roll,p10,p50,p90,ruined\n";
  for (size_t c = 0; c < report.names.size(); ++c) {
    // A name with a comma or a quote is quoted, its quotes doubled.
    std::string name = report.names[c];
    // For example, the name 4"5 is written as "4""5", and a line break inside the quotes does not
    // end the row.
    if (name.find_first_of(",\"\n") != std::string::npos) {
      std::string q = "\"";
      for (char ch : name) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
      name = q + "\"";
    }
    const std::vector<MoneyAtRoll>& rows = report.rows[c].sessions.byRoll;
    // byRoll[0] holds the money after the first roll, so the printed roll is the index plus 1. A
    // strategy without these figures adds no rows.
    for (size_t r = 0; r < rows.size(); ++r) {
      text += name + ',' + std::to_string(r + 1) + ',' + std::to_string(rows[r].p10) + ',' +
              std::to_string(rows[r].p50) + ',' + std::to_string(rows[r].p90) + ',' + std::to_string(rows[r].ruined) +
              '\n';
      // The text goes out in pieces of a little over 65,536 characters, so it does not grow with
      // the number of rolls; the write after the loops sends the remainder.
      if (text.size() > (1 << 16)) {
        out << text;
        text.clear();
      }
    }
  }
  out << text;
}

// Reads the sessions from row 0, so the report must hold at least one row. The session figures are
// laid flat beside the run's own keys, and one with the same name would replace the earlier value.
std::string RunSessionsJson(const CompareReport& report, const RunReport& run) {
  Json j = Json::parse(ReportJson(run));
  if (report.diceThrows > 0) j["dice"] = {{"throws", report.diceThrows}, {"ended", report.diceEnded}};
  JsonRules(j, report);
  Json s = SessionJson(report, 0);
  for (auto& [key, value] : s.items()) j[key] = value;
  return j.dump() + '\n';
}

}  // namespace sim
