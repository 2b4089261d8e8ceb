// The script reader: one command a line, checked word by word, with a message for every fault.
#include "session/script_reader.h"

#include <exception>
#include <ios>
#include <optional>

#include "model/dialogs.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "session/checkpoint.h"

namespace {

// Turns the bytes of a script into Command values, one line at a time. ScriptLineReader::Next
// takes a line from the stream buffer, limits its length and checks its encoding; lines that
// IsScriptLineSkipped does not drop then go, trimmed, to ParseScriptLine. That splits the line
// into words and picks a branch by the first one, filling the command or leaving a message through
// Fail. The words of answers and of the undo, redo and again commands come from the script
// writer's own functions, so both sides agree on them.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Runs of blanks count as one gap and no empty word is ever returned: "roll  2\t6" gives three
// words.
std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    size_t j = i;
    while (j < s.size() && !IsBlank(s[j])) ++j;
    if (j > i) words.push_back(s.substr(i, j - i));
    i = j;
  }
  return words;
}

// A decimal integer with an optional sign; beyond the 64-bit range it sticks at the range's ends.
std::optional<int64_t> ReadInteger(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Refuses an empty text and a lone sign, so "cash=" is a fault and not a zero.
  if (i == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    // A digit is taken in only while value is below INT64_MAX / 10, so the multiplication cannot
    // overflow. Later digits are still checked, so a letter after them is refused too.
    if (value < INT64_MAX / 10) value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

bool IsBetItem(int64_t id) {
  return id >= kMenuPassLine && id <= kMenuLastOdds;
}

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

// Returns false so that a check can set its message and leave in one statement.
bool Fail(std::string& error, const std::string& what) {
  error = what;
  return false;
}

}  // namespace

ScriptLineReader::Result ScriptLineReader::Next(std::string& line, std::string& fault) {
  line.clear();
  // Reading the buffer directly lets its exceptions reach the handlers below; the stream's own
  // read functions would catch them and set a state flag, losing the reason.
  std::streambuf* buffer = in_.rdbuf();
  if (buffer == nullptr) return End;
  bool any = false;
  try {
    for (;;) {
      const int c = buffer->sbumpc();
      if (c == std::char_traits<char>::eof()) {
        // End of input after some bytes still gives a line: "a\nb" yields "a", "b", then End,
        // while "a\n" yields "a", then End.
        if (!any) return End;
        break;
      }
      // Counted at the first byte, so an empty line has a number and reaching the end adds none.
      if (!any) ++number_;
      any = true;
      if (c == '\n') break;
      // Tested after the newline, so a line of exactly kMaxScriptLine bytes passes. On this fault
      // the rest of the line stays unread, and a further call would start in its middle.
      if (line.size() == kMaxScriptLine) {
        fault = "longer than " + std::to_string(kMaxScriptLine) + " bytes";
        return Fault;
      }
      line.push_back(char(c));
    }
  } catch (const std::ios_base::failure& e) {
    // With no byte read, the failing line has not been counted yet; this makes LineNumber name it.
    if (!any) ++number_;
    fault = "cannot read the script: " + e.code().message();
    return Fault;
  } catch (const std::exception& e) {
    if (!any) ++number_;
    fault = std::string("cannot read the script: ") + e.what();
    return Fault;
  }
  // Checked once the whole line is taken, so after this fault the stream stands at the next line.
  if (!IsUtf8(line)) {
    fault = "not valid UTF-8";
    return Fault;
  }
  return Line;
}

int64_t CountScriptLines(std::istream& in) {
  std::streambuf* buffer = in.rdbuf();
  if (buffer == nullptr) return -1;
  int64_t lines = 0;
  // Starting as a newline makes an empty stream count 0; "a\nb" has one newline and ends in 'b',
  // so it counts 2.
  char last = '\n';
  char chunk[64 * 1024];
  try {
    for (;;) {
      // The stream is left at its end: a caller that wants to read the lines afterwards must
      // rewind it.
      const std::streamsize n = buffer->sgetn(chunk, sizeof chunk);
      if (n <= 0) break;
      for (std::streamsize i = 0; i < n; ++i) lines += chunk[i] == '\n';
      last = chunk[n - 1];
    }
  } catch (const std::exception&) {
    return -1;
  }
  return lines + (last != '\n' ? 1 : 0);
}

bool IsUtf8(const std::string& s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int more = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    // The first byte tells how many follow. 0x80 to 0xC1 fall through to the refusal: stray
    // continuation bytes, and leads that could only begin an overlong pair.
    if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2;
      if (c == 0xE0) low = 0xA0;   // overlong below U+0800
      if (c == 0xED) high = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
      if (c == 0xF0) low = 0x90;   // overlong below U+10000
      if (c == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
      return false;
    }
    // The lead needs `more` bytes after it: E2 82 at the end has n - i = 2 and more = 2, so it is
    // refused before the loop could read past the end.
    if (n - i <= size_t(more)) return false;  // cut short
    for (int k = 1; k <= more; ++k) {
      const unsigned char b = static_cast<unsigned char>(s[i + size_t(k)]);
      // Only the second byte has a narrowed range: E0 9F BF fails here because 9F is below A0.
      if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return false;
    }
    i += size_t(more) + 1;
  }
  return true;
}

