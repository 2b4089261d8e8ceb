// Sharded runs: a child process per shard, at most one per job at once, reports sent back through a pipe as 64-bit
// words and merged in shard order.
#include "sim/shards.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "sim/lua_strategy.h"
#include "sim/strategy.h"

namespace sim {

namespace {

// The fewest rolls of a shard (but for runs too short to give every job that many): a few tens of
// milliseconds of play, against about a millisecond to start the shard's process.
constexpr int64_t kLeastShardRolls = 25000;
// No shard of a short run is shorter than this: a process for a handful of rolls costs more than it plays.
constexpr int64_t kShortestShard = 1000;

enum RecordKind : int64_t { kProgress = 1, kReport = 2, kFault = 3 };

// ---- a report as 64-bit words ----

void PutTally(std::vector<int64_t>& w, const Tally& t) {
  for (int64_t v : {t.decisions, t.wagered, t.net, t.shooterResult, t.shooterStake}) w.push_back(v);
  for (Int128 v : {t.sumRR, t.sumSS, t.sumRS}) {
    const auto u = static_cast<UInt128>(v);
    w.push_back(int64_t(uint64_t(u >> 64)));
    w.push_back(int64_t(uint64_t(u)));
  }
}

std::vector<int64_t> Words(const RunReport& r) {
  std::vector<int64_t> w = {r.rolls,       r.decisions, r.wagered,  r.net,    r.pointsMade, r.pointsLost,
                            r.maxDrawdown, r.topUps,    r.toppedUp, r.placed, r.shooters,   r.unattributed};
  PutTally(w, r.tally);
  w.push_back(int64_t(r.byBet.size()));
  for (const KindReport& k : r.byBet) {
    w.push_back(k.kind);
    PutTally(w, k.tally);
  }
  w.push_back(int64_t(r.shooterRows.size()));
  for (const ShooterRow& s : r.shooterRows) {
    w.push_back(s.rolls);
    w.push_back(s.net);
    w.push_back(s.pointsMade);
  }
  return w;
}

struct WordReader {
  const std::vector<int64_t>& w;
  size_t at = 0;
  int64_t Next() {
    if (at >= w.size()) throw Fault{"a shard sent a cut report"};
    return w[at++];
  }
  Tally NextTally() {
    Tally t;
    t.decisions = Next();
    t.wagered = Next();
    t.net = Next();
    t.shooterResult = Next();
    t.shooterStake = Next();
    for (Int128* v : {&t.sumRR, &t.sumSS, &t.sumRS}) {
      const auto high = static_cast<UInt128>(uint64_t(Next()));
      const auto low = static_cast<UInt128>(uint64_t(Next()));
      *v = static_cast<Int128>((high << 64) | low);
    }
    return t;
  }
};

RunReport FromWords(const std::vector<int64_t>& words) {
  WordReader in{words};
  RunReport r;
  for (int64_t* v : {&r.rolls, &r.decisions, &r.wagered, &r.net, &r.pointsMade, &r.pointsLost, &r.maxDrawdown,
                     &r.topUps, &r.toppedUp, &r.placed, &r.shooters, &r.unattributed})
    *v = in.Next();
  r.tally = in.NextTally();
  const int64_t kinds = in.Next();
  for (int64_t i = 0; i < kinds; ++i) {
    KindReport k;
    k.kind = int(in.Next());
    k.tally = in.NextTally();
    r.byBet.push_back(k);
  }
  const int64_t rows = in.Next();
  for (int64_t i = 0; i < rows; ++i) {
    ShooterRow s;
    s.rolls = in.Next();
    s.net = in.Next();
    s.pointsMade = in.Next();
    r.shooterRows.push_back(s);
  }
  return r;
}

// ---- the pipe ----

bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= size_t(n);
  }
  return true;
}

void SendRecord(int fd, int64_t kind, const void* payload, int64_t count, size_t bytes) {
  const int64_t header[2] = {kind, count};
  WriteAll(fd, header, sizeof header);
  if (bytes > 0) WriteAll(fd, payload, bytes);
}

int shardPipe = -1;  // the child's end of its pipe, for the Lua watchdog's last word

// The child's side: plays its shard and sends progress (at most every 50 ms, so that the parent is not woken
// for each batch of rolls), then its report or its fault. Never returns.
[[noreturn]] void PlayShard(const RunOptions& options, int fd) {
  shardPipe = fd;
  SetWatchdogSink([](const char* text, size_t size) { SendRecord(shardPipe, kFault, text, int64_t(size), size); });
  try {
    double sent = 0;
    auto progress = [fd, &sent](int64_t done, double seconds) {
      if (seconds - sent < 0.05) return;
      sent = seconds;
      SendRecord(fd, kProgress, nullptr, done, 0);
    };
    const RunReport report = RunStrategy(options, progress);
    const std::vector<int64_t> words = Words(report);
    SendRecord(fd, kReport, words.data(), int64_t(words.size()), words.size() * sizeof(int64_t));
  } catch (const Fault& f) {
    SendRecord(fd, kFault, f.what.data(), int64_t(f.what.size()), f.what.size());
  } catch (const std::exception& e) {
    const std::string what = e.what();
    SendRecord(fd, kFault, what.data(), int64_t(what.size()), what.size());
  }
  ::close(fd);
  ::_exit(0);
}

