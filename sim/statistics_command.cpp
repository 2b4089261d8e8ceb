// zandek-sim stats: every session script replayed and counted, printed as the window shows it or as JSON.
#include "sim/statistics_command.h"

#include <fstream>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "session/statistics.h"

namespace sim {

namespace {

// The suffix keeps several tests apart in one flat object: "Die1" gives the keys chiSquareDie1,
// pDie1 and verdictDie1.
void AddTest(nlohmann::ordered_json& j, const std::string& suffix, const DiceTest& t) {
  j["chiSquare" + suffix] = t.chiSquare;
  j["p" + suffix] = t.p;
  j["verdict" + suffix] = t.verdict;
}

}  // namespace

// Keys come out in the order they are assigned here, since ordered_json keeps insertion order;
// moving a line changes the output.
std::string StatisticsJson(const SessionStatistics& s) {
  nlohmann::ordered_json j;
  j["sessions"] = s.sessions;
  j["rolls"] = s.rolls;
  // Converted before the division so that part hours survive: 5400 seconds gives 1.5.
  j["hoursPlayed"] = double(s.secondsPlayed) / 3600;
  j["net"] = s.net;
  // With no session counted there is no best or worst, so both keys stay present but hold null.
  j["best"] = s.sessions > 0 ? nlohmann::ordered_json{{"name", s.bestName}, {"net", s.bestNet}} : nullptr;
  j["worst"] = s.sessions > 0 ? nlohmann::ordered_json{{"name", s.worstName}, {"net", s.worstNet}} : nullptr;
  j["longestHand"] = s.longestHand;
  j["pointsMade"] = s.pointsMade;
  j["pointsLost"] = s.pointsLost;
  // Made an object up front, so that no bets print as {} and not as null.
  nlohmann::ordered_json byBet = nlohmann::ordered_json::object();
  for (const auto& [kind, net] : s.netByBet) byBet[kind] = net;
  j["netByBet"] = byBet;
  j["totals"] = s.totals;
  j["expectedTotals"] = ExpectedTotals(s.rolls);
  AddTest(j, "Totals", TestTotals(s.totals));
  j["die1"] = s.die1;
  AddTest(j, "Die1", TestFaces(s.die1));
  j["die2"] = s.die2;
  AddTest(j, "Die2", TestFaces(s.die2));
  return j.dump() + "\n";
}

// All files add to one SessionStatistics, and nothing goes to `out` until the last has been
// counted; the first failure therefore returns 2 with `out` untouched.
int PrintStatistics(const std::vector<std::string>& files, bool json, std::istream& in, std::ostream& out,
                    std::ostream& err, const std::shared_ptr<const TableRules>& rules) {
  SessionStatistics stats;
  for (const std::string& file : files) {
    std::string error;
    bool counted;
    if (file == "-") {
      counted = CountSessionScript(in, "standard input", stats, error, rules);
    } else {
      // Binary mode hands over the script's bytes without line-end translation.
      std::ifstream script(file, std::ios::binary);
      if (!script) {
        err << "zandek-sim: cannot read " << file << "\n";
        return 2;
      }
      counted = CountSessionScript(script, file, stats, error, rules);
    }
    if (!counted) {
      err << "zandek-sim: " << (file == "-" ? "standard input" : file) << ": " << error << "\n";
      return 2;
    }
  }
  out << (json ? StatisticsJson(stats) : StatisticsText(stats));
  out.flush();
  return 0;
}

}  // namespace sim
