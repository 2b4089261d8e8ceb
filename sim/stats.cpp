// The result per unit wagered and its 95 % interval, from the decisions grouped by shooter.
//
// The figure is a ratio of sums, R = (sum of results) / (sum of stakes) over all decisions. Decisions
// are not independent of each other: one seven settles the pass line and its odds, every place bet
// and every hardway at once, and come bets on different numbers race the same seven. A shooter (the
// rolls up to and including a seven-out) ends every bet on a number, so with the bets kept up at fixed
// amounts each shooter starts from the same table and shooters are independent. The variance of R
// therefore comes from the shooters' sums (r_c, s_c) of the decisions' results and stakes:
//   Var(R) ~ n / (n - 1) * sum_c (r_c - R s_c)^2 / (sum_c s_c)^2,
// the usual estimate for a ratio of sums over n independent clusters, and the interval is R +- 1.96 sd.
#include "sim/stats.h"

#include <cmath>
#include <limits>

namespace sim {

void Tally::Add(int64_t stake, int64_t result) {
  ++decisions;
  wagered += stake;
  net += result;
  shooterStake += stake;
  shooterResult += result;
}

void Tally::AddShooter() {
  const Int128 r = shooterResult, s = shooterStake;
  sumRR += r * r;
  sumSS += s * s;
  sumRS += r * s;
  shooterResult = shooterStake = 0;
}

void Tally::Merge(const Tally& other) {
  decisions += other.decisions;
  wagered += other.wagered;
  net += other.net;
  shooterResult += other.shooterResult;
  shooterStake += other.shooterStake;
  sumRR += other.sumRR;
  sumSS += other.sumSS;
  sumRS += other.sumRS;
}

PerUnit RatioInterval(const Tally& tally, int64_t shooters) {
  PerUnit p;
  if (tally.wagered <= 0) return p;
  p.defined = true;
  const double total = double(tally.wagered);
  const double r = double(tally.net) / total;
  p.value = r;
  if (shooters < 2) {
    p.low = p.high = std::numeric_limits<double>::quiet_NaN();
    return p;
  }
  // The open shooter counts as a finished one here (the caller has ended it).
  const long double rr = static_cast<long double>(tally.sumRR), rs = static_cast<long double>(tally.sumRS),
                    ss = static_cast<long double>(tally.sumSS);
  double spread = double(rr - 2 * static_cast<long double>(r) * rs + static_cast<long double>(r) * r * ss);
  if (spread < 0) spread = 0;  // rounding of a spread that is really 0
  const double n = double(shooters);
  const double sd = std::sqrt(n / (n - 1) * spread) / total;
  p.low = r - 1.959963984540054 * sd;
  p.high = r + 1.959963984540054 * sd;
  return p;
}

}  // namespace sim