// The parent's side of one shard.
struct Shard {
  pid_t pid = -1;
  int fd = -1;
  std::string buffer;
  int64_t done = 0;
  bool reported = false;
  bool stopped = false;  // ended by the parent after an earlier shard's fault: its figures are not wanted
  RunReport report;
  std::string fault;

  // Takes every whole record out of the buffer.
  void Parse() {
    for (;;) {
      if (buffer.size() < 16) return;
      int64_t header[2];
      std::memcpy(header, buffer.data(), sizeof header);
      size_t bytes = 0;
      if (header[0] == kReport) bytes = size_t(header[1]) * sizeof(int64_t);
      if (header[0] == kFault) bytes = size_t(header[1]);
      if (buffer.size() < 16 + bytes) return;
      if (header[0] == kProgress) {
        done = header[1];
      } else if (header[0] == kReport) {
        std::vector<int64_t> words(static_cast<size_t>(header[1]));
        std::memcpy(words.data(), buffer.data() + 16, bytes);
        report = FromWords(words);
        done = report.rolls;
        reported = true;
      } else if (header[0] == kFault) {
        fault.assign(buffer.data() + 16, bytes);
      }
      buffer.erase(0, 16 + bytes);
    }
  }
};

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

RunReport RunShards(const RunOptions& options, int jobs, const std::function<void(int64_t, double)>& progress) {
  if (jobs <= 1) return RunStrategy(options, progress);
  const std::vector<int64_t> rolls = ShardRolls(options.rolls, jobs);
  if (rolls.size() == 1) return RunStrategy(options, progress);
  const size_t atOnce = std::min(size_t(jobs), rolls.size());
  CheckBets(options.bets, options.table, options.rolls);

  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  // Nothing buffered may be written twice by the children.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::vector<Shard> shards(rolls.size());
  std::vector<size_t> running;     // the shards whose processes are playing, by number
  size_t next = 0;                 // the next shard to start
  size_t faulted = shards.size();  // the lowest shard that faulted so far
  // Stops the shards still playing after `after` (their pipes then close, and they are reaped as any other).
  auto stopAfter = [&](size_t after) {
    for (size_t k : running)
      if (k > after && !shards[k].stopped) {
        shards[k].stopped = true;
        ::kill(shards[k].pid, SIGKILL);
      }
  };
  auto reap = [&](size_t k) {
    Shard& s = shards[k];
    ::close(s.fd);
    s.fd = -1;
    int status = 0;
    while (::waitpid(s.pid, &status, 0) < 0 && errno == EINTR) {
    }
    running.erase(std::find(running.begin(), running.end(), k));
    if (s.stopped) return;
    if (s.fault.empty() && !s.reported)
      s.fault = "shard " + std::to_string(k) + " ended without its figures" +
                (WIFSIGNALED(status) ? " (signal " + std::to_string(WTERMSIG(status)) + ")" : "");
    if (!s.fault.empty() && k < faulted) {
      // The lowest faulting shard is always one that started (they start in order), so the fault
      // reported does not depend on timing; the shards after it are not needed any more.
      faulted = k;
      stopAfter(k);
    }
  };
  auto cannotStart = [&](const char* what) {
    const std::string why = std::string("cannot start the shards: ") + what + ": " + std::strerror(errno);
    for (size_t k : running) {
      shards[k].stopped = true;
      ::kill(shards[k].pid, SIGKILL);
    }
    while (!running.empty()) reap(running.back());
    throw Fault{why};
  };

  // At most `jobs` shards play at once; when one ends, the next starts. Every shard's records are read
  // as they come; the progress is the sum of the shards' rolls.
  std::vector<pollfd> polls;
  std::vector<size_t> polled;  // the shard of each of polls
  char chunk[1 << 16];
  for (;;) {
    while (faulted == shards.size() && running.size() < atOnce && next < shards.size()) {
      int fds[2];
      if (::pipe(fds) != 0) cannotStart("pipe");
      const RunOptions shardOptions = OptionsOf(options, rolls, int(next));
      const pid_t pid = ::fork();
      if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        cannotStart("fork");
      }
      if (pid == 0) {
        ::close(fds[0]);
        for (size_t k : running) ::close(shards[k].fd);  // the other shards' pipes are not ours
        PlayShard(shardOptions, fds[1]);
      }
      ::close(fds[1]);
      shards[next].pid = pid;
      shards[next].fd = fds[0];
      running.push_back(next++);
    }
    if (running.empty()) break;
    polls.clear();
    polled = running;
    for (size_t k : running) polls.push_back(pollfd{shards[k].fd, POLLIN, 0});
    if (::poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      cannotStart("poll");
    }
    for (size_t i = 0; i < polls.size(); ++i) {
      if (polls[i].revents == 0) continue;
      const size_t k = polled[i];
      const ssize_t n = ::read(shards[k].fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        reap(k);
      } else {
        shards[k].buffer.append(chunk, size_t(n));
        shards[k].Parse();
      }
    }
    if (progress) {
      int64_t done = 0;
      for (const Shard& s : shards) done += s.done;
      progress(done, std::chrono::duration<double>(Clock::now() - start).count());
    }
  }
  if (faulted < shards.size()) throw Fault{shards[faulted].fault};
  std::vector<RunReport> reports;
  reports.reserve(shards.size());
  for (Shard& s : shards) reports.push_back(std::move(s.report));
  return MergeReports(reports, int(atOnce), std::chrono::duration<double>(Clock::now() - start).count());
}

}  // namespace sim
