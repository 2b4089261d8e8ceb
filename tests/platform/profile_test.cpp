// The settings file reader and writer over real files: defaults, odd values, updates in place, failures.
#include "platform/common/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/refusing_disk.h"

namespace fs = std::filesystem;

namespace {

// Checks the settings reader and writer through their public functions, on real files in a real
// folder. The fixture gives each test a fresh folder and one settings path inside it. A test puts
// raw bytes there with Write, calls the profile functions, then compares the exact bytes from
// Read, a value read back, or the folder listing from Entries. That listing also shows links that
// were replaced and temporary files left behind.
class ProfileFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    folder = fs::temp_directory_path() / ("zandek-profile-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    path = (folder / "Zandek!.ini").string();
  }
  // Owner rights come back first, since a folder without them could not be emptied. The error
  // codes keep a failed cleanup from throwing.
  void TearDown() override {
    std::error_code ec;
    fs::permissions(folder, fs::perms::owner_all, ec);
    fs::remove_all(folder, ec);
  }
  // Binary mode keeps the bytes exactly as given. The unnamed stream closes at the end of the
  // statement, so the text is in the file before the next call opens it.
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

// The default 99 appears only when no digit follows the optional blanks and sign: "+" and "- 4"
// give 99, while "-5" is a number and is raised to 0. Values above 65535 stay at 65535, including
// one of twenty digits that would overflow an int.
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

// An existing key is replaced on its own line. A new key goes after the last filled line of its
// section, so Sound=0 lands before the blank line and not after it. A new section goes to the end
// of the file, behind a blank line. Cash=7 under [Other] proves that the key is matched within its
// section only.
TEST_F(ProfileFile, WritingUpdatesInPlaceAndKeepsEveryOtherLine) {
  Write("; a comment\n[Zandek!]\nCash=500\nColour=green\n\n[Other]\nCash=7\n");
  ASSERT_TRUE(WriteProfileString(path, "Zandek!", "Cash", "1000"));
  ASSERT_TRUE(WriteProfileString(path, "Zandek!", "Sound", "0"));
  ASSERT_TRUE(WriteProfileString(path, "New", "Key", "1"));
  EXPECT_EQ(Read(), "; a comment\n[Zandek!]\nCash=1000\nColour=green\nSound=0\n\n[Other]\nCash=7\n\n[New]\nKey=1\n");
  EXPECT_EQ(ReadProfileInt(path, "Other", "Cash", 0), 7);
}

TEST_F(ProfileFile, CreatesTheFileAndItsFolder) {
  // Neither a nor b exists yet, so the writer has to make both levels.
  const std::string nested = (folder / "a" / "b" / "Zandek!.ini").string();
  ASSERT_TRUE(WriteProfileString(nested, "Zandek!", "Cash", "1000"));
  EXPECT_TRUE(RegularFileExists(nested));
  EXPECT_EQ(ReadProfileInt(nested, "Zandek!", "Cash", 0), 1000);
}

TEST_F(ProfileFile, AnUnwritableFolderLeavesTheOldFileWhole) {
  Write("[Zandek!]\nCash=500\n");
  {
    // The braces limit the refusal to the one write; the checks below run after readOnly is gone.
    RefusingDisk readOnly(folder.string(), EACCES);
    EXPECT_FALSE(WriteProfileString(path, "Zandek!", "Cash", "1000"));
  }
  EXPECT_EQ(Read(), "[Zandek!]\nCash=500\n");
  EXPECT_EQ(fs::directory_iterator(folder)->path().filename(), "Zandek!.ini");  // no temporary left behind
}

TEST_F(ProfileFile, AWriteThatCannotMakeItsTemporaryFileChangesNothing) {
  // Works as root too: the temporary file's name is taken by a folder, so it cannot be created.
  Write("[Zandek!]\nCash=500\n");
  // This has to be the very name the writer picks, the settings path plus ".tmp" and the process
  // id. If the writer's naming changes, this line must follow, or the write will succeed.
  fs::create_directory(path + ".tmp" + std::to_string(::getpid()));
  EXPECT_FALSE(WriteProfileString(path, "Zandek!", "Cash", "1000"));
  EXPECT_EQ(Read(), "[Zandek!]\nCash=500\n");
}

TEST_F(ProfileFile, ADirectoryInPlaceOfTheFileIsNeitherReadNorReplaced) {
  // A folder can be opened or renamed over in ways a file cannot, so existence, reading and
  // writing are each checked against it.
  fs::create_directory(path);
  EXPECT_FALSE(RegularFileExists(path));
  EXPECT_EQ(ReadProfileInt(path, "Zandek!", "Cash", 100), 100);
  EXPECT_FALSE(WriteProfileString(path, "Zandek!", "Cash", "1000"));
  EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(ProfileFile, JunkAndVeryLongLinesReadAsWhatCanBeRead) {
  // The zero byte at 500 and the line of 100000 characters would stop a reader that uses C strings
  // or a fixed line buffer before it reached the section.
  std::string junk(100000, 'x');
  junk[500] = '\0';
  // Odds has 100000 nines and must end at 65535. Cash holds two bytes that are no digits and gives
  // its default. Minimum, behind both, shows that reading goes on after them.
  junk += "\n[Zandek!]\nOdds=" + std::string(100000, '9') + "\nCash=\xff\xfe\nMinimum=5\n";
  Write(junk);
  EXPECT_EQ(ReadProfileInt(path, "Zandek!", "Odds", 2), 65535);
  EXPECT_EQ(ReadProfileInt(path, "Zandek!", "Cash", 100), 100);
  EXPECT_EQ(ReadProfileInt(path, "Zandek!", "Minimum", 1), 5);
}

TEST_F(ProfileFile, AByteOrderMarkIsReadPastAndKept) {
  Write("\xEF\xBB\xBF[Zandek!]\nCash=500\n");
  EXPECT_EQ(ReadProfileInt(path, "Zandek!", "Cash", 100), 500);
  ASSERT_TRUE(WriteProfileString(path, "Zandek!", "Cash", "1000"));
  ASSERT_TRUE(WriteProfileString(path, "Zandek!", "Sound", "0"));
  EXPECT_EQ(Read(), "\xEF\xBB\xBF[Zandek!]\nCash=1000\nSound=0\n");  // one section, the mark still first
  // With nothing but the mark in the file, the new section starts on a line of its own, which is
  // why a line break follows the mark in the result.
  Write("\xEF\xBB\xBF");
  ASSERT_TRUE(WriteProfileString(path, "Zandek!", "Cash", "1"));
  EXPECT_EQ(Read(), "\xEF\xBB\xBF\n[Zandek!]\nCash=1\n");
  Write("x\n\xEF\xBB\xBF[Zandek!]\nCash=500\n");  // only the file's first bytes can be a mark
  EXPECT_EQ(ReadProfileInt(path, "Zandek!", "Cash", 100), 100);
}

TEST_F(ProfileFile, APermissionModeIsKept) {
  // The mask is shared by the whole process, so it is put back at the end. With 022 a new file
  // asked for as 0666 comes out as 0644, the last case.
  const mode_t oldMask = ::umask(022);
  struct Case {
    mode_t before;  // 0: no file yet
    mode_t after;
  } cases[] = {{0600, 0600}, {0640, 0640}, {0444, 0444}, {0, 0644}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before));
    fs::remove(path);
    if (c.before != 0) {
      Write("[Zandek!]\nCash=500\n");
      ASSERT_EQ(::chmod(path.c_str(), c.before), 0);
    }
    // The 0444 case succeeds although the file itself is read-only: the new contents arrive by a
    // rename, which needs write permission on the folder, not on the old file.
    ASSERT_TRUE(WriteProfileString(path, "Zandek!", "Cash", "1000"));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask 07777 drops the file type bits and keeps the permission bits with setuid, setgid
    // and sticky.
    EXPECT_EQ(st.st_mode & 07777, c.after);
    EXPECT_EQ(ReadProfileInt(path, "Zandek!", "Cash", 0), 1000);
  }
  ::umask(oldMask);
}

