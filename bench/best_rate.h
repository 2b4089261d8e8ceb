// The best rolls per second of a benchmark's repetitions: other work on the machine only ever slows a
// repetition down, so the best one is the fairest figure. Shared by the simulator's benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

inline double Best(const std::vector<double>& values) {
  return *std::max_element(values.begin(), values.end());
}

// `repetitions` runs of at least `seconds` each, reported as aggregates with "best" among them.
inline benchmark::internal::Benchmark* Repeated(benchmark::internal::Benchmark* b, double seconds, int repetitions) {
  return b->MinTime(seconds)->Repetitions(repetitions)->ReportAggregatesOnly(true)->ComputeStatistics("best", Best);
}

// Reports as the console does, and keeps the best "rolls/s" of each benchmark by name, in the order run.
class BestRateReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      auto it = r.counters.find("rolls/s");
      if (it == r.counters.end() || r.run_type != Run::RT_Aggregate || r.aggregate_name != "best") continue;
      std::string name = r.run_name.function_name;
      if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
      order.push_back(name);
      rates[name] = it->second.value;
    }
  }
  std::vector<std::string> order;
  std::map<std::string, double> rates;
};
