// Reading session script lines: the commands of the replay language, and the config they set.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <utility>
#include <vector>

#include "session/script_command.h"

// The one reader of script files (zandek-sim replay and the window's player): a line at a time from the
// stream, nothing read ahead, so an endless line or an endless stream costs no memory. A line longer
// than kMaxScriptLine, bytes that are not UTF-8 and a stream the system cannot read (a folder, a read
// error) are faults, with what is wrong in words.
class ScriptLineReader {
 public:
  enum Result { Line, End, Fault };
  explicit ScriptLineReader(std::istream& in) : in_(in) {}
  // The next line without its newline (the last may lack one), or the end, or a fault.
  Result Next(std::string& line, std::string& fault);
  // The number of the line Next gave last (or of the line where it found a fault), from 1.
  int64_t LineNumber() const { return number_; }

 private:
  std::istream& in_;
  int64_t number_ = 0;
};

// The lines of a script as the reader counts them (a last line without its newline counts), read once
// through without keeping any; -1 if the stream cannot be read.
int64_t CountScriptLines(std::istream& in);

// Whether the bytes are well-formed UTF-8: no stray continuation bytes, no cut sequences, no overlong
// forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(const std::string& s);

// The points a click line may give, on both axes: as far as a pointer reaches on a screen.
constexpr int64_t kMinClick = -32768, kMaxClick = 32767;
// The line without blanks at either end.
std::string TrimScriptLine(const std::string& line);
// True when the line is blank or a comment: it is skipped and prints nothing.
bool IsScriptLineSkipped(const std::string& line);
// Reads one command (a trimmed line that is not skipped); on a fault, false and what is wrong.
bool ParseScriptLine(const std::string& line, Command& command, std::string& error);
// The menu items a script may choose.
bool IsScriptMenuAllowed(int64_t id);
