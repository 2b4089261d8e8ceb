// The session journal on disk: POSIX files written whole, flushed, synced for settled rolls, renamed into place.
#include "session/journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "model/dialogs.h"
#include "platform/common/atomic_file.h"
#include "session/script_command.h"

namespace {

// Keeps a game's script in a text file and brings it back as lines. A writer either replaces the
// file through a temporary one or reopens an existing one, both ending in the same open-for-append
// step, then adds whole lines until a failure closes its descriptor. Reading drops a final line
// without a newline, and a second pass pulls out the roll left unsettled. A lock on the folder
// tells one running game from another, and a finished journal is renamed into an archive that is
// pruned by name.
constexpr size_t kMaxJournal = size_t(64) << 20;

// Loops because one write may take only part of the data. A write of zero bytes sets no errno, so
// it is reported as a full disk rather than retried for ever.
bool WriteAll(int fd, const char* data, size_t size, int& error) {
  while (size > 0) {
    const ssize_t n = WriteFileBytes(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : ENOSPC;
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

bool MakeFolder(const std::string& folder, int& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = ec.value();
    return false;
  }
  return true;
}

}  // namespace

std::string JournalFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/zandek";
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/.local/state/zandek";
}

std::string CurrentJournalPath() {
  return JournalFolder() + "/current.zsession";
}

// The descriptor is deliberately kept nowhere: closing it would release the lock. A folder or lock
// file that cannot be opened also gives 0, so 0 alone does not prove that the lock is held.
long TakeFolderLock(const std::string& folder) {
  int error = 0;
  if (!MakeFolder(folder, error)) return 0;
  const std::string path = folder + "/zandek.lock";
  // Kept open for the game's life: the lock lasts as long as this descriptor.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return 0;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved at once, since the read and the close below may change errno.
    const bool held = errno == EWOULDBLOCK;
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    ::close(fd);
    if (!held) return 0;
    const long pid = n > 0 ? std::strtol(text, nullptr, 10) : 0;
    return pid > 0 ? pid : -1;
  }
  // The number is written only after the lock is won, and the open does not truncate, so a game
  // that loses still finds the holder's number in the file.
  const std::string pid = std::to_string(::getpid()) + "\n";
  const bool said = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == ssize_t(pid.size());
  (void)said;  // the lock holds without its number too
  return 0;
}

std::string FileErrorInWords(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "The disk is full";
    case EACCES:
    case EPERM:
      return "The folder cannot be written to";
    case EROFS:
      return "The disk is read-only";
    case EISDIR:
      return "A folder stands where the file should be";
    case ENOTDIR:
      return "A file stands where a folder should be";
    case ELOOP:
      return "The path loops through its links";
    case EIO:
      return "The disk reported an error";
    default:
      return std::string("The file cannot be written (") + std::strerror(error) + ")";
  }
}

std::string TableShownLine(const TableShown& shown) {
  return "# dice " + std::to_string(shown.face1) + " " + std::to_string(shown.face2) + ", puck at " +
         std::to_string(shown.puckX);
}

// Parses, then writes the values out again and compares, so only the exact form passes: "puck at
// 095" reads as 95 but is refused because it would be written "95". `shown` is left untouched on
// false.
bool ReadTableShown(const std::string& line, TableShown& shown) {
  TableShown read;
  int length = 0;
  if (std::sscanf(line.c_str(), "# dice %1d %1d, puck at %3d%n", &read.face1, &read.face2, &read.puckX, &length) != 3 ||
      size_t(length) != line.size() || line != TableShownLine(read))
    return false;
  if (read.face1 < 1 || read.face1 > 6 || read.face2 < 1 || read.face2 > 6 || read.puckX < 0 || read.puckX > 640)
    return false;
  shown = read;
  return true;
}

std::string RolledLine(int face1, int face2) {
  return "# rolled " + std::to_string(face1) + " " + std::to_string(face2);
}

std::string AnsweredLine(int32_t button) {
  return std::string("# answered ") + WinnerWord(button);
}

