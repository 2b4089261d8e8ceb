// Private profile (INI) files: read one key as a number, write keys in place, atomically.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/common/atomic_file.h"

// The value of key in section of the file at path as the game reads settings: the default for a
// missing file, section or key or a value that does not begin with a number; else the leading
// decimal digits (after blanks and an optional '+'), a negative value as 0, above 65535 as 65535.
int ReadProfileInt(const std::string& path, const std::string& section, const std::string& key, int defaultValue);

// The same rule over a value text already found (exposed for tests and the fuzzer).
int ParseProfileInt(const std::string& value, int defaultValue);

// Sets key = value in section, keeping every other line; creates the file and its folder when
// missing. The file is replaced atomically and flushed to the disk; a failed write leaves the old
// file as it was. A symbolic link stays a link and its target is replaced; the old file's permission
// bits and its UTF-8 byte-order mark (which reading skips) are kept.
bool WriteProfileString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value);

// Sets several keys of one section in one replacement of the file, as WriteProfileString sets one: the
// file holds all of them or, when anything failed, is as it was (the result says what failed).
FileWriteResult WriteProfileStrings(const std::string& path, const std::string& section,
                                    const std::vector<std::pair<std::string, std::string>>& entries);

bool RegularFileExists(const std::string& path);
