// Comparisons on the same dice: blocks of rolls (or of sessions) on seeds of their own, every strategy
// playing each block's throws, the blocks on every core and merged in order; sessions that can be lost.
//
// The paired difference of two strategies is that of two ratios of sums over the same clusters (the
// shooters, from one seven-out to the next, which the same dice make the same for both; or the
// sessions, which start afresh). For R_a = sum x_a / sum y_a and R_b likewise, each cluster c adds
//   u_c = (x_ac - R_a y_ac) / sum y_a - (x_bc - R_b y_bc) / sum y_b
// to the first-order change of R_a - R_b, and Var(R_a - R_b) ~ n / (n - 1) sum_c u_c^2, as for one
// ratio (see stats.cpp), with the 95 % interval at +- 1.96 sd. Two copies of one strategy give the
// same x and y in every cluster: their difference and its interval are exactly 0.
#include "sim/compare.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

#include "sim/shards.h"

namespace sim {

namespace {

constexpr double kZ = 1.959963984540054;

// The indices of PairSums' values.
enum : int { kNetA, kWageredA, kRollsA, kRuinA, kNetB, kWageredB, kRollsB, kRuinB, kOne };

// The products of values that the differences read (the others are never summed).
struct ProductList {
  std::vector<std::pair<int, int>> pairs;
};

void Need(ProductList& list, int an, int ad, int bn, int bd) {
  const std::pair<int, int> wanted[] = {{an, an}, {an, ad}, {ad, ad}, {bn, bn}, {bn, bd},
                                        {bd, bd}, {an, bn}, {an, bd}, {ad, bn}, {ad, bd}};
  for (auto [i, j] : wanted) {
    if (i > j) std::swap(i, j);
    if (std::find(list.pairs.begin(), list.pairs.end(), std::make_pair(i, j)) == list.pairs.end())
      list.pairs.push_back({i, j});
  }
}

// Shooters give the differences per unit and per roll; sessions also those a session and of ruin.
const ProductList& Products(bool sessions) {
  static const ProductList shooters = [] {
    ProductList l;
    Need(l, kNetA, kWageredA, kNetB, kWageredB);
    Need(l, kNetA, kRollsA, kNetB, kRollsB);
    return l;
  }();
  static const ProductList all = [] {
    ProductList l = shooters;
    Need(l, kNetA, kOne, kNetB, kOne);
    Need(l, kRuinA, kOne, kRuinB, kOne);
    return l;
  }();
  return sessions ? all : shooters;
}

long double P(const PairSums& s, int i, int j) {
  return static_cast<long double>(i <= j ? s.product[i][j] : s.product[j][i]);
}

Int128 Q(const PairSums& s, int i, int j) {
  return i <= j ? s.product[i][j] : s.product[j][i];
}

// (sum an / sum ad) - (sum bn / sum bd) with its interval from the clusters.
Difference RatioDifference(const PairSums& s, int an, int ad, int bn, int bd) {
  Difference d;
  const int64_t da = s.sum[ad], db = s.sum[bd];
  if (da <= 0 || db <= 0) return d;
  d.defined = true;
  // The same values in every cluster (sum of squared differences 0, exactly): exactly no difference.
  const bool same = Q(s, an, an) - 2 * Q(s, an, bn) + Q(s, bn, bn) == 0 &&
                    Q(s, ad, ad) - 2 * Q(s, ad, bd) + Q(s, bd, bd) == 0 && s.sum[an] == s.sum[bn] && da == db;
  if (same) return d;  // value, low and high 0
  const long double ra = static_cast<long double>(s.sum[an]) / da, rb = static_cast<long double>(s.sum[bn]) / db;
  d.value = double(ra - rb);
  if (s.clusters < 2) {
    d.low = d.high = std::numeric_limits<double>::quiet_NaN();
    return d;
  }
  const long double A = static_cast<long double>(da), B = static_cast<long double>(db);
  const long double aa = (P(s, an, an) - 2 * ra * P(s, an, ad) + ra * ra * P(s, ad, ad)) / (A * A);
  const long double bb = (P(s, bn, bn) - 2 * rb * P(s, bn, bd) + rb * rb * P(s, bd, bd)) / (B * B);
  const long double ab = (P(s, an, bn) - rb * P(s, an, bd) - ra * P(s, ad, bn) + ra * rb * P(s, ad, bd)) / (A * B);
  long double spread = aa + bb - 2 * ab;
  if (spread < 0) spread = 0;
  const double n = double(s.clusters);
  const double sd = std::sqrt(double(n / (n - 1) * spread));
  d.low = d.value - kZ * sd;
  d.high = d.value + kZ * sd;
  return d;
}

// The options a contender plays with.
RunOptions OptionsFor(const RunOptions& base, const Contender& c) {
  RunOptions o = base;
  o.bets = c.bets;
  o.strategyFile = c.strategyFile;
  o.unit = c.unit;
  o.record = nullptr;
  return o;
}

// One cluster's figures of one strategy.
struct ClusterFigures {
  int64_t net = 0, wagered = 0, rolls = 0, ruin = 0;
};

// What one block gave, for each contender, and for each pair.
struct BlockResult {
  std::vector<RunReport> reports;
  std::vector<PairSums> pairs;
  std::vector<SessionFigures> sessions;                  // sessions: the sums only
  std::vector<std::vector<std::vector<int32_t>>> money;  // [contender][session] money after each roll
  std::vector<std::vector<int64_t>> ruinedAt;            // [contender][session] the roll of its ruin, or -1
  bool diceEnded = false;
  int64_t played = 0;  // sessions played (with recorded dice, those that had a throw to start)
};

struct Stopped {};

// Adds the clusters of every pair of contenders.
void AddPairs(BlockResult& b, const std::vector<std::vector<ClusterFigures>>& clusters) {
  const size_t n = clusters.size();
  for (size_t i = 0, p = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j, ++p) {
      if (clusters[i].size() != clusters[j].size())
        throw Fault{"the strategies did not throw the same dice (a fault of the comparison)"};
      for (size_t c = 0; c < clusters[i].size(); ++c) {
        const ClusterFigures &a = clusters[i][c], &z = clusters[j][c];
        const int64_t v[PairSums::kValues] = {a.net, a.wagered, a.rolls, a.ruin, z.net, z.wagered, z.rolls, z.ruin, 1};
        b.pairs[p].Add(v);
      }
    }
}

}  // namespace

int64_t Contender::SmallestBet() const {
  if (bets.empty()) return unit;
  int64_t least = 0;
  for (const BetOrder& b : bets)
    if (!b.fullOdds && b.amount > 0 && (least == 0 || b.amount < least)) least = b.amount;
  return least > 0 ? least : unit;
}

Contender ReadContender(const std::string& text, int32_t unit, const TableSettings& table) {
  Contender c;
  c.name = text;
  c.unit = unit;
  if (text.empty()) throw Fault{"a strategy needs a name"};
  if (text.size() > 4 && text.compare(text.size() - 4, 4, ".lua") == 0) {
    c.strategyFile = text;
    return c;
  }
  if (StrategyBets(text, unit, c.bets)) {
    if (unit < table.minimumBet)
      throw Fault{"the unit " + std::to_string(unit) + " of " + text + " is below the table minimum " +
                  std::to_string(table.minimumBet)};
    return c;
  }
  if (text.find('=') == std::string::npos)
    throw Fault{"no strategy is named \"" + text + "\" (a named strategy, a FILE.lua or NAME=AMOUNT bets; see --help)"};
  for (size_t at = 0; at <= text.size();) {
    const size_t plus = std::min(text.find('+', at), text.size());
    c.bets.push_back(ReadBet(text.substr(at, plus - at), table));
    at = plus + 1;
  }
  return c;
}

const char* SessionEndName(int end) {
  static const char* const kNames[EndCount] = {"ruin", "goal", "stopLoss", "rolls", "dice"};
  return end >= 0 && end < EndCount ? kNames[end] : "";
}

int EndByMoney(int64_t money, const SessionRules& rules) {
  if (money <= 0) return EndRuin;
  if (rules.winGoal > 0 && money >= rules.winGoal) return EndGoal;
  if (rules.stopLoss > 0 && money <= rules.bankroll - rules.stopLoss) return EndStopLoss;
  return -1;
}

Chance ChanceOf(int64_t count, int64_t of) {
  Chance c;
  c.count = count;
  c.of = of;
  if (of <= 0) {
    c.value = c.low = c.high = std::numeric_limits<double>::quiet_NaN();
    return c;
  }
  const double n = double(of), p = double(count) / n, z2 = kZ * kZ;
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = kZ * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
  c.value = p;
  c.low = std::max(0.0, centre - half);
  c.high = std::min(1.0, centre + half);
  return c;
}

void PairSums::Add(const int64_t (&v)[kValues]) {
  ++clusters;
  for (int i = 0; i < kValues; ++i) sum[i] += v[i];
  for (const auto& [i, j] : Products(sessions).pairs) product[i][j] += Int128(v[i]) * v[j];
}

void PairSums::Merge(const PairSums& other) {
  clusters += other.clusters;
  for (int i = 0; i < kValues; ++i) sum[i] += other.sum[i];
  for (const auto& [i, j] : Products(sessions).pairs) product[i][j] += other.product[i][j];
}

int64_t SessionsABlock(int64_t sessionRolls) {
  return std::max<int64_t>(1, kBlockRolls / std::max<int64_t>(1, sessionRolls));
}

CompareReport RunCompare(const RunOptions& options, const std::vector<Contender>& contenders, const SessionRules& rules,
                         int jobs, const std::function<void(int64_t, int64_t, double)>& progress,
                         const std::atomic<bool>* stop) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const size_t n = contenders.size();
  const bool sessions = rules.bankroll > 0;
  const std::vector<DiceThrow>* dice = options.dice;
  const int64_t diceCount = dice ? int64_t(dice->size()) : 0;

