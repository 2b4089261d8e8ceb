// The settings file reader and writer over real files: defaults, odd values, updates in place, failures.
#include "platform/common/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class ProfileFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("zandek-profile-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    path = (folder / "Zandek!.ini").string();
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(folder, fs::perms::owner_all, ec);
    fs::remove_all(folder, ec);
  }
  void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  std::string Read() {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path folder;
  std::string path;
};

TEST(ProfileValue, ParsesTheLeadingNumberAsTheGameReadsIt) {
  struct Case {
    const char* text;
    int expected;
  } cases[] = {
      {"25", 25},  {"  7", 7}, {"+5", 5},        {"-5", 0},        {"12abc", 12},
      {"abc", 99}, {"", 99},   {"65535", 65535}, {"65536", 65535}, {"99999999999999999999", 65535},
      {"\t3", 3},  {"+", 99},  {"- 4", 99},      {"007", 7},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseProfileInt(c.text, 99), c.expected) << '"' << c.text << '"';
}

TEST_F(ProfileFile, MissingFileSectionOrKeyGivesTheDefault) {
  EXPECT_EQ(ReadProfileInt(path, "Zandek!", "Cash", 100), 100);
  Write("[Other]\nCash=500\n");
  EXPECT_EQ(ReadProfileInt(path, "Zandek!", "Cash", 100), 100);
  Write("[Zandek!]\nOdds=3\n");
  EXPECT_EQ(ReadProfileInt(path, "Zandek!", "Cash", 100), 100);
  EXPECT_EQ(ReadProfileInt(path, "zandek!", "odds", 2), 3);  // names are not case sensitive
}

TEST_F(ProfileFile, WritingUpdatesInPlaceAndKeepsEveryOtherLine) {
  Write("; a comment\n[Zandek!]\nCash=500\nColour=green\n\n[Other]\nCash=7\n");
  ASSERT_TRUE(WriteProfileString(path, "Zandek!", "Cash", "1000"));
  ASSERT_TRUE(WriteProfileString(path, "Zandek!", "Sound", "0"));
  ASSERT_TRUE(WriteProfileString(path, "New", "Key", "1"));
  EXPECT_EQ(Read(), "; a comment\n[Zandek!]\nCash=1000\nColour=green\nSound=0\n\n[Other]\nCash=7\n\n[New]\nKey=1\n");
  EXPECT_EQ(ReadProfileInt(path, "Other", "Cash", 0), 7);
}

TEST_F(ProfileFile, CreatesTheFileAndItsFolder) {
  const std::string nested = (folder / "a" / "b" / "Zandek!.ini").string();
  ASSERT_TRUE(WriteProfileString(nested, "Zandek!", "Cash", "1000"));
  EXPECT_TRUE(RegularFileExists(nested));
  EXPECT_EQ(ReadProfileInt(nested, "Zandek!", "Cash", 0), 1000);
}

TEST_F(ProfileFile, AnUnwritableFolderLeavesTheOldFileWhole) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores permissions";
  Write("[Zandek!]\nCash=500\n");
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(WriteProfileString(path, "Zandek!", "Cash", "1000"));
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(Read(), "[Zandek!]\nCash=500\n");
  EXPECT_EQ(fs::directory_iterator(folder)->path().filename(), "Zandek!.ini");  // no temporary left behind
}

TEST_F(ProfileFile, AWriteThatCannotMakeItsTemporaryFileChangesNothing) {
  // Works as root too: the temporary file's name is taken by a folder, so it cannot be created.
  Write("[Zandek!]\nCash=500\n");
  fs::create_directory(path + ".tmp" + std::to_string(::getpid()));
  EXPECT_FALSE(WriteProfileString(path, "Zandek!", "Cash", "1000"));
  EXPECT_EQ(Read(), "[Zandek!]\nCash=500\n");
}

TEST_F(ProfileFile, ADirectoryInPlaceOfTheFileIsNeitherReadNorReplaced) {
  fs::create_directory(path);
  EXPECT_FALSE(RegularFileExists(path));
  EXPECT_EQ(ReadProfileInt(path, "Zandek!", "Cash", 100), 100);
  EXPECT_FALSE(WriteProfileString(path, "Zandek!", "Cash", "1000"));
  EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(ProfileFile, JunkAndVeryLongLinesReadAsWhatCanBeRead) {
  std::string junk(100000, 'x');
  junk[500] = '\0';
  junk += "\n[Zandek!]\nOdds=" + std::string(100000, '9') + "\nCash=\xff\xfe\nMinimum=5\n";
  Write(junk);
  EXPECT_EQ(ReadProfileInt(path, "Zandek!", "Odds", 2), 65535);
  EXPECT_EQ(ReadProfileInt(path, "Zandek!", "Cash", 100), 100);
  EXPECT_EQ(ReadProfileInt(path, "Zandek!", "Minimum", 1), 5);
}

}  // namespace
