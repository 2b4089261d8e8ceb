// Hostile Lua strategies: each ends the run with status 2 and a message naming the script (or plays
// through where it is no fault), within the CPU-time watchdog's limit, without a crash or a hang.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/lua_strategy.h"

// Runs the built zandek-sim program once for each row of a table of Lua scripts, each run in a
// process of its own, so that a crash or a hang shows up as that child's fate and not the test's.
// The test first writes each script and starts its child, then collects the children in the same
// order. A row's index ties together its script, its two output files and its process id. Exit
// status, error text, CPU time and peak memory are then held against the row and against limits
// that grow with the job count.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// One script and how its run must end. The option list must end with the job count as a plain
// number, because the test reads it back from there to scale the CPU and memory limits.
struct Hostile {
  const char* rule;
  const char* text;
  std::vector<std::string> options;  // after run --strategy-file FILE; the last is --jobs N
  int status;
  const char* said;  // on standard error, after "zandek-sim: FILE" (empty: nothing)
};

// Rows of the table below keep a pointer into this string, so it has to be defined before them and
// stay unchanged.
const std::string kWatchdog = ": the script used more than " + std::to_string(sim::LuaStrategy::kCpuLimitSeconds) +
                              " seconds of CPU time in one call without returning (an endless loop in a library "
                              "call or a finalizer?)\n";

// Rows with status 0 expect an empty standard error, the others one exact message. In the memory
// cap row the chunks shrink from 100000 bytes to 1, then to bare tables, so that hardly any room
// is left when win() is called; each pcall swallows its own failure. The padded bet names are 47
// characters long because Lua interns strings only up to 40: longer ones are separate objects,
// whose address may be used again once they are collected.
const Hostile kHostile[] = {
    {"strict globals and no win(): the program's look-up runs none of the script's code",
     "setmetatable(_G, {__index = function(_, k) error('undeclared global ' .. tostring(k), 2) end,\n"
     "                  __newindex = function(t, k, v) rawset(t, k, v) end})\n"
     "function roll(t) if t.passLineBet == 0 then bet('passLine', 5) end end\n",
     {"--rolls", "500", "--jobs", "1"},
     0,
     ""},
    {"an __index on _G that never returns is not run by the program",
     "setmetatable(_G, {__index = function() while true do end end})\nfunction roll(t) end\n",
     {"--rolls", "100", "--jobs", "1"},
     0,
     ""},
    {"a win() reached at the memory cap fails as the script's error",
     "local hog, full = {}, false\n"
     "function roll(t)\n"
     "  if t.passLineBet == 0 then bet('passLine', 5) end\n"
     "  if full then return end\n"
     "  full = true\n"
     "  for _, size in ipairs({100000, 10000, 1000, 100, 10, 1}) do\n"
     "    pcall(function() while true do hog = {hog, string.rep('x', size)} end end)\n"
     "  end\n"
     "  pcall(function() while true do hog = {hog} end end)\n"
     "end\n"
     "function win(t, w) return 'same' end\n",
     {"--rolls", "1000", "--jobs", "1"},
     2,
     ": not enough memory\n"},
    {"string.rep of the empty string math.maxinteger times",
     "function roll(t) string.rep('', math.maxinteger) end\n",
     {"--rolls", "10", "--jobs", "1"},
     2,
     kWatchdog.c_str()},
    {"a pattern that backtracks for ever",
     "function roll(t) string.find(string.rep('a', 60), string.rep('a*', 60) .. 'b') end\n",
     {"--rolls", "10", "--jobs", "1"},
     2,
     kWatchdog.c_str()},
    {"a loop of large library calls",
     "function roll(t) for i = 1, 1e12 do local s = string.rep('x', 1 << 20) end end\n",
     {"--rolls", "10", "--jobs", "1"},
     2,
     kWatchdog.c_str()},
    {"a finalizer, which the collector would run with every hook off, is refused where it is given",
     "keep = setmetatable({}, {__gc = function() string.rep('', math.maxinteger) end})\nfunction roll(t) end\n",
     {"--rolls", "10", "--jobs", "1"},
     2,
     ":1: setmetatable: a strategy cannot give a table a finalizer (__gc)\n"},
    {"a finalizer added to a metatable after it is set is never run",
     "local mt = {}\nkeep = setmetatable({}, mt)\nmt.__gc = function() while true do end end\n"
     "function roll(t) keep = nil end\n",
     {"--rolls", "10", "--jobs", "1"},
     0,
     ""},
    {"a long bet name is matched by its text, not by where a freed string of it stood",
     "local pad, junk = string.rep(' ', 41)\n"
     "function roll(t)\n"
     "  if t.rolls == 0 then\n"
     "    for i = 1, 200 do takeback('place6' .. pad) junk = {} for j = 1, 3000 do junk[j] = {j} end end\n"
     "    for i = 1, 200 do bet('place8' .. pad, 1) junk = {} for j = 1, 3000 do junk[j] = {j} end end\n"
     "  elseif t.rolls == 1 then\n"
     "    assert(t.placeBet6 == 0 and t.placeBet8 > 0, 'place8 landed on ' .. t.placeBet6 .. '/' .. t.placeBet8)\n"
     "  end\n"
     "end\n",
     {"--rolls", "3", "--jobs", "1"},
     0,
     ""},
    {"a name that is no bet's is an error, however often it is given",
     "function roll(t) bet('place6', 6) bet('place 8', 6) bet('place8x', 6) end\n",
     {"--rolls", "3", "--jobs", "1"},
     2,
     ":1: bet: no bet is named \"place8x\"\n"},
    {"a hung shard ends the run of many",
     "local n = 0\nfunction roll(t) n = n + 1 if n == 50 then string.rep('', math.maxinteger) end end\n",
     {"--rolls", "100000", "--jobs", "3"},
     2,
     kWatchdog.c_str()},
};