// A '\r' counts as blank, so lines ending in "\r\n" lose it here; a line of blanks becomes empty.
std::string TrimScriptLine(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

bool IsScriptLineSkipped(const std::string& line) {
  const std::string t = TrimScriptLine(line);
  return t.empty() || t[0] == '#';
}

// Works by ranges of ids, so an item added inside a range can be chosen by scripts at once. It
// takes 64 bits so that a huge number is refused before it is narrowed.
bool IsScriptMenuAllowed(int64_t id) {
  return id == kMenuNew || (id >= kMenuRoll && id <= kMenuBetsWorkOnCome) ||
         (id >= kMenuPassLine && id <= kMenuBigEight) || (id >= kMenuHardFour && id <= kMenuHardTen) ||
         (id >= kMenuField && id <= kMenuCAndE) || (id >= kMenuFirstOdds && id <= kMenuLastOdds);
}

bool ParseScriptLine(const std::string& line, Command& c, std::string& error) {
  // Clears what an earlier line left. After a fault the command may be half filled, so use it only
  // when the result is true.
  c = Command{};
  const std::vector<std::string> w = Words(line);
  if (w.empty()) return Fail(error, "empty line");
  const std::string& verb = w[0];
  auto number = [&](const std::string& text, int64_t& value) {
    const auto v = ReadInteger(text);
    if (!v) return Fail(error, Quoted(text) + " is not a number");
    value = *v;
    return true;
  };
  if (verb == "config") {
    c.kind = Command::Config;
    if (w.size() < 2) return Fail(error, "config needs KEY=VALUE");
    for (size_t i = 1; i < w.size(); ++i) {
      // Splits at the first '='. The key is checked against the known ones, but the value's range
      // is not checked here, and a repeated key is kept in the order given.
      const size_t eq = w[i].find('=');
      if (eq == std::string::npos) return Fail(error, "config needs KEY=VALUE, not " + Quoted(w[i]));
      const std::string key = w[i].substr(0, eq);
      if (key != "cash" && key != "minimum" && key != "odds" && key != "working" && key != "sound")
        return Fail(error, "unknown config key " + Quoted(key));
      int64_t value = 0;
      if (!number(w[i].substr(eq + 1), value)) return false;
      c.config.emplace_back(key, value);
    }
    return true;
  }
  if (verb == "click") {
    c.kind = Command::Click;
    if (w.size() != 3) return Fail(error, "click needs X and Y");
    int64_t x = 0, y = 0;
    if (!number(w[1], x) || !number(w[2], y)) return false;
    // As far as a pointer reaches on a screen (and a release dragged off the window is still a click):
    // every point a window can carry to the table as it is, so both programs take it alike.
    if (x < kMinClick || x > kMaxClick || y < kMinClick || y > kMaxClick)
      return Fail(error,
                  "click point out of range (" + std::to_string(kMinClick) + " to " + std::to_string(kMaxClick) + ")");
    // The range test above makes both casts exact.
    c.x = int32_t(x);
    c.y = int32_t(y);
    return true;
  }
  if (verb == "roll") {
    c.kind = Command::Roll;
    if (w.size() != 3) return Fail(error, "roll needs two faces");
    int64_t faces[2] = {0, 0};
    if (!number(w[1], faces[0]) || !number(w[2], faces[1])) return false;
    // Quoted as written: a number past 64 bits is read as the largest one.
    for (int i : {1, 2})
      if (faces[i - 1] < 1 || faces[i - 1] > 6) return Fail(error, "face " + w[size_t(i)] + " is not 1 to 6");
    c.face1 = int32_t(faces[0]);
    c.face2 = int32_t(faces[1]);
    return true;
  }
  if (verb == "menu") {
    c.kind = Command::Menu;
    if (w.size() < 2) return Fail(error, "menu needs an ID");
    int64_t item = 0;
    if (!number(w[1], item)) return false;
    if (!IsScriptMenuAllowed(item)) return Fail(error, "menu " + w[1] + " is not allowed");
    c.item = int32_t(item);
    // A flag of its own, because "amount=" with nothing after it leaves c.amount empty and a
    // second one would go unnoticed.
    bool amountSeen = false;
    for (size_t i = 2; i < w.size(); ++i) {
      const bool isAmount = w[i].compare(0, 7, "amount=") == 0;
      if (!isAmount && w[i] != "takeback") return Fail(error, "unexpected " + Quoted(w[i]));
      // Only bet items take these words, which may come in either order.
      if (!IsBetItem(c.item)) return Fail(error, "menu " + w[1] + " is not a bet item: no amount= or takeback");
      if (isAmount) {
        if (amountSeen) return Fail(error, "amount= given twice");
        amountSeen = true;
        // Kept as text, unchecked here: "amount=25" gives "25".
        c.amount = w[i].substr(7);
      } else {
        if (c.takeBack) return Fail(error, "takeback given twice");
        c.takeBack = true;
      }
    }
    return true;
  }
  // Undo, Redo and Bet Again: the Action menu's items, chosen as "menu" chooses one.
  for (int32_t item : {kMenuUndo, kMenuRedo, kMenuBetAgain})
    if (verb == ScriptLine(Command::MenuItem(item))) {
      c.kind = Command::Menu;
      if (w.size() != 1) return Fail(error, verb + " takes nothing after it");
      c.item = item;
      return true;
    }
  if (verb == "table") {
    // The rule file's lines, each after " | ": the whole table, so a replay never depends on a file.
    c.kind = Command::Table;
    // Cut from the line itself and not from the words, so blanks inside a rule stay as written.
    const std::string rest = TrimScriptLine(TrimScriptLine(line).substr(verb.size()));
    size_t at = 0;
    while (at <= rest.size() && !rest.empty()) {
      size_t end = rest.find('|', at);
      if (end == std::string::npos) end = rest.size();
      // "a | b" becomes "a\nb\n"; an empty piece between bars becomes a blank line.
      c.rules += TrimScriptLine(rest.substr(at, end - at)) + "\n";
      at = end + 1;
    }
    TableRules rules;
    RuleFileError fault;
    // Parsed only to find faults now; the command keeps the text, not the parsed rules. A bare
    // "table" has no text to check.
    if (!c.rules.empty() && !ReadTableRules(c.rules, "table", rules, fault))
      return Fail(error, "table: " + (fault.key.empty() ? "" : "key " + fault.key + ": ") + fault.what);
    return true;
  }
  if (verb == "checkpoint") {
    c.kind = Command::Checkpoint;
    TableCheckpoint checkpoint;
    // The words after the verb are handed over with `error`, and the command gets its checkpoint
    // only if they could be read.
    if (!ReadCheckpoint(std::vector<std::string>(w.begin() + 1, w.end()), checkpoint, error)) return false;
    c.checkpoint = std::make_shared<const TableCheckpoint>(std::move(checkpoint));
    return true;
  }
  if (verb == "winner") {
    c.kind = Command::Winner;
    if (w.size() < 2) return Fail(error, "winner needs parlay, same or takedown");
    for (size_t i = 1; i < w.size(); ++i) {
      // Zero means that no word matched, so no winner button may have the value 0.
      int32_t answer = 0;
      for (int32_t button : {kWinnerParlay, kWinnerSameBet, kWinnerTakeAll})
        if (w[i] == WinnerWord(button)) answer = button;
      if (answer == 0) return Fail(error, "winner needs parlay, same or takedown, not " + Quoted(w[i]));
      c.choices.push_back(answer);
    }
    return true;
  }
  // Words are compared exactly, so "Roll" ends up here.
  return Fail(error, "unknown command " + Quoted(verb));
}
