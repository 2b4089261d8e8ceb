// Sharded runs: a thread per job, each shard a table of its own on the thread that plays it, the shards'
// reports merged in shard order.
#include "sim/shards.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "sim/strategy.h"

namespace sim {

namespace {

// The fewest rolls of a shard (but for runs too short to give every job that many): a few tens of
// milliseconds of play, against the start of the shard's table.
constexpr int64_t kLeastShardRolls = 25000;
// No shard of a short run is shorter than this: a table for a handful of rolls costs more than it plays.
constexpr int64_t kShortestShard = 1000;

// The options of shard `shard` of a run split into `rolls`.
RunOptions OptionsOf(const RunOptions& options, const std::vector<int64_t>& rolls, int shard) {
  RunOptions o = options;
  o.seed = ShardSeed(options.seed, shard);
  o.rolls = shard >= 0 && size_t(shard) < rolls.size() ? rolls[size_t(shard)] : 0;
  return o;
}

}  // namespace

int DefaultJobs() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
  return n > 0 ? int(n) : 1;
}

uint32_t ShardSeed(uint32_t seed, int shard) {
  if (shard == 0) return seed;
  // SplitMix64's finaliser over the seed and the shard's number.
  uint64_t z = (uint64_t(seed) << 32 | uint32_t(shard)) + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return uint32_t(z ^ (z >> 31));
}

std::vector<int64_t> ShardRolls(int64_t rolls, int jobs) {
  if (jobs <= 1 || rolls <= 1) return {rolls};
  const int64_t n = jobs;
  std::vector<int64_t> shards;
  if (rolls < 2 * n * kLeastShardRolls) {
    // Too short for shards that shrink: equal shards, one a job or two if they are not too small (and no
    // shard without a roll), the first ones a roll more.
    const int64_t count =
        std::max<int64_t>(1, std::min(rolls / kShortestShard, (rolls >= n * kLeastShardRolls ? 2 : 1) * n));
    for (int64_t k = 0; k < count; ++k) shards.push_back(rolls / count + (k < rolls % count ? 1 : 0));
    return shards;
  }
  // Half of a job's share of what is left, but no fewer than kLeastShardRolls (the last shard takes what
  // remains).
  for (int64_t left = rolls; left > 0; left -= shards.back())
    shards.push_back(std::min(left, std::max(kLeastShardRolls, left / (2 * n))));
  return shards;
}

RunOptions ShardOptions(const RunOptions& options, int jobs, int shard) {
  return OptionsOf(options, ShardRolls(options.rolls, jobs), shard);
}

RunReport MergeReports(const std::vector<RunReport>& shards, int jobs, double seconds) {
  RunReport r;
  r.jobs = jobs;
  std::vector<KindReport> kinds(KindCount);
  std::vector<bool> used(KindCount, false);
  for (const RunReport& s : shards) {
    r.rolls += s.rolls;
    r.decisions += s.decisions;
    r.wagered += s.wagered;
    r.net += s.net;
    r.pointsMade += s.pointsMade;
    r.pointsLost += s.pointsLost;
    if (s.maxDrawdown > r.maxDrawdown) r.maxDrawdown = s.maxDrawdown;
    r.topUps += s.topUps;
    r.toppedUp += s.toppedUp;
    r.placed += s.placed;
    r.shooters += s.shooters;
    r.unattributed += s.unattributed;
    r.heldAtCap += s.heldAtCap;
    r.tally.Merge(s.tally);
    for (const KindReport& k : s.byBet) {
      if (k.kind < 0 || k.kind >= KindCount) continue;
      used[size_t(k.kind)] = true;
      kinds[size_t(k.kind)].tally.Merge(k.tally);
    }
    r.shooterRows.insert(r.shooterRows.end(), s.shooterRows.begin(), s.shooterRows.end());
  }
  r.perUnit = RatioInterval(r.tally, r.shooters);
  for (int k = 0; k < KindCount; ++k) {
    if (!used[size_t(k)]) continue;
    KindReport kr = kinds[size_t(k)];
    kr.kind = k;
    kr.decisions = kr.tally.decisions;
    kr.wagered = kr.tally.wagered;
    kr.net = kr.tally.net;
    kr.perUnit = RatioInterval(kr.tally, r.shooters);
    r.byBet.push_back(kr);
  }
  r.seconds = seconds;
  r.rollsPerSecond = seconds > 0 ? double(r.rolls) / seconds : 0;
  return r;
}

namespace {

// Thrown inside a shard that is no longer wanted (a shard before it faulted): it ends there, unreported.
struct Stopped {};

}  // namespace

RunReport RunShards(const RunOptions& options, int jobs, const std::function<void(int64_t, double)>& progress) {
  if (jobs <= 1) return RunStrategy(options, progress);
  const std::vector<int64_t> rolls = ShardRolls(options.rolls, jobs);
  if (rolls.size() == 1) return RunStrategy(options, progress);
  const size_t atOnce = std::min(size_t(jobs), rolls.size());
  CheckBets(options.bets, options.table, options.rolls);

  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const size_t count = rolls.size();
  std::vector<RunReport> reports(count);
  std::vector<std::string> faults(count);
  std::unique_ptr<std::atomic<int64_t>[]> done(new std::atomic<int64_t>[count]);
  for (size_t k = 0; k < count; ++k) done[k] = 0;
  std::atomic<size_t> next{0};
  std::atomic<size_t> faulted{count};  // the lowest shard that faulted so far
  std::mutex m;
  std::condition_variable ended;
  size_t playing = atOnce;

  // Each job takes the next shard until none is left: a table of its own on this thread, its report kept
  // at its number. A fault is that shard's; the shards after the lowest fault stop at their next report
  // of progress, so the fault told does not depend on timing.
  auto job = [&] {
    for (size_t k = next++; k < count && k < faulted.load(); k = next++) {
      try {
        reports[k] = RunStrategy(OptionsOf(options, rolls, int(k)), [&, k](int64_t rollsDone, double) {
          done[k] = rollsDone;
          if (faulted.load() < k) throw Stopped{};
        });
        done[k] = reports[k].rolls;
      } catch (const Stopped&) {
      } catch (const Fault& f) {
        faults[k] = f.what;
      } catch (const std::exception& e) {
        faults[k] = e.what();
      }
      if (!faults[k].empty())
        for (size_t low = faulted.load(); k < low && !faulted.compare_exchange_weak(low, k);) {
        }
    }
    std::lock_guard<std::mutex> lock(m);
    --playing;
    ended.notify_all();
  };
  std::vector<std::thread> threads;
  threads.reserve(atOnce);
  for (size_t j = 0; j < atOnce; ++j) threads.emplace_back(job);
  {
    // The progress is the sum of the shards' rolls, told as the shards play.
    if (progress) progress(0, 0.0);  // the jobs have started
    std::unique_lock<std::mutex> lock(m);
    while (playing > 0) {
      ended.wait_for(lock, std::chrono::milliseconds(50));
      if (!progress) continue;
      int64_t sum = 0;
      for (size_t k = 0; k < count; ++k) sum += done[k];
      lock.unlock();
      progress(sum, std::chrono::duration<double>(Clock::now() - start).count());
      lock.lock();
    }
  }
  for (std::thread& t : threads) t.join();
  if (faulted < count) throw Fault{faults[faulted]};
  return MergeReports(reports, int(atOnce), std::chrono::duration<double>(Clock::now() - start).count());
}

}  // namespace sim
