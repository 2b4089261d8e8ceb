// Whole-file replacement under failing disks: the old file kept, nothing left beside it, the reason said.
#include "platform/common/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/refusing_disk.h"

namespace fs = std::filesystem;

namespace {

// FailingWrite is installed as a plain function and carries no state of its own, so its script
// lives in these three globals; a case sets all of them before installing it.
int failWith = 0;         // the error the injected write fails with
size_t failAfter = 0;     // bytes it takes before failing
size_t writtenSoFar = 0;  // bytes taken so far

// A disk that takes failAfter bytes and then fails with failWith (0: takes nothing, as a full disk).
ssize_t FailingWrite(int fd, const void* data, size_t size) {
  // The limit counts over calls, not within one. With failAfter 30 and a request of 70000 bytes,
  // the first call takes 30 and returns short; a next call finds 30 >= 30 and fails. With
  // failAfter 0 the very first call fails.
  if (writtenSoFar >= failAfter) {
    errno = failWith;
    return failWith == 0 ? 0 : -1;
  }
  const size_t n = std::min(size, failAfter - writtenSoFar);
  const ssize_t done = ::write(fd, data, n);
  if (done > 0) writtenSoFar += size_t(done);
  return done;
}

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs side by side apart and the test name keeps tests of one run apart;
    // what an earlier run with the same id left is removed first.
    folder = fs::temp_directory_path() / ("zandek-atomic-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    path = (folder / "played.zsession").string();
  }
  void TearDown() override {
    SetFileWriteCall(nullptr);
    std::error_code ec;
    // Removing entries needs write permission on the folder, so the owner gets it back first.
    // Errors go to ec, so a failed cleanup does not throw out of TearDown.
    fs::permissions(folder, fs::perms::owner_all, ec);
    fs::remove_all(folder, ec);
  }
  // A file that cannot be opened reads as an empty string, the same as an empty file, so absence
  // has to be tested with fs::exists or Entries instead.
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Each name is followed by a blank, so a lone file gives "played.zsession " and an empty folder
  // "". The order of a directory walk is unspecified, so compare the result only where at most one
  // entry is expected.
  std::string Entries() const {
    std::string names;
    for (const auto& e : fs::directory_iterator(folder)) names += e.path().filename().string() + " ";
    return names;
  }
  fs::path folder;
  std::string path;
};

TEST_F(AtomicFile, AFailedWriteKeepsTheOldFileAndSaysWhyInWords) {
  struct Case {
    int error;
    size_t after;
    const char* reason;
  } cases[] = {
      {ENOSPC, 0, "The disk is full"},   // nothing fits
      {ENOSPC, 30, "The disk is full"},  // part of it fits
      {0, 10, "The disk is full"},       // the write takes nothing and says no more
      {EIO, 5, "The disk could not be written"},
      {EDQUOT, 0, "The disk is full"},
  };
  const std::string old = "# ZANDEK! session\nroll 3 4\nmenu 17 amount=5\n";  // 54 bytes or so
  // Far longer than the largest limit in the table, 30 bytes, so no case can finish before its
  // failure.
  const std::string fresh(70000, 'x');
  for (const Case& c : cases) {
    for (const bool existed : {true, false}) {
      fs::remove(path);
      if (existed) std::ofstream(path, std::ios::binary) << old;
      failWith = c.error;
      failAfter = c.after;
      // Without this the {0, 10} case would start at the 30 bytes left by the case before it and
      // never write its 10.
      writtenSoFar = 0;
      SetFileWriteCall(FailingWrite);
      const FileWriteResult r = ReplaceFile(path, fresh);
      SetFileWriteCall(nullptr);
      EXPECT_FALSE(r.ok) << c.reason;
      EXPECT_EQ(FileWriteMessage(r, "the session was not saved", path),
                std::string(c.reason) + ": the session was not saved; " + path +
                    (existed ? " is unchanged" : " was not created"));
      if (existed)
        EXPECT_EQ(Read(path), old) << c.reason;
      else
        EXPECT_FALSE(fs::exists(path)) << c.reason;
      EXPECT_EQ(Entries(), existed ? "played.zsession " : "") << "no temporary file is left";
    }
  }
  ASSERT_TRUE(ReplaceFile(path, fresh).ok);
  EXPECT_EQ(Read(path), fresh);
}