  // Each contender's options; its table, bets and script are tried once here, so that a strategy that
  // cannot play is refused before anything is played.
  std::vector<RunOptions> each;
  for (const Contender& c : contenders) {
    RunOptions o = OptionsFor(options, c);
    if (sessions) {
      o.topUps = false;
      o.table.startingCash = int32_t(rules.bankroll);
      o.rolls = rules.rolls;
    }
    o.keepShooters = !sessions;
    { StrategyRun tried(o); }
    each.push_back(o);
  }

  // The blocks: of rolls (one block for recorded dice: one table plays them in order), or of sessions.
  const int64_t wantedRolls = dice && !sessions ? std::min(options.rolls, diceCount) : options.rolls;
  const int64_t perBlock = sessions ? SessionsABlock(rules.rolls)
                           : dice   ? std::max<int64_t>(1, wantedRolls)
                                    : kBlockRolls;
  const int64_t units = sessions ? rules.sessions : wantedRolls;
  const int64_t blocks = (units + perBlock - 1) / perBlock;
  const int64_t totalRolls = (sessions ? rules.sessions * rules.rolls : wantedRolls) * int64_t(n);

  std::vector<BlockResult> results(static_cast<size_t>(blocks));
  std::vector<std::string> faults(static_cast<size_t>(blocks));
  std::atomic<int64_t> next{0}, done{0};
  std::atomic<int64_t> faulted{blocks};