// One pass in which the latest state wins: a new rolled line replaces the roll before it, answers
// gather on it, and a script line clears it. So "# rolled 6 1", "# answered parlay" at the end
// leaves a pending roll with one answer, while a script line after them leaves none. Other
// comments and blank lines are kept and do not settle it.
PendingRoll TakePendingRoll(std::vector<std::string>& lines) {
  PendingRoll roll;
  std::vector<std::string> kept;
  kept.reserve(lines.size());
  for (std::string& line : lines) {
    int face1 = 0, face2 = 0, length = 0;
    if (line.starts_with("# rolled ")) {
      roll = PendingRoll{};
      // A malformed line is still removed but leaves nothing pending, so the answers after it are
      // dropped too.
      roll.pending = std::sscanf(line.c_str(), "# rolled %1d %1d%n", &face1, &face2, &length) == 2 &&
                     size_t(length) == line.size() && face1 >= 1 && face1 <= 6 && face2 >= 1 && face2 <= 6;
      roll.face1 = face1;
      roll.face2 = face2;
      continue;
    }
    if (line.starts_with("# answered ")) {
      const std::string word = line.substr(11);
      for (int32_t button : {kWinnerParlay, kWinnerSameBet, kWinnerTakeAll})
        if (word == WinnerWord(button) && roll.pending) roll.answers.push_back(button);
      continue;
    }
    if (!line.starts_with('#') && !line.empty()) roll = PendingRoll{};  // settled, or never was
    kept.push_back(std::move(line));
  }
  lines = std::move(kept);
  return roll;
}

JournalText ReadJournal(const std::string& path) {
  JournalText t;
  // Without O_NONBLOCK, opening a named pipe that has no writer would hang here, before the check
  // for a plain file could refuse it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno != ENOENT && errno != ENOTDIR) t.error = std::strerror(errno);  // else there is none
    return t;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    t.error = "it is not a plain file";
    ::close(fd);
    return t;
  }
  std::string text;
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      t.error = std::strerror(errno);
      break;
    }
    if (n == 0) break;
    text.append(chunk, size_t(n));
    // Checked after each chunk, so a file that keeps growing is stopped as well; exactly 64 MiB
    // still passes.
    if (text.size() > kMaxJournal) {
      t.error = "it is larger than 64 MiB";
      break;
    }
  }
  ::close(fd);
  if (!t.error.empty()) return t;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) {
      t.tornLineDropped = true;  // written only in part
      break;
    }
    t.lines.emplace_back(text, at, end - at);
    at = end + 1;
  }
  return t;
}

JournalWriter::~JournalWriter() {
  Close();
}

// Only the first failure is kept until a new start. Closing sets the descriptor to -1, which turns
// later appends and syncs into no-ops.
void JournalWriter::Fail(const std::string& what, int error) {
  if (failure_.empty()) failure_ = FileErrorInWords(error) + ": " + what;
  Close();
}

bool JournalWriter::Start(const std::string& path, const std::string& text) {
  Close();
  path_ = path;
  failure_.clear();
  int error = 0;
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (!MakeFolder(folder, error)) {
    Fail("the session is not being kept (" + folder + ")", error);
    return false;
  }
  // Beside the target, so that the rename stays within one file system; the process id keeps two
  // games from sharing the name.
  const std::string temporary = path + ".tmp" + std::to_string(::getpid());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Fail("the session is not being kept (" + path + ")", errno);
    return false;
  }
  // The sync must come before the rename, or a power cut could leave the new name on contents that
  // never reached the disk. The error is saved before the cleanup calls can overwrite errno.
  if (!WriteAll(fd, text.data(), text.size(), error) || (::fsync(fd) != 0 && (error = errno) != 0)) {
    ::close(fd);
    ::unlink(temporary.c_str());
    Fail("the session is not being kept; " + path + " is unchanged", error);
    return false;
  }
  if (::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
    error = errno;
    ::unlink(temporary.c_str());
    Fail("the session is not being kept; " + path + " is unchanged", error);
    return false;
  }
  return Continue(path);
}

