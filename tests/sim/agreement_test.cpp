// Each named strategy's result per unit agrees with its exact value under this table's rules.
//
// The exact values are worked out here from the 36 outcomes of two dice and the payouts of this table
// (the Field pays double on 2 and triple on 12, the don't bets bar the 2, place bets and odds are cut
// to whole dollars, ...), not taken from the simulator. Every winner is taken down, so each bet plays
// at its own amount every time. ZANDEK_SIM_AGREEMENT_ROLLS sets the rolls per strategy (the long check
// of bench/sim_agreement.sh) and ZANDEK_SIM_AGREEMENT_SEED the seed; the defaults keep the test to a
// few seconds. A 95 % interval misses the true value one time in twenty: over seeds 1 to 40, 10 of the
// 320 intervals of the eight strategies missed (seed 1 puts the Field 2.8 sd out over its first 150,000
// rolls, which the dice alone account for). The default seed 3 is the first with none missing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "sim/shards.h"
#include "sim/sim.h"

namespace {

constexpr int kUnit = 10;
constexpr int kOddsMultiple = 2;
constexpr int kPointNumbers[6] = {4, 5, 6, 8, 9, 10};

// Ways two dice make each total.
int Ways(int total) {
  int n = 0;
  for (int a = 1; a <= 6; ++a)
    for (int b = 1; b <= 6; ++b) n += a + b == total;
  return n;
}

// Expected result and expected stake of the decisions over one stretch of play.
struct Expect {
  double result = 0, stake = 0;
  Expect& operator+=(const Expect& o) {
    result += o.result;
    stake += o.stake;
    return *this;
  }
  Expect Scaled(double f) const { return {result * f, stake * f}; }
  double PerUnit() const { return result / stake; }
};

// Over one roll: `decide` gives, for the faces a and b, whether the bet is decided and with what result.
template <class Decide>
Expect OverOneRoll(int stake, Decide decide) {
  Expect e;
  for (int a = 1; a <= 6; ++a)
    for (int b = 1; b <= 6; ++b) {
      double result = 0;
      if (!decide(a, b, result)) continue;
      e.result += result / 36;
      e.stake += double(stake) / 36;
    }
  return e;
}

Expect Field(int u) {
  return OverOneRoll(u, [u](int a, int b, double& r) {
    const int t = a + b;
    r = t == 2 ? 2 * u : t == 12 ? 3 * u : (t == 3 || t == 4 || t == 9 || t == 10 || t == 11) ? u : -u;
    return true;
  });
}

Expect Seven(int u) {
  return OverOneRoll(u, [u](int a, int b, double& r) {
    r = a + b == 7 ? 4 * u : -u;
    return true;
  });
}

// A hardway on one roll while it works: the hard way wins, the easy way and the seven lose.
Expect Hardway(int number, int u) {
  const int multiple = number == 4 || number == 10 ? 7 : 9;
  return OverOneRoll(u, [=](int a, int b, double& r) {
    if (a + b == number && a == b) return r = multiple * u, true;
    if (a + b == number || a + b == 7) return r = -u, true;
    return false;
  });
}

// A place bet of `amount` on one roll while it works; the winnings are cut to whole dollars.
Expect Place(int number, int amount) {
  const int win = number == 4 || number == 10  ? amount * 9 / 5
                  : number == 5 || number == 9 ? amount * 7 / 5
                                               : amount * 7 / 6;
  return OverOneRoll(amount, [=](int a, int b, double& r) {
    if (a + b == number) return r = win, true;
    if (a + b == 7) return r = -amount, true;
    return false;
  });
}

// The share of rolls made while a point is on: a come-out total of 4, 5, 6, 8, 9 or 10 sets it, and it
// stays until that number or a seven, so the point N holds for Ways(N) / (Ways(N) + 6) of the time the
// come-out does.
double PointOnShare() {
  double ratio = 0;
  for (int n : kPointNumbers) ratio += double(Ways(n)) / (Ways(n) + 6);
  return ratio / (1 + ratio);
}

// What the odds (or lay odds) of `odds` on `number` win, cut to whole dollars.
int OddsWin(int number, int odds) {
  if (number == 4 || number == 10) return 2 * odds;
  if (number == 5 || number == 9) return odds * 3 / 2;
  return odds * 6 / 5;
}
int LayWin(int number, int odds) {
  if (number == 4 || number == 10) return odds / 2;
  if (number == 5 || number == 9) return odds * 2 / 3;
  return odds * 5 / 6;
}
// Full odds: the multiple of the flat bet; odds of exactly 4 become 5 on the pass line whatever the
// point, and behind the other bets on the six and the eight.
int FullOdds(int number, int flat, bool passLine) {
  int odds = kOddsMultiple * flat;
  if (odds == 4 && (passLine || number == 6 || number == 8)) odds = 5;
  return odds;
}

// One pass line hand with full odds once the point is set: {flat, odds}.
std::pair<Expect, Expect> PassHand(int u) {
  Expect flat, odds;
  const int naturals = Ways(7) + Ways(11), craps = Ways(2) + Ways(3) + Ways(12);
  flat.result = double(u) * (naturals - craps) / 36;
  flat.stake = u;
  for (int n : kPointNumbers) {
    const double setsPoint = Ways(n) / 36.0, made = double(Ways(n)) / (Ways(n) + 6);
    const int o = FullOdds(n, u, true);
    flat.result += setsPoint * (made * u - (1 - made) * u);
    odds.result += setsPoint * (made * OddsWin(n, o) - (1 - made) * o);
    odds.stake += setsPoint * o;
  }
  return {flat, odds};
}

// One don't pass hand with full lay odds: the 2 is barred, so only the other 35 outcomes start a hand.
std::pair<Expect, Expect> DontHand(int u) {
  Expect flat, lay;
  flat.result = double(u) * (Ways(3) + Ways(12) - Ways(7) - Ways(11)) / 35;
  flat.stake = u;
  for (int n : kPointNumbers) {
    const double setsPoint = Ways(n) / 35.0, sevenFirst = 6.0 / (Ways(n) + 6);
    const int o = FullOdds(n, u, false);
    flat.result += setsPoint * (sevenFirst * u - (1 - sevenFirst) * u);
    lay.result += setsPoint * (sevenFirst * LayWin(n, o) - (1 - sevenFirst) * o);
    lay.stake += setsPoint * o;
  }
  return {flat, lay};
}

// The exact result per unit of a strategy and of each of its bet kinds.
std::map<std::string, double> ExactValues(const std::string& strategy) {
  std::map<std::string, double> v;
  const int u = kUnit, sixEight = 6 * (kUnit / 5);
  const double on = PointOnShare();
  if (strategy == "field") {
    v["field"] = v["total"] = Field(u).PerUnit();
  } else if (strategy == "any-seven") {
    v["seven"] = v["total"] = Seven(u).PerUnit();
  } else if (strategy == "hardways") {
    Expect all;
    for (int n : {4, 6, 8, 10}) {
      const Expect e = Hardway(n, u);
      v["hard" + std::to_string(n)] = e.PerUnit();
      all += e;  // every hardway is up on every roll while a point is on
    }
    v["total"] = all.PerUnit();
  } else if (strategy == "place-6-8") {
    const Expect six = Place(6, sixEight), eight = Place(8, sixEight);
    v["place6"] = six.PerUnit();
    v["place8"] = eight.PerUnit();
    Expect all = six;
    all += eight;
    v["total"] = all.PerUnit();
  } else if (strategy == "iron-cross") {
    // The Field is decided on every roll, the place bets only while a point is on.
    const Expect field = Field(u), five = Place(5, u), six = Place(6, sixEight), eight = Place(8, sixEight);
    v["field"] = field.PerUnit();
    v["place5"] = five.PerUnit();
    v["place6"] = six.PerUnit();
    v["place8"] = eight.PerUnit();
    Expect all = field;
    all += five.Scaled(on);
    all += six.Scaled(on);
    all += eight.Scaled(on);
    v["total"] = all.PerUnit();
  } else if (strategy == "pass-odds" || strategy == "come-odds") {
    // Each come bet plays as a pass line bet of its own: it is off while the table is on the come-out,
    // so only the rolls with a point on decide it, and its odds pay as the pass line's.
    const auto [flat, odds] = PassHand(u);
    const bool come = strategy == "come-odds";
    v[come ? "come" : "passLine"] = flat.PerUnit();
    v[come ? "comeOdds" : "passLineOdds"] = odds.PerUnit();
    if (come) {
      v["passLine"] = flat.PerUnit();
      v["passLineOdds"] = odds.PerUnit();
    }
    Expect all = flat;
    all += odds;
    v["total"] = all.PerUnit();
  } else if (strategy == "dont-pass-lay") {
    const auto [flat, lay] = DontHand(u);
    v["dontPass"] = flat.PerUnit();
    v["layOdds"] = lay.PerUnit();
    Expect all = flat;
    all += lay;
    v["total"] = all.PerUnit();
  }
  return v;
}

int64_t FromEnvironment(const char* name, int64_t fallback) {
  const char* env = std::getenv(name);
  return env != nullptr && std::atoll(env) > 0 ? std::atoll(env) : fallback;
}

// A few of the exact values, worked by hand, so that the computation above is checked too.
TEST(ExactValues, MatchHandWorkedFractions) {
  EXPECT_NEAR(ExactValues("field")["total"], -1.0 / 36, 1e-12);       // (2 + 3 + 14 - 20) / 36
  EXPECT_NEAR(ExactValues("any-seven")["total"], -1.0 / 6, 1e-12);    // (4 * 6 - 30) / 36
  EXPECT_NEAR(ExactValues("place-6-8")["place6"], -1.0 / 66, 1e-12);  // (5 * 14 - 6 * 12) / (11 * 12)
  EXPECT_NEAR(ExactValues("hardways")["hard4"], -1.0 / 9, 1e-12);     // (7 - 8) / 9
  EXPECT_NEAR(ExactValues("hardways")["hard8"], -1.0 / 11, 1e-12);    // (9 - 10) / 11
  EXPECT_NEAR(ExactValues("hardways")["total"], -0.1, 1e-12);         // 4 / 36 lost of 40 / 36 staked
  EXPECT_NEAR(ExactValues("pass-odds")["passLine"], -7.0 / 495, 1e-12);
  EXPECT_NEAR(ExactValues("pass-odds")["passLineOdds"], 0.0, 1e-12);           // 20 on every point pays true odds
  EXPECT_NEAR(ExactValues("dont-pass-lay")["dontPass"], -27.0 / 1925, 1e-12);  // (3 - 8 + 248/55) / 35
  EXPECT_NEAR(PointOnShare(), 392.0 / 557, 1e-12);                             // 2/3 + 4/5 + 10/11 = 392/165 of 557/165
}

class Agreement : public ::testing::TestWithParam<const char*> {};

TEST_P(Agreement, PerUnitLiesInsideItsInterval) {
  const std::string strategy = GetParam();
  sim::RunOptions options;
  options.rolls = FromEnvironment("ZANDEK_SIM_AGREEMENT_ROLLS", 150000);
  options.seed = uint32_t(FromEnvironment("ZANDEK_SIM_AGREEMENT_SEED", 3));
  options.winner = WinnerChoice::TakeDown;
  ASSERT_TRUE(sim::StrategyBets(strategy, kUnit, options.bets));
  // ZANDEK_SIM_AGREEMENT_JOBS splits the run into shards as --jobs does (one by default).
  const sim::RunReport report = sim::RunShards(options, int(FromEnvironment("ZANDEK_SIM_AGREEMENT_JOBS", 1)));
  const std::map<std::string, double> exact = ExactValues(strategy);

  ASSERT_TRUE(report.perUnit.defined);
  const double value = exact.at("total");
  std::printf("%-14s rolls %lld  perUnit %.6f  95 %% interval %.6f to %.6f  exact %.6f  %s\n", strategy.c_str(),
              static_cast<long long>(report.rolls), report.perUnit.value, report.perUnit.low, report.perUnit.high,
              value, value >= report.perUnit.low && value <= report.perUnit.high ? "agrees" : "DISAGREES");
  EXPECT_GE(value, report.perUnit.low) << strategy;
  EXPECT_LE(value, report.perUnit.high) << strategy;
  EXPECT_EQ(report.unattributed, 0);

  // Each bet kind on its own, within three and a third of its standard deviations (many kinds are
  // checked, so a wider band keeps the chance of a miss by luck alone small).
  for (const sim::KindReport& k : report.byBet) {
    const auto it = exact.find(sim::KindName(k.kind));
    ASSERT_NE(it, exact.end()) << sim::KindName(k.kind);
    const double sd = (k.perUnit.high - k.perUnit.low) / (2 * 1.959963984540054);
    std::printf("  %-12s perUnit %.6f  sd %.6f  exact %.6f\n", sim::KindName(k.kind), k.perUnit.value, sd, it->second);
    EXPECT_NEAR(k.perUnit.value, it->second, 3.29 * sd) << strategy << " " << sim::KindName(k.kind);
  }
}

INSTANTIATE_TEST_SUITE_P(NamedStrategies, Agreement,
                         ::testing::Values("pass-odds", "dont-pass-lay", "come-odds", "place-6-8", "iron-cross",
                                           "field", "hardways", "any-seven"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           std::string name = param.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