// Everything in the folder of the test, as "name -> target" for links and "name" for files.
std::string Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    std::string name = e.path().lexically_relative(folder).string();
    // Links are tested first because is_directory follows them: a link to a folder would otherwise
    // be listed as a folder.
    if (e.is_symlink())
      name += " -> " + fs::read_symlink(e.path()).string();
    else if (e.is_directory())
      name += "/";
    names.push_back(name);
  }
  // Directory iteration has no set order; sorting makes the result comparable with a fixed string.
  std::sort(names.begin(), names.end());
  std::string out;
  for (const std::string& n : names) out += n + "; ";
  return out;
}

TEST_F(ProfileFile, ASymbolicLinkStaysAndItsTargetIsWritten) {
  struct Case {
    const char* rule;
    std::vector<std::pair<std::string, std::string>> links;  // made in order: name, target
    const char* target;                                      // the file that gets the contents
    const char* entries;                                     // the folder afterwards
  } cases[] = {
      {"a relative link into another folder",
       {{"Zandek!.ini", "dot/real.ini"}},
       "dot/real.ini",
       "Zandek!.ini -> dot/real.ini; dot/; dot/real.ini; "},
      {"a chain of two links, the second relative to its own folder",
       {{"dot/next.ini", "real.ini"}, {"Zandek!.ini", "dot/next.ini"}},
       "dot/real.ini",
       "Zandek!.ini -> dot/next.ini; dot/; dot/next.ini -> real.ini; dot/real.ini; "},
      {"an absolute link",
       {{"Zandek!.ini", "@/dot/real.ini"}},
       "dot/real.ini",
       "Zandek!.ini -> @/dot/real.ini; dot/; dot/real.ini; "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    fs::remove_all(folder);
    fs::create_directories(folder / "dot");
    // A leading @ stands for the test's folder, whose name is known only at run time:
    // "@/dot/real.ini" becomes the folder's path plus "/dot/real.ini".
    const auto Expand = [&](std::string s) {
      if (s[0] == '@') s = folder.string() + s.substr(1);
      return s;
    };
    std::ofstream(folder / c.target) << "[Zandek!]\nCash=500\n";
    // The target text is stored as it is and resolved from the link's own folder, so "real.ini" in
    // dot/next.ini means dot/real.ini.
    for (const auto& [name, target] : c.links) fs::create_symlink(Expand(target), folder / name);
    ASSERT_TRUE(WriteProfileString(path, "Zandek!", "Cash", "1000"));
    EXPECT_EQ(ReadProfileInt((folder / c.target).string(), "Zandek!", "Cash", 0), 1000);
    std::string entries = Entries(folder);
    const std::string root = folder.string();
    // The reverse of Expand: the folder's path in an absolute link turns back into @, so the
    // listing fits the table whatever the folder is called.
    for (size_t at; (at = entries.find(root)) != std::string::npos;) entries.replace(at, root.size(), "@");
    EXPECT_EQ(entries, c.entries);  // every link as it was, and no temporary file left anywhere
  }
}

TEST_F(ProfileFile, ALinkToNothingMakesItsTargetAndALoopIsNotWritten) {
  fs::create_symlink("real.ini", path);
  ASSERT_TRUE(WriteProfileString(path, "Zandek!", "Cash", "1000"));
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(ReadProfileInt((folder / "real.ini").string(), "Zandek!", "Cash", 0), 1000);

  // Removing path takes away the link alone, so the file it led to needs its own removal before
  // the loop is built.
  fs::remove(path);
  fs::remove(folder / "real.ini");
  fs::create_symlink("other.ini", path);
  // The two links now point at each other and never reach a file. The write must give up and leave
  // both as they are.
  fs::create_symlink("Zandek!.ini", folder / "other.ini");
  EXPECT_FALSE(WriteProfileString(path, "Zandek!", "Cash", "1000"));
  EXPECT_EQ(Entries(folder), "Zandek!.ini -> other.ini; other.ini -> Zandek!.ini; ");
}

}  // namespace
