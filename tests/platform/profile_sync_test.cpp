// The settings file reaches the disk in order: the new file flushed before its rename, the folder after.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/common/profile.h"

namespace fs = std::filesystem;

namespace {

// While set, the calls below are written down, as "fsync NAME" or "rename NAME".
std::vector<std::string>* calls = nullptr;

std::string NameOf(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return "?";
  std::error_code ec;
  const fs::path p = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
  return S_ISDIR(st.st_mode) ? "folder " + p.filename().string()
                             : p.filename().string() + " of " + std::to_string(st.st_size) + " bytes";
}

}  // namespace

// The test binary's own fsync and rename stand in front of the C library's and pass every call on.
extern "C" int fsync(int fd) {
  static auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
  if (calls != nullptr) calls->push_back("fsync " + NameOf(fd));
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  static auto real = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
  if (calls != nullptr)
    calls->push_back("rename " + fs::path(from).filename().string() + " to " + fs::path(to).filename().string());
  return real(from, to);
}

namespace {

TEST(ProfileSync, TheNewFileIsOnTheDiskBeforeItsRenameAndTheFolderAfter) {
  const fs::path folder = fs::temp_directory_path() / ("zandek-sync-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "dot");
  const std::string path = (folder / "Zandek!.ini").string();
  std::ofstream(folder / "dot" / "real.ini") << "[Zandek!]\nCash=500\n";
  fs::create_symlink("dot/real.ini", path);
  const std::string temp = "real.ini.tmp" + std::to_string(::getpid());

  std::vector<std::string> seen;
  calls = &seen;
  const bool written = WriteProfileString(path, "Zandek!", "Cash", "1000");
  calls = nullptr;
  EXPECT_TRUE(written);
  const std::vector<std::string> expected = {
      "fsync " + temp + " of 20 bytes",  // "[Zandek!]\nCash=1000\n", whole
      "rename " + temp + " to real.ini",
      "fsync folder dot",
  };
  EXPECT_EQ(seen, expected);
  fs::remove_all(folder);
}

}  // namespace
