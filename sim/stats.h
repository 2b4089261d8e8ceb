// zandek-sim's figures: sums over decisions and shooters, and a ratio of sums with its 95 % interval.
#pragma once

#include <cstdint>

namespace sim {

// A ratio of sums with its 95 % interval; `defined` is false with nothing wagered, and the interval
// is NaN with fewer than two clusters.
struct PerUnit {
  bool defined = false;
  double value = 0, low = 0, high = 0;
};

// Exact sums of products of whole dollars.
__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

// Sums of one bet kind (or of all) over decisions, and over shooters for the interval. Every sum is of
// whole numbers, so the tallies of shards merge exactly, in any order.
struct Tally {
  int64_t decisions = 0, wagered = 0, net = 0;
  int64_t shooterResult = 0, shooterStake = 0;  // of the shooter still rolling
  Int128 sumRR = 0, sumSS = 0, sumRS = 0;       // over finished shooters
  void Add(int64_t stake, int64_t result);
  // The shooter still rolling is over. One who decided nothing here adds nothing; the test is inline, as
  // a run ends the shooter of every kind of bet at each seven-out.
  void EndShooter() {
    if (shooterResult != 0 || shooterStake != 0) AddShooter();
  }
  // Adds the sums of another tally whose shooters have all finished.
  void Merge(const Tally& other);

 private:
  void AddShooter();
};
// net / wagered with its 95 % interval from the spread of the shooters' results.
PerUnit RatioInterval(const Tally& tally, int64_t shooters);

}  // namespace sim
