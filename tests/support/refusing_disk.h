// A folder whose disk refuses new files and renames, as a read-only folder or a read-only disk does for
// anyone (root too), put in place through the atomic writer's open and rename calls.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/common/atomic_file.h"

class RefusingDisk {
 public:
  enum Refuses { NewFiles = 1, Renames = 2 };
  // Until destroyed, making a file in `folder` and renaming in it fail with `error` (EACCES: a folder
  // without write permission; EROFS: a disk mounted read-only), as `refuses` says.
  RefusingDisk(const std::string& folder, int error, int refuses = NewFiles | Renames) {
    State() = {folder + "/", error, refuses};
    SetFileOpenCall(&Open);
    SetFileRenameCall(&Rename);
  }
  ~RefusingDisk() {
    SetFileOpenCall(nullptr);
    SetFileRenameCall(nullptr);
    State() = {};
  }
  RefusingDisk(const RefusingDisk&) = delete;
  RefusingDisk& operator=(const RefusingDisk&) = delete;

 private:
  struct Refusal {
    std::string folder;
    int error = 0;
    int refuses = 0;
  };
  static Refusal& State() {
    static Refusal state;
    return state;
  }
  static bool Inside(const char* path) {
    return std::string(path).compare(0, State().folder.size(), State().folder) == 0;
  }
  static int Open(const char* path, int flags, mode_t mode) {
    if ((State().refuses & NewFiles) && (flags & O_CREAT) && Inside(path)) {
      errno = State().error;
      return -1;
    }
    return ::open(path, flags, mode);
  }
  static int Rename(const char* from, const char* to) {
    if ((State().refuses & Renames) && (Inside(from) || Inside(to))) {
      errno = State().error;
      return -1;
    }
    return std::rename(from, to);
  }
};
