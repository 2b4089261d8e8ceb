// Replays every kept fuzz input (the seeds and any crash found) through the fuzz targets' checks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_checks.h"

namespace fs = std::filesystem;

namespace {

// The files of tests/fuzz/<kind>/<target>/ for both kinds, seeds first, in name order.
std::vector<fs::path> Inputs(const std::string& target) {
  std::vector<fs::path> files;
  for (const char* kind : {"corpus", "regressions"}) {
    std::vector<fs::path> found;
    // With ec a folder that does not exist gives an empty walk instead of an exception, so a
    // target without regressions still yields its seeds.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(ZANDEK_SOURCE_DIR) / "tests/fuzz" / kind / target, ec))
      if (entry.is_regular_file()) found.push_back(entry.path());
    // A directory walk has no set order; sorting each kind before it is appended makes failures
    // appear in the same order on each run.
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
  }
  return files;
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(FuzzRegression, ProfileInputs) {
  const std::vector<fs::path> inputs = Inputs("profile");
  // Inputs does not report a missing folder, so without this check a wrong path would pass with
  // nothing replayed.
  ASSERT_FALSE(inputs.empty()) << "no seeds under tests/fuzz/corpus/profile";
  const fs::path file = fs::temp_directory_path() / ("zandek-fuzz-regression-" + std::to_string(::getpid()) + ".ini");
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.string());
    // An empty string means the check held; any other text shows up in the failure. One scratch
    // file serves all inputs in turn.
    EXPECT_EQ(CheckProfileInput(Bytes(input), file.string()), "");
  }
  std::error_code ec;
  fs::remove(file, ec);
}

TEST(FuzzRegression, NumberInputs) {
  const std::vector<fs::path> inputs = Inputs("number");
  ASSERT_FALSE(inputs.empty()) << "no seeds under tests/fuzz/corpus/number";
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.string());
    EXPECT_EQ(CheckNumberInput(Bytes(input)), "");
  }
}

}  // namespace
