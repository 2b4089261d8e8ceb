// zandek-sim's runs on every core: a run split into shards, a table each on a thread, their figures merged exactly.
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
// The rolls of each shard of a run of `rolls` with `jobs` jobs, in shard order; they depend on nothing
// else. One job plays one shard. Otherwise each shard takes half of a job's share of the rolls still left,
// but at least 25,000 rolls, so that the shards grow smaller towards the end and the jobs end close
// together even on cores of unequal speed (the last shard takes what remains). A run too short for that
// (fewer than 2 x jobs x 25,000 rolls) is split into equal shards: two a job when they have 25,000
// rolls or more, else one a job, and never a shard without a roll.
std::vector<int64_t> ShardRolls(int64_t rolls, int jobs);
// The options of shard `shard` of a run with `jobs` jobs: its seed, and its rolls from ShardRolls.
RunOptions ShardOptions(const RunOptions& options, int jobs, int shard);
// The report of a whole run from its shards' reports, in shard order: sums, the interval from the merged
// per-shooter sums, the shooters' rows one shard after the other, and the largest drawdown of any shard
// (each shard is a table with a bankroll of its own). `jobs` is the report's jobs.
RunReport MergeReports(const std::vector<RunReport>& shards, int jobs, double seconds);
// Plays the run as its shards (ShardRolls), each on a table of its own (its record, platform, listeners
// and answers: nothing of the game is shared), on `jobs` threads of this process: when a thread's shard
// ends it plays the next. The reports are merged in shard order, so the result depends only on the options and
// `jobs`, never on which shard ended first. One job plays in this process. A shard's Fault is thrown here
// (that of the lowest shard that faulted; the shards after it are stopped).
RunReport RunShards(const RunOptions& options, int jobs, const std::function<void(int64_t, double)>& progress = {});

}  // namespace sim