TEST_F(AtomicFile, PlacesThatCannotBeWrittenAreNamed) {
  std::ofstream(folder / "real") << "kept";
  fs::create_symlink("loop2", folder / "loop1");
  fs::create_symlink("loop1", folder / "loop2");
  fs::create_directories(folder / "dir.zsession");
  struct Case {
    std::string file;
    std::string message;
  } cases[] = {
      {(folder / "dir.zsession").string(),
       "@/dir.zsession is a folder: the session was not saved; @/dir.zsession is unchanged"},
      {(folder / "loop1").string(),
       "The links of @/loop1 go round in a loop: the session was not saved; @/loop1 is unchanged"},
      {(folder / "real" / "s").string(),
       "A part of the path is not a folder: the session was not saved; @/real/s was not created"},
      {"/dev/full", "/dev/full is not a plain file: the session was not saved; /dev/full is unchanged"},
  };
  for (Case& c : cases) {
    const FileWriteResult r = ReplaceFile(c.file, "new");
    std::string message = FileWriteMessage(r, "the session was not saved", c.file);
    // The folder differs from run to run, so it is written as @ before comparing. A message can
    // name the path twice, hence the loop; it ends because the replacement does not contain the
    // folder's path.
    for (size_t at; (at = message.find(folder.string())) != std::string::npos;)
      message.replace(at, folder.string().size(), "@");
    EXPECT_FALSE(r.ok) << c.file;
    EXPECT_EQ(message, c.message);
  }
  EXPECT_EQ(Read(folder / "real"), "kept");
}

// A read-only folder refuses the temporary file (or, on some file systems, only the rename); a disk
// mounted read-only refuses both. The old file stays, nothing is left beside it, and the reason is said.
TEST_F(AtomicFile, AReadOnlyFolderOrDiskKeepsTheOldFileAndSaysWhy) {
  const struct {
    int error, refuses;
    const char* reason;
  } cases[] = {
      {EACCES, RefusingDisk::NewFiles | RefusingDisk::Renames, "Permission is denied"},
      {EACCES, RefusingDisk::Renames, "Permission is denied"},
      {EROFS, RefusingDisk::NewFiles | RefusingDisk::Renames, "The disk is read-only"},
      {EROFS, RefusingDisk::Renames, "The disk is read-only"},
  };
  const std::string old = "# ZANDEK! session\nroll 3 4\n";
  for (const auto& c : cases) {
    for (const bool existed : {true, false}) {
      SCOPED_TRACE(std::string(c.reason) + (c.refuses == RefusingDisk::Renames ? ", the rename" : ", the new file"));
      fs::remove(path);
      if (existed) std::ofstream(path, std::ios::binary) << old;
      FileWriteResult r;
      {
        // The block confines the refusals to this one call; r is declared outside it so the result
        // can be checked after the disk is gone.
        RefusingDisk disk(folder.string(), c.error, c.refuses);
        r = ReplaceFile(path, "menu 17 amount=5\n");
      }
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(FileWriteMessage(r, "the session was not saved", path),
                std::string(c.reason) + ": the session was not saved; " + path +
                    (existed ? " is unchanged" : " was not created"));
      if (existed) {
        EXPECT_EQ(Read(path), old);
      }
      EXPECT_EQ(Entries(), existed ? "played.zsession " : "") << "no temporary file is left";
    }
  }
  ASSERT_TRUE(ReplaceFile(path, "whole").ok) << "the disk's own calls are back";
  EXPECT_EQ(Read(path), "whole");
}

TEST_F(AtomicFile, TemporaryFilesOfDeadProcessesAreRemovedAndOthersKept) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  // A failed fork gives -1, which waitpid would take as any child. The wait itself matters: until
  // it is reaped, an ended child still holds its number.
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);  // a process that has ended: its number is free
  const std::string dead = "played.zsession.tmp" + std::to_string(child);
  // The parent's number belongs to a running process other than this one, so its file must be
  // taken for a save in progress.
  const std::string living = "played.zsession.tmp" + std::to_string(::getppid());
  // The last two names miss the pattern in one part each: x1 is not a process number, and other is
  // not the file being replaced.
  for (const std::string& name : {dead, living, std::string("played.zsession.tmpx1"), std::string("other.tmp1")})
    std::ofstream(folder / name) << "half";
  ASSERT_TRUE(ReplaceFile(path, "whole").ok);
  EXPECT_FALSE(fs::exists(folder / dead));
  EXPECT_TRUE(fs::exists(folder / living)) << "a save going on in another game";
  EXPECT_TRUE(fs::exists(folder / "played.zsession.tmpx1"));
  EXPECT_TRUE(fs::exists(folder / "other.tmp1"));
  EXPECT_EQ(Read(path), "whole");
}

}  // namespace
