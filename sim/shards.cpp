// Sharded runs: one child process per shard, reports sent back through a pipe as 64-bit words, merged.
#include "sim/shards.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "sim/strategy.h"

namespace sim {

namespace {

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

// The child's side: plays its shard and sends progress, then its report or its fault. Never returns.
[[noreturn]] void PlayShard(const RunOptions& options, int fd) {
  int status = 0;
  try {
    auto progress = [fd](int64_t done, double) { SendRecord(fd, kProgress, nullptr, done, 0); };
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
  ::_exit(status);
}

// The parent's side of one shard.
struct Shard {
  pid_t pid = -1;
  int fd = -1;
  std::string buffer;
  int64_t done = 0;
  bool reported = false;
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
        reported = true;
      } else if (header[0] == kFault) {
        fault.assign(buffer.data() + 16, bytes);
      }
      buffer.erase(0, 16 + bytes);
    }
  }
};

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

RunOptions ShardOptions(const RunOptions& options, int jobs, int shard) {
  RunOptions o = options;
  o.seed = ShardSeed(options.seed, shard);
  o.rolls = options.rolls / jobs + (shard < options.rolls % jobs ? 1 : 0);
  return o;
}

RunReport MergeReports(const std::vector<RunReport>& shards, double seconds) {
  RunReport r;
  r.jobs = int(shards.size());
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
  if (jobs < 1) jobs = 1;
  if (jobs > options.rolls) jobs = int(options.rolls > 0 ? options.rolls : 1);
  if (jobs == 1) return RunStrategy(options, progress);
  CheckBets(options.bets, options.table, options.rolls);

  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  // Nothing buffered may be written twice by the children.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::vector<Shard> shards(static_cast<size_t>(jobs));
  for (int k = 0; k < jobs; ++k) {
    int fds[2];
    if (::pipe(fds) != 0) throw Fault{std::string("cannot start the shards: ") + std::strerror(errno)};
    const RunOptions shardOptions = ShardOptions(options, jobs, k);
    const pid_t pid = ::fork();
    if (pid < 0) throw Fault{std::string("cannot start the shards: ") + std::strerror(errno)};
    if (pid == 0) {
      ::close(fds[0]);
      for (int j = 0; j < k; ++j) ::close(shards[size_t(j)].fd);  // the other shards' pipes are not ours
      PlayShard(shardOptions, fds[1]);
    }
    ::close(fds[1]);
    shards[size_t(k)].pid = pid;
    shards[size_t(k)].fd = fds[0];
  }

  // Every shard's records as they come; the progress is the sum of the shards' rolls.
  size_t open = shards.size();
  std::vector<pollfd> polls;
  char chunk[1 << 16];
  while (open > 0) {
    polls.clear();
    for (const Shard& s : shards)
      if (s.fd >= 0) polls.push_back(pollfd{s.fd, POLLIN, 0});
    if (::poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (const pollfd& p : polls) {
      if (p.revents == 0) continue;
      for (Shard& s : shards) {
        if (s.fd != p.fd) continue;
        const ssize_t n = ::read(s.fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
          ::close(s.fd);
          s.fd = -1;
          --open;
        } else {
          s.buffer.append(chunk, size_t(n));
          s.Parse();
        }
      }
    }
    if (progress) {
      int64_t done = 0;
      for (const Shard& s : shards) done += s.done;
      progress(done, std::chrono::duration<double>(Clock::now() - start).count());
    }
  }
  std::string fault;
  std::vector<RunReport> reports;
  for (size_t k = 0; k < shards.size(); ++k) {
    Shard& s = shards[k];
    int status = 0;
    while (::waitpid(s.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!s.fault.empty()) {
      if (fault.empty()) fault = s.fault;
    } else if (!s.reported) {
      if (fault.empty())
        fault = "shard " + std::to_string(k) + " ended without its figures" +
                (WIFSIGNALED(status) ? " (signal " + std::to_string(WTERMSIG(status)) + ")" : "");
    } else {
      reports.push_back(std::move(s.report));
    }
  }
  if (!fault.empty()) throw Fault{fault};
  return MergeReports(reports, std::chrono::duration<double>(Clock::now() - start).count());
}

}  // namespace sim
