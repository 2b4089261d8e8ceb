// zandek-sim's runs on every core: a run split into shards, one process each, their figures merged exactly.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "sim/run.h"

namespace sim {

// The machine's cores (those this process may run on).
int DefaultJobs();
// The seed of shard `shard`: the run's own seed for shard 0, a mix of the seed and the shard's number for
// the others, so a run with one job is the run of its seed.
uint32_t ShardSeed(uint32_t seed, int shard);
// The options of shard `shard` of `jobs`: its seed, and its share of the rolls (the first rolls % jobs
// shards play one more).
RunOptions ShardOptions(const RunOptions& options, int jobs, int shard);
// The report of a whole run from its shards' reports, in shard order: sums, the interval from the merged
// per-shooter sums, the shooters' rows one shard after the other, and the largest drawdown of any shard
// (each shard is a table with a bankroll of its own).
RunReport MergeReports(const std::vector<RunReport>& shards, double seconds);
// Plays the run as `jobs` shards at once, each in a process of its own (so that each has its own game
// record, platform and hooks, and nothing of the game is shared), and merges them. The result depends
// only on the options and `jobs`. One job plays in this process. A shard's Fault is thrown here.
RunReport RunShards(const RunOptions& options, int jobs, const std::function<void(int64_t, double)>& progress = {});

}  // namespace sim
