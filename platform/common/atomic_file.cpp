// Whole-file replacement for saves that must never leave half a file: write, flush, check, rename.
#include "platform/common/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

FileWriteCall writeCall = nullptr;
FileOpenCall openCall = nullptr;
FileRenameCall renameCall = nullptr;

ssize_t WriteSome(int fd, const void* data, size_t size) {
  return writeCall != nullptr ? writeCall(fd, data, size) : ::write(fd, data, size);
}

int OpenNew(const char* path, int flags, mode_t mode) {
  return openCall != nullptr ? openCall(path, flags, mode) : ::open(path, flags, mode);
}

int Rename(const char* from, const char* to) {
  return renameCall != nullptr ? renameCall(from, to) : ::rename(from, to);
}

// Writes all of bytes to fd; on failure the error number (a write that takes nothing is a full disk).
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = WriteSome(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno != 0 ? errno : EIO;
    if (n == 0) return ENOSPC;
    bytes.remove_prefix(size_t(n));
  }
  return 0;
}

// The file a write must replace: path with its symbolic links followed (relative ones from the folder
// of the link). The target need not exist yet. ELOOP for a loop or a chain too long to follow.
int FollowLinks(fs::path& file) {
  for (int hops = 0;; ++hops) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (!fs::is_symlink(status)) return 0;
    if (hops == 40) return ELOOP;  // the kernel's own limit
    const fs::path target = fs::read_symlink(file, ec);
    if (ec) return ec.value();
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
}

// Removes name.tmpPID files in folder whose process no longer runs (a game killed during a save).
void RemoveStaleTemporaries(const fs::path& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  const std::string prefix = name + ".tmp";
  while (dirent* entry = ::readdir(dir)) {
    const std::string entryName = entry->d_name;
    if (entryName.size() <= prefix.size() || entryName.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = entryName.substr(prefix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const long pid = std::strtol(digits.c_str(), nullptr, 10);
    if (pid <= 0 || pid == long(::getpid())) continue;
    if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;  // still running (or not ours to ask)
    ::unlink((folder / entryName).c_str());
  }
  ::closedir(dir);
}

// Writes contents to a new file at temp, with mode's permission bits when mode is not 0, and flushes
// it to the disk. On failure the error number, and no file left.
int WriteNewFile(const fs::path& temp, std::string_view contents, mode_t mode) {
  ::unlink(temp.c_str());  // a stale temporary file of an earlier game with the same process id
  const int fd = OpenNew(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error = 0;
  if (mode != 0 && ::fchmod(fd, mode) != 0) error = errno;
  if (error == 0) error = WriteAll(fd, contents);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error != 0) ::unlink(temp.c_str());
  return error;
}

// Flushes a folder's entries (a rename just made in it) to the disk.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // the new file is in place either way; nothing to undo if this fails
  ::close(fd);
}

FileWriteResult Failed(int error, bool existed) {
  return FileWriteResult{false, error, existed};
}

}  // namespace

ssize_t WriteFileBytes(int fd, const void* data, size_t size) {
  return WriteSome(fd, data, size);
}

void SetFileWriteCall(FileWriteCall call) {
  writeCall = call;
}

void SetFileOpenCall(FileOpenCall call) {
  openCall = call;
}

void SetFileRenameCall(FileRenameCall call) {
  renameCall = call;
}

FileWriteResult ReplaceFile(const std::string& path, std::string_view contents) {
  fs::path file(path);
  struct stat old;
  const bool existed = ::lstat(path.c_str(), &old) == 0;
  if (const int error = FollowLinks(file)) return Failed(error, existed);
  mode_t mode = 0;  // the old file's permission bits; a new file gets the usual ones
  if (::stat(file.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) return Failed(EISDIR, true);
    if (!S_ISREG(old.st_mode)) return Failed(EINVAL, true);  // a device, a fifo, a socket: not replaced
    mode = old.st_mode & 07777;
  } else if (errno != ENOENT) {
    return Failed(errno, existed);
  }
  const fs::path folder = file.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A file where a folder of the path should be makes "exists"; it is the path that is wrong.
    if (ec) return Failed(ec.value() == EEXIST ? ENOTDIR : ec.value(), existed);
  }
  RemoveStaleTemporaries(folder, file.filename().string());
  fs::path temp = file;
  temp += ".tmp" + std::to_string(::getpid());
  if (const int error = WriteNewFile(temp, contents, mode)) return Failed(error, existed);
  if (Rename(temp.c_str(), file.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return Failed(error, existed);
  }
  SyncFolder(folder);
  return FileWriteResult{true, 0, existed};
}

std::string FileErrorReason(int error, const std::string& file) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "The disk is full";
    case EROFS:
      return "The disk is read-only";
    case EACCES:
    case EPERM:
      return "Permission is denied";
    case EEXIST:
      return "The temporary file beside " + file + " could not be made";
    case EISDIR:
      return file + " is a folder";
    case EINVAL:
      return file + " is not a plain file";
    case ELOOP:
      return "The links of " + file + " go round in a loop";
    case ENOENT:
      return "The folder does not exist";
    case ENOTDIR:
      return "A part of the path is not a folder";
    case ENAMETOOLONG:
      return "The name is too long";
    case EIO:
      return "The disk could not be written";
    default: {
      std::string reason = std::strerror(error);
      if (!reason.empty() && reason[0] >= 'a' && reason[0] <= 'z') reason[0] = char(reason[0] - 'a' + 'A');
      return reason;
    }
  }
}

std::string FileWriteMessage(const FileWriteResult& result, const std::string& what, const std::string& file) {
  return FileErrorReason(result.error, file) + ": " + what + "; " + file +
         (result.existed ? " is unchanged" : " was not created");
}
