// Replacing a file whole: the new contents written beside it, flushed and checked, then renamed over it.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

// How a replacement ended. On any failure the old file is as it was and no temporary file is left.
struct FileWriteResult {
  bool ok = true;
  int error = 0;         // the error number of the step that failed
  bool existed = false;  // whether there was a file of that name before
};

// Replaces the file at path with contents. Symbolic links are followed (the link stays, its target
// gets the contents); the old file's permission bits are kept; the folder is created when missing.
// The new file is complete and flushed to the disk before it takes the name, and the rename is
// flushed after. The temporary file is path + ".tmp" + the process id; those left beside it by
// processes that no longer run are removed.
FileWriteResult ReplaceFile(const std::string& path, std::string_view contents);

// What went wrong, for the player: "The disk is full: the session was not saved; FILE is unchanged"
// (`what` is "the session was not saved", "the settings were not saved", ...; a file that was not there
// "was not created").
std::string FileWriteMessage(const FileWriteResult& result, const std::string& what, const std::string& file);

// The reason alone, in words, for an error number: "The disk is full", "The disk is read-only", ...
std::string FileErrorReason(int error, const std::string& file);

// The calls that make the temporary file, write its bytes and rename it over the old file: the
// system's ::open, ::write and ::rename unless a test puts others in place, to fail as a full, broken,
// read-only or unwritable disk would (whoever runs the test, root too); nullptr puts the system's back.
using FileWriteCall = ssize_t (*)(int fd, const void* data, size_t size);
void SetFileWriteCall(FileWriteCall call);
// A write through the call in place (the session journal's appends go through it too).
ssize_t WriteFileBytes(int fd, const void* data, size_t size);
using FileOpenCall = int (*)(const char* path, int flags, mode_t mode);
void SetFileOpenCall(FileOpenCall call);
using FileRenameCall = int (*)(const char* from, const char* to);
void SetFileRenameCall(FileRenameCall call);