// A file that is missing or empty gives an empty string, not an error.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(HostileLua, EachEndsWithItsMessageWithinTheWatchdogsLimit) {
  // The process id keeps test processes running at the same time out of each other's folders;
  // leftovers under a reused id are removed first.
  const fs::path folder = fs::temp_directory_path() / ("zandek-hostile-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const size_t n = sizeof kHostile / sizeof kHostile[0];
  std::vector<pid_t> children(n);
  // All of them at once: each may use the watchdog's limit of CPU time.
  for (size_t i = 0; i < n; ++i) {
    const std::string script = (folder / ("h" + std::to_string(i) + ".lua")).string();
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before the child starts.
    std::ofstream(script) << kHostile[i].text;
    std::vector<std::string> args = {ZANDEK_BINARY_DIR "/zandek-sim", "run", "--strategy-file", script};
    args.insert(args.end(), kHostile[i].options.begin(), kHostile[i].options.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must not change or go away before the
    // spawn; the null pointer added next marks the end of the list.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string out = (folder / ("h" + std::to_string(i) + ".out")).string();
    const std::string err = (folder / ("h" + std::to_string(i) + ".err")).string();
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // posix_spawn returns the error number itself, so 0 is success.
    ASSERT_EQ(posix_spawn(&children[i], argv[0], &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
  }
  // Waiting in table order costs nothing extra, as the children run side by side, and a child's
  // error file is read only after it has exited.
  for (size_t i = 0; i < n; ++i) {
    const Hostile& c = kHostile[i];
    SCOPED_TRACE(c.rule);
    int status = 0;
    struct rusage use = {};
    // wait4 reports the resources of this one child, where getrusage would add up all the children
    // waited for.
    ASSERT_EQ(::wait4(children[i], &status, 0, &use), children[i]);
    // The exit status has a meaning only after a normal exit, so a death by signal stops the test
    // here.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    const std::string script = (folder / ("h" + std::to_string(i) + ".lua")).string();
    const std::string err = Read(folder / ("h" + std::to_string(i) + ".err"));
    // The whole text is compared, so one extra line of output fails the row too.
    if (c.said[0] == '\0')
      EXPECT_EQ(err, "");
    else
      EXPECT_EQ(err, "zandek-sim: " + script + c.said);
    // User and system time added, over all the child's threads: 1.5 s and 0.25 s give 1.75.
    const double cpu =
        double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) + double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
    const int jobs = std::stoi(c.options.back());
    // CPU time and not elapsed time, since the children compete for the processors. Each job is
    // allowed twice the watchdog's limit and 5 seconds more.
    EXPECT_LT(cpu, jobs * (2.0 * sim::LuaStrategy::kCpuLimitSeconds + 5)) << "CPU seconds";
    // Each job's script is capped at 64 MiB; the jobs are threads of the one process, whose own share (and,
    // under AddressSanitizer, its shadow memory) comes on top.
#if defined(__SANITIZE_ADDRESS__)
    constexpr long kOverhead = 3;
#else
    constexpr long kOverhead = 1;
#endif
    // Without the sanitizer, one job may reach (64 + 192) * 1024 = 262144 kilobytes and three jobs
    // 393216; Linux gives ru_maxrss in kilobytes.
    EXPECT_LT(use.ru_maxrss, (jobs * 64 + 192) * 1024 * kOverhead) << "kilobytes at most";
  }
  fs::remove_all(folder);
}

}  // namespace
