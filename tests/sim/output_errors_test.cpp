// zandek-sim's output that cannot be written, and runs that fail half-way: status 2 with the reason, and
// an old --csv or --record file left as it was when the run does not end well.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
  static const fs::path dir = [] {
    const fs::path d = fs::temp_directory_path() / ("zandek-output-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs zandek-sim with these words (already quoted for the shell) and redirections; its status, and its
// standard error in err.
int Sim(const std::string& words, std::string& err) {
  const fs::path errFile = Folder() / "err.txt";
  const std::string command =
      std::string("'") + ZANDEK_BINARY_DIR + "/zandek-sim' " + words + " 2> '" + errFile.string() + "'";
  const int status = std::system(command.c_str());
  err = Read(errFile);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(OutputErrors, EveryCommandToAFullDiskEndsWithStatusTwoAndTheReason) {
  const fs::path script = Folder() / "script.zsession";
  std::ofstream(script) << "menu 17 amount=5\nroll 3 4\n";
  const std::string commands[] = {
      "run --bet passLine=5 --rolls 1000 --jobs 1",
      "run --bet passLine=5 --rolls 1000 --jobs 2 --json",
      "replay '" + script.string() + "'",
      "odds",
      "--help",
      "help run",
  };
  for (const std::string& c : commands) {
    SCOPED_TRACE(c);
    std::string err;
    EXPECT_EQ(Sim(c + " > /dev/full", err), 2);
    EXPECT_EQ(err, "zandek-sim: cannot write the output: No space left on device\n");
  }
}

TEST(OutputErrors, ARunThatFailsHalfWayLeavesTheOldFilesAlone) {
  const fs::path csv = Folder() / "shooters.csv", record = Folder() / "run.zsession";
  const fs::path script = Folder() / "fails.lua";
  std::ofstream(script) << "local n = 0\n"
                           "function roll(t)\n"
                           "  n = n + 1\n"
                           "  if n == 500 then error('stopped at roll 500') end\n"
                           "  bet('passLine', 5)\n"
                           "end\n";
  std::ofstream(csv) << "old csv\n";
  std::ofstream(record) << "# old record\n";
  const std::string files = " --csv '" + csv.string() + "' --record '" + record.string() + "'";
  std::string err;
  EXPECT_EQ(Sim("run --strategy-file '" + script.string() + "' --rolls 1000 --jobs 1" + files + " > /dev/null", err),
            2);
  EXPECT_NE(err.find("stopped at roll 500"), std::string::npos) << err;
  EXPECT_EQ(Read(csv), "old csv\n");
  EXPECT_EQ(Read(record), "# old record\n");
  // A run that ends well replaces them, and leaves nothing else beside them.
  EXPECT_EQ(Sim("run --bet passLine=5 --rolls 1000 --jobs 1" + files + " > /dev/null", err), 0) << err;
  EXPECT_EQ(Read(csv).rfind("rolls,net,pointsMade\n", 0), 0u);
  EXPECT_NE(Read(record), "# old record\n");
  std::string names;
  for (const auto& e : fs::directory_iterator(Folder()))
    if (e.path().filename().string().find(".tmp") != std::string::npos) names += e.path().filename().string();
  EXPECT_EQ(names, "");
}

}  // namespace
