// The Autoplay summary in the table's words: a stretch's figures with its bets named as the table names them.
#include "sim/stretch_summary.h"

#include <cstdio>
#include <sstream>

#include "display/table_reading.h"
#include "model/money.h"
#include "sim/strategy.h"

namespace sim {

namespace {

// "1 bet", "2 bets".
std::string Count(int64_t n, const char* what) {
  // Only exactly 1 drops the "s", so 0 reads "0 bets".
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// Either shortage is enough: 29 bets over 50 shooters are too few, and so are 500 bets over 9
// shooters; 30 bets over 10 shooters pass.
bool TooFew(int64_t decisions, int64_t shooters) {
  return decisions < kFewestDecisionsForInterval || shooters < kFewestShootersForInterval;
}

// A result per dollar wagered, in dollars to a tenth of a cent: "-$0.014", "+$0.250".
std::string PerDollar(double value) {
  char buffer[32];
  // The sign has to stand before the dollar, so the number is printed without its own; -0.0004
  // comes out as "-$0.000".
  std::snprintf(buffer, sizeof buffer, "%s$%.3f", value < 0 ? "-" : "+", value < 0 ? -value : value);
  return buffer;
}

}  // namespace

std::string KindTableName(int kind) {
  // The odds behind every number have area 0, which names no single bet, so they are named before
  // the lookup by area.
  if (kind == KindComeOdds) return "Come Odds";
  if (kind == KindLayOdds) return "Don't Come Odds";
  if (kind < 0 || kind >= KindCount) return "?";
  return AreaReadName(KindArea(kind));
}

std::string StretchSummaryText(const RunReport& r, const std::string& stretchLine) {
  std::ostringstream o;
  o << stretchLine << "\n\n";
  auto line = [&o](const char* label, const std::string& value) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%-22s %s\n", label, value.c_str());
    o << buffer;
  };
  line("Rolls", std::to_string(r.rolls));
  line("Bets decided", std::to_string(r.decisions));
  line("Wagered", Dollars(r.wagered));
  line("Net", Dollars(r.net));
  line("Per $1 wagered", r.perUnit.defined ? PerDollar(r.perUnit.value) : "nothing wagered");
  // No wager means no ratio at all, so that is asked first. A low end that differs from itself is
  // NaN, an interval without a value, and is reported as too few.
  if (!r.perUnit.defined) {
    line("95 % interval", "nothing wagered");
  } else if (TooFew(r.decisions, r.shooters) || !(r.perUnit.low == r.perUnit.low)) {
    line("95 % interval", "too few to tell: " + Count(r.decisions, "bet") + ", " + Count(r.shooters, "shooter") + " (" +
                              std::to_string(kFewestDecisionsForInterval) + " and " +
                              std::to_string(kFewestShootersForInterval) + " needed)");
  } else {
    line("95 % interval", PerDollar(r.perUnit.low) + " to " + PerDollar(r.perUnit.high));
  }
  line("Points made", std::to_string(r.pointsMade));
  line("Points lost", std::to_string(r.pointsLost));
  line("Deepest fall", Dollars(r.maxDrawdown));
  if (r.heldAtCap > 0) line("Held at the cap", std::to_string(r.heldAtCap) + " times");
  if (!r.byBet.empty()) {
    char buffer[200];
    // The columns before the interval take 60 characters with their gaps; "-$0.014 to +$0.250"
    // adds 18, which makes exactly the 78 of kStretchSummaryWidth. A wider column here breaks that
    // limit.
    std::snprintf(buffer, sizeof buffer, "\n%-16s %8s %11s %11s %8s  %s\n", "Bet", "Decided", "Wagered", "Net",
                  "Per $1", "95 % interval");
    o << buffer;
    for (const KindReport& k : r.byBet) {
      // Decisions are this bet's own but shooters are the whole stretch's, so a rarely decided bet
      // can read "too few" below an interval for the stretch.
      const std::string interval =
          !k.perUnit.defined || TooFew(k.decisions, r.shooters) || !(k.perUnit.low == k.perUnit.low)
              ? std::string("too few")
              : PerDollar(k.perUnit.low) + " to " + PerDollar(k.perUnit.high);
      std::snprintf(buffer, sizeof buffer, "%-16s %8lld %11s %11s %8s  %s\n", KindTableName(k.kind).c_str(),
                    static_cast<long long>(k.decisions), Dollars(k.wagered).c_str(), Dollars(k.net).c_str(),
                    k.perUnit.defined ? PerDollar(k.perUnit.value).c_str() : "-", interval.c_str());
      o << buffer;
    }
  }
  return o.str();
}

}  // namespace sim