  auto checkStop = [&](int64_t block) {
    if ((stop && stop->load()) || faulted.load() < block) throw Stopped{};
  };

  auto playRolls = [&](int64_t k, BlockResult& b) {
    const int64_t first = k * perBlock, rolls = std::min(perBlock, units - first);
    std::vector<std::vector<ClusterFigures>> clusters(n);
    for (size_t c = 0; c < n; ++c) {
      RunOptions o = each[c];
      o.seed = ShardSeed(options.seed, int(k));
      o.rolls = rolls;
      StrategyRun run(o);
      int64_t i = 0;
      for (; i < rolls && !run.DiceEnded(); ++i) {
        run.Roll();
        CheckDeadline(o, i);
        if ((i & 4095) == 4095) {
          done += 4096;
          checkStop(k);
        }
      }
      done += i & 4095;
      RunReport r = run.Report(0);
      if (run.DiceEnded() || r.rolls < rolls) b.diceEnded = true;
      for (const ShooterRow& row : r.shooterRows) clusters[c].push_back({row.net, row.wagered, row.rolls, 0});
      r.shooterRows.clear();
      r.shooterRows.shrink_to_fit();
      b.reports[c] = std::move(r);
    }
    AddPairs(b, clusters);
  };

  auto playSessions = [&](int64_t k, BlockResult& b) {
    const int64_t first = k * perBlock, count = std::min(perBlock, units - first);
    std::vector<std::vector<ClusterFigures>> clusters(n);
    int64_t played = 0;  // the block's rolls so far, for the run's deadline
    for (int64_t s = first; s < first + count; ++s) {
      if (dice && s * rules.rolls >= diceCount) {  // the recorded dice ended before this session
        b.diceEnded = true;
        break;
      }
      ++b.played;
      for (size_t c = 0; c < n; ++c) {
        RunOptions o = each[c];
        o.seed = ShardSeed(options.seed, int(s));
        o.diceFrom = dice ? s * rules.rolls : 0;
        StrategyRun run(o);
        std::vector<int32_t> money;
        int end = EndRolls;
        for (int64_t r = 0; r < rules.rolls; ++r) {
          run.Roll();
          CheckDeadline(o, played++);
          if (run.DiceEnded()) {
            end = EndDice;
            b.diceEnded = true;
            break;
          }
          if (!run.Stopped().empty()) {
            end = EndRuin;
            break;
          }
          const int64_t m = run.Money();
          if (rules.percentiles) money.push_back(int32_t(std::clamp<int64_t>(m, INT32_MIN, INT32_MAX)));
          const int byMoney = EndByMoney(m, rules);
          if (byMoney >= 0) {
            end = byMoney;
            break;
          }
        }
        done += run.rolls();
        checkStop(k);
        const RunReport r = run.Report(0);
        // The block's first session is its report; each next one merged into it.
        b.reports[c] = b.played == 1 ? r : MergeReports({b.reports[c], r}, 1, 0);
        const int64_t net = run.Money() - rules.bankroll;
        SessionFigures& f = b.sessions[c];
        ++f.sessions;
        ++f.ends[end];
        f.lengthTally.Add(1, run.rolls());
        f.lengthTally.EndShooter();
        f.netTally.Add(1, net);
        f.netTally.EndShooter();
        f.rollTally.Add(run.rolls(), net);
        f.rollTally.EndShooter();
        clusters[c].push_back({net, r.wagered, run.rolls(), end == EndRuin ? 1 : 0});
        if (rules.percentiles) {
          b.money[c].push_back(std::move(money));
          b.ruinedAt[c].push_back(end == EndRuin ? std::max<int64_t>(1, run.rolls()) : -1);
        }
      }
    }
    AddPairs(b, clusters);
  };