// The file must exist, as nothing here creates it. It is opened for reading too because the search
// for the last newline needs it, and O_APPEND puts writes at the end even after a truncation.
bool JournalWriter::Continue(const std::string& path) {
  Close();
  path_ = path;
  failure_.clear();
  fd_ = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
  if (fd_ < 0) {
    Fail("the session is not being kept (" + path + ")", errno);
    return false;
  }
  // A last line cut short (a write that failed half-way and could not be taken back) is cut off, so that
  // the next line starts a line of its own.
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return true;
  char chunk[1 << 16];
  // Searches backwards in 64 KiB steps. In a file of 100000 bytes whose last newline is at 99989,
  // the first step reads from 34464, finds it at 65525 in the chunk and cuts the file to 99990.
  // With no newline at all, the file is emptied.
  for (off_t end = st.st_size; end > 0;) {
    const off_t from = end > off_t(sizeof chunk) ? end - off_t(sizeof chunk) : 0;
    const ssize_t n = ::pread(fd_, chunk, size_t(end - from), from);
    if (n != ssize_t(end - from)) return true;  // unread: left as it is
    if (end == st.st_size && chunk[n - 1] == '\n') return true;
    const void* newline = ::memrchr(chunk, '\n', size_t(n));
    if (newline != nullptr || from == 0) {
      const off_t whole = newline != nullptr ? from + (static_cast<const char*>(newline) - chunk) + 1 : 0;
      if (::ftruncate(fd_, whole) != 0) {
        Fail("the session is not being kept (" + path + ")", errno);
        return false;
      }
      return true;
    }
    end = from;
  }
  return true;
}

void JournalWriter::Append(const std::string& line, bool sync) {
  std::string whole = line;
  whole += '\n';
  AppendLines(whole, sync);
}

void JournalWriter::AppendLines(std::string_view whole, bool sync) {
  if (fd_ < 0 || whole.empty()) return;
  int error = 0;
  // Lines the disk cannot take whole are taken back, so the journal still ends with a whole line.
  struct stat st {};
  // The size to go back to: if 20 of 60 bytes reach a file of 500, it is cut to 500 again. With -1
  // the size is unknown and nothing is cut.
  const off_t before = ::fstat(fd_, &st) == 0 ? st.st_size : -1;
  if (!WriteAll(fd_, whole.data(), whole.size(), error)) {
    if (before >= 0 && ::ftruncate(fd_, before) != 0) {
      // what was written of the line stays; the reader drops a cut last line
    }
    // Comes after the truncation, because it closes the descriptor that the truncation needs.
    Fail("the session is no longer being kept; " + path_ + " holds it up to here", error);
    return;
  }
  // Lines that were written but failed to sync are not taken back; the writer just stops.
  if (sync && ::fdatasync(fd_) != 0) Fail("the session is no longer being kept (" + path_ + ")", errno);
}

void JournalWriter::Sync() {
  if (fd_ >= 0 && ::fdatasync(fd_) != 0) Fail("the session is no longer being kept (" + path_ + ")", errno);
}

// Does not sync, so lines appended without one need Sync() first if they must survive a power cut.
// Calling it twice is harmless.
void JournalWriter::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// The journal must be closed or abandoned by its writer first, since an open descriptor follows
// the renamed file. Pruning comes after the move, so the new archive counts among those kept, and
// a failed removal does not change the result.
std::string ArchiveJournal(const std::string& path, const std::string& folder, const std::string& stamp, int keep) {
  int error = 0;
  if (!MakeFolder(folder, error)) return "";
  std::string target = folder + "/zandek-" + stamp + ".zsession";
  for (int n = 2; std::filesystem::exists(target); ++n)
    target = folder + "/zandek-" + stamp + "-" + std::to_string(n) + ".zsession";
  if (::rename(path.c_str(), target.c_str()) != 0) return "";
  if (keep > 0) {
    std::vector<std::filesystem::path> dated;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
      const std::string name = e.path().filename().string();
      // The dash in the prefix spares "zandek.lock", and "current.zsession" does not match it
      // either.
      if (name.rfind("zandek-", 0) == 0 && e.path().extension() == ".zsession") dated.push_back(e.path());
    }
    std::sort(dated.begin(), dated.end());  // the dated names sort by date
    // With 12 files and `keep` 10, the first two go. Adding on the left avoids the unsigned wrap
    // that size minus `keep` would give when there are fewer files than that.
    for (size_t i = 0; i + size_t(keep) < dated.size(); ++i) std::filesystem::remove(dated[i], ec);
  }
  return target;
}