  auto job = [&] {
    for (int64_t k = next++; k < blocks && k < faulted.load(); k = next++) {
      BlockResult& b = results[size_t(k)];
      b.reports.resize(n);
      b.pairs.assign(n * (n - 1) / 2, PairSums{sessions});
      b.sessions.resize(n);
      b.money.resize(n);
      b.ruinedAt.resize(n);
      try {
        if (sessions)
          playSessions(k, b);
        else
          playRolls(k, b);
      } catch (const Stopped&) {
        if (faults[size_t(k)].empty()) faults[size_t(k)] = "stopped";
      } catch (const Fault& f) {
        faults[size_t(k)] = f.what;
      } catch (const std::exception& e) {
        faults[size_t(k)] = e.what();
      }
      if (!faults[size_t(k)].empty())
        for (int64_t low = faulted.load(); k < low && !faulted.compare_exchange_weak(low, k);) {
        }
    }
  };
  const int threads = int(std::max<int64_t>(1, std::min<int64_t>(jobs, blocks)));
  if (threads <= 1 && !progress) {
    job();
  } else {
    std::vector<std::thread> pool;
    std::atomic<int> running{threads};
    for (int t = 0; t < threads; ++t)
      pool.emplace_back([&] {
        job();
        --running;
      });
    while (running.load() > 0) {
      if (progress) progress(done.load(), totalRolls, std::chrono::duration<double>(Clock::now() - start).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (std::thread& t : pool) t.join();
  }
  if (faulted.load() < blocks) throw Fault{faults[size_t(faulted.load())]};

  // The blocks merged in their order.
  CompareReport report;
  report.rules = rules;
  report.diceThrows = diceCount;
  for (const Contender& c : contenders) report.names.push_back(c.name);
  report.rows.resize(n);
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      report.pairs.push_back(PairReport{int(i), int(j), PairSums{sessions}, {}, {}, {}, {}});
  std::vector<std::vector<RunReport>> reports(n);
  std::vector<std::vector<std::vector<int32_t>>> money(n);
  std::vector<std::vector<int64_t>> ruinedAt(n);
  for (BlockResult& b : results) {
    report.diceEnded = report.diceEnded || b.diceEnded;
    for (size_t c = 0; c < n; ++c) {
      reports[c].push_back(std::move(b.reports[c]));
      SessionFigures& into = report.rows[c].sessions;
      const SessionFigures& f = b.sessions[c];
      into.sessions += f.sessions;
      for (int e = 0; e < EndCount; ++e) into.ends[e] += f.ends[e];
      into.lengthTally.Merge(f.lengthTally);
      into.netTally.Merge(f.netTally);
      into.rollTally.Merge(f.rollTally);
      for (auto& m : b.money[c]) money[c].push_back(std::move(m));
      ruinedAt[c].insert(ruinedAt[c].end(), b.ruinedAt[c].begin(), b.ruinedAt[c].end());
    }
    for (size_t p = 0; p < report.pairs.size(); ++p) report.pairs[p].sums.Merge(b.pairs[p]);
    b = BlockResult{};
  }
  for (size_t c = 0; c < n; ++c) {
    RunReport& r = report.rows[c].run;
    r = MergeReports(reports[c], 1, 0);
    r.jobs = 1;
    if (r.unattributed != 0)
      throw Fault{std::to_string(r.unattributed) + " dollars of " + contenders[c].name +
                  " could not be put down to a bet: the figures are no result"};
    if (!sessions) continue;
    SessionFigures& f = report.rows[c].sessions;
    for (int e = 0; e < EndCount; ++e) f.chances[e] = ChanceOf(f.ends[e], f.sessions);
    f.length = RatioInterval(f.lengthTally, f.sessions);
    f.netPerRound = RatioInterval(f.netTally, f.sessions);
    f.netPerRoll = RatioInterval(f.rollTally, f.sessions);
    f.lossPerHour = f.netPerRoll;
    f.lossPerHour.value = -f.netPerRoll.value * double(rules.rollsPerHour);
    f.lossPerHour.low = -f.netPerRoll.high * double(rules.rollsPerHour);
    f.lossPerHour.high = -f.netPerRoll.low * double(rules.rollsPerHour);
    if (rules.percentiles && f.sessions > 0) {
      // Nearest rank: the p-th percentile of K sessions is the ceil(p K / 100)-th smallest.
      std::vector<int32_t> column(size_t(f.sessions));
      std::vector<int64_t> ruinsAt(size_t(rules.rolls) + 2, 0);
      for (int64_t at : ruinedAt[c])
        if (at > 0) ++ruinsAt[size_t(std::min<int64_t>(at, rules.rolls + 1))];
      int64_t ruined = 0;
      for (int64_t roll = 1; roll <= rules.rolls; ++roll) {
        for (size_t s = 0; s < money[c].size(); ++s) {
          const std::vector<int32_t>& m = money[c][s];
          column[s] = m.empty() ? int32_t(rules.bankroll) : m[size_t(std::min<int64_t>(roll, int64_t(m.size())) - 1)];
        }
        MoneyAtRoll at;
        auto rank = [&](int p) {
          const int64_t k = std::max<int64_t>(1, (p * f.sessions + 99) / 100) - 1;
          std::nth_element(column.begin(), column.begin() + k, column.end());
          return int64_t(column[size_t(k)]);
        };
        at.p10 = rank(10);
        at.p50 = rank(50);
        at.p90 = rank(90);
        ruined += ruinsAt[size_t(roll)];
        at.ruined = ruined;
        f.byRoll.push_back(at);
      }
    }
  }
  int64_t rolls = 0;
  for (const ContenderReport& row : report.rows) rolls = std::max(rolls, row.run.rolls);
  report.rolls = rolls;
  for (PairReport& p : report.pairs) {
    p.perUnit = RatioDifference(p.sums, kNetA, kWageredA, kNetB, kWageredB);
    p.perRoll = RatioDifference(p.sums, kNetA, kRollsA, kNetB, kRollsB);
    if (sessions) {
      p.perRound = RatioDifference(p.sums, kNetA, kOne, kNetB, kOne);
      p.ruin = RatioDifference(p.sums, kRuinA, kOne, kRuinB, kOne);
    }
  }
  report.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return report;
}

}  // namespace sim
