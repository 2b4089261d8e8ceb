// Replay scripts: one command a line on the table, one JSON line of the table's state after each.
#include "sim/replay.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <ios>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "model/menu_items.h"
#include "sim/replay_json.h"
#include "sim/table.h"

namespace sim {

namespace {

// The longest script line read, newline not counted.
constexpr size_t kMaxLine = 64 * 1024;

enum class LineRead { Line, End, Fault };

// One line without its newline (the last may lack one). A line longer than kMaxLine, or a script the
// system cannot read (a folder, a read error), is a fault with what is wrong; nothing past the limit is
// kept, so an endless line costs no memory.
LineRead ReadLine(std::istream& in, std::string& line, std::string& fault) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  if (buffer == nullptr) return LineRead::End;
  bool any = false;
  try {
    for (;;) {
      const int c = buffer->sbumpc();
      if (c == std::char_traits<char>::eof()) return any ? LineRead::Line : LineRead::End;
      any = true;
      if (c == '\n') return LineRead::Line;
      if (line.size() == kMaxLine) {
        fault = "longer than " + std::to_string(kMaxLine) + " bytes";
        return LineRead::Fault;
      }
      line.push_back(char(c));
    }
  } catch (const std::ios_base::failure& e) {
    fault = "cannot read the script: " + e.code().message();
  } catch (const std::exception& e) {
    fault = std::string("cannot read the script: ") + e.what();
  }
  return LineRead::Fault;
}

// Whether the bytes are well-formed UTF-8: no stray continuation bytes, no cut sequences, no overlong
// forms, no surrogates, nothing above U+10FFFF.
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
    if (n - i <= size_t(more)) return false;  // cut short
    for (int k = 1; k <= more; ++k) {
      const unsigned char b = static_cast<unsigned char>(s[i + size_t(k)]);
      if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return false;
    }
    i += size_t(more) + 1;
  }
  return true;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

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
  if (i == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    if (value < INT64_MAX / 10) value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

bool IsMenuAllowed(int64_t id) {
  return id == kMenuNew || (id >= kMenuRoll && id <= kMenuBetsWorkOnCome) ||
         (id >= kMenuPassLine && id <= kMenuBigEight) || (id >= kMenuHardFour && id <= kMenuHardTen) ||
         (id >= kMenuField && id <= kMenuCAndE) || (id >= kMenuFirstOdds && id <= kMenuLastOdds);
}
bool IsBetItem(int64_t id) {
  return id >= kMenuPassLine && id <= kMenuLastOdds;
}

struct Command {
  enum Kind { Config, Click, Menu, Roll, Winner } kind = Config;
  std::vector<std::pair<std::string, int64_t>> config;
  int64_t a = 0, b = 0;
  std::string amount;
  bool takeBack = false;
  std::vector<WinnerChoice> choices;
};

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

// Reads one command; on a fault returns false with what is wrong.
bool Parse(const std::vector<std::string>& w, Command& c, std::string& error) {
  const std::string& verb = w[0];
  auto number = [&](const std::string& text, int64_t& value) {
    const auto v = ReadInteger(text);
    if (!v) {
      error = Quoted(text) + " is not a number";
      return false;
    }
    value = *v;
    return true;
  };
  if (verb == "config") {
    c.kind = Command::Config;
    if (w.size() < 2) return error = "config needs KEY=VALUE", false;
    for (size_t i = 1; i < w.size(); ++i) {
      const size_t eq = w[i].find('=');
      if (eq == std::string::npos) return error = "config needs KEY=VALUE, not " + Quoted(w[i]), false;
      const std::string key = w[i].substr(0, eq);
      if (key != "cash" && key != "minimum" && key != "odds" && key != "working" && key != "sound")
        return error = "unknown config key " + Quoted(key), false;
      int64_t value = 0;
      if (!number(w[i].substr(eq + 1), value)) return false;
      c.config.emplace_back(key, value);
    }
    return true;
  }
  if (verb == "click") {
    c.kind = Command::Click;
    if (w.size() != 3) return error = "click needs X and Y", false;
    if (!number(w[1], c.a) || !number(w[2], c.b)) return false;
    if (c.a < INT32_MIN || c.a > INT32_MAX || c.b < INT32_MIN || c.b > INT32_MAX)
      return error = "click point out of range", false;
    return true;
  }
  if (verb == "roll") {
    c.kind = Command::Roll;
    if (w.size() != 3) return error = "roll needs two faces", false;
    if (!number(w[1], c.a) || !number(w[2], c.b)) return false;
    for (int64_t face : {c.a, c.b})
      if (face < 1 || face > 6) return error = "face " + std::to_string(face) + " is not 1 to 6", false;
    return true;
  }
  if (verb == "menu") {
    c.kind = Command::Menu;
    if (w.size() < 2) return error = "menu needs an ID", false;
    if (!number(w[1], c.a)) return false;
    if (!IsMenuAllowed(c.a)) return error = "menu " + std::to_string(c.a) + " is not allowed", false;
    bool amountSeen = false;
    for (size_t i = 2; i < w.size(); ++i) {
      const bool isAmount = w[i].compare(0, 7, "amount=") == 0;
      if (!isAmount && w[i] != "takeback") return error = "unexpected " + Quoted(w[i]), false;
      if (!IsBetItem(c.a))
        return error = "menu " + std::to_string(c.a) + " is not a bet item: no amount= or takeback", false;
      if (isAmount) {
        if (amountSeen) return error = "amount= given twice", false;
        amountSeen = true;
        c.amount = w[i].substr(7);
      } else {
        if (c.takeBack) return error = "takeback given twice", false;
        c.takeBack = true;
      }
    }
    return true;
  }
  if (verb == "winner") {
    c.kind = Command::Winner;
    if (w.size() < 2) return error = "winner needs parlay, same or takedown", false;
    // Several answers: the next winner dialogs take them in turn, and the last one holds after them.
    for (size_t i = 1; i < w.size(); ++i) {
      if (w[i] == "parlay")
        c.choices.push_back(WinnerChoice::Parlay);
      else if (w[i] == "same")
        c.choices.push_back(WinnerChoice::Same);
      else if (w[i] == "takedown")
        c.choices.push_back(WinnerChoice::TakeDown);
      else
        return error = "winner needs parlay, same or takedown, not " + Quoted(w[i]), false;
    }
    return true;
  }
  error = "unknown command " + Quoted(verb);
  return false;
}

// As reading the settings file would: 0 to 65535, and the low 8 bits for the one-byte fields.
void ApplyConfig(const std::vector<std::pair<std::string, int64_t>>& pairs) {
  for (const auto& [key, raw] : pairs) {
    const int32_t value = int32_t(raw < 0 ? 0 : raw > 65535 ? 65535 : raw);
    if (key == "cash")
      game.startingCash = value;
    else if (key == "minimum")
      game.minimumBet = value;
    else if (key == "odds")
      game.oddsMultiple = uint8_t(value & 0xFF);
    else if (key == "working")
      game.betsWorkOnComeOut = uint8_t(value & 0xFF);
    // "sound" is accepted and ignored: the simulator never sounds.
  }
}

void Execute(const Command& c, Table& table, std::deque<WinnerChoice>& nextAnswers) {
  switch (c.kind) {
    case Command::Config:
      ApplyConfig(c.config);
      break;
    case Command::Click:
      table.Click(int(c.a), int(c.b));
      break;
    case Command::Menu:
      table.Menu(int(c.a), c.amount, c.takeBack);
      break;
    case Command::Roll:
      table.Roll(int(c.a), int(c.b));
      break;
    case Command::Winner:
      table.winnerChoice = c.choices.back();
      nextAnswers.assign(c.choices.begin(), c.choices.end() - 1);
      if (!nextAnswers.empty() && !table.chooseWinner)
        table.chooseWinner = [&table, &nextAnswers](const WinnerShown&) {
          if (nextAnswers.empty()) return table.winnerChoice;
          const WinnerChoice next = nextAnswers.front();
          nextAnswers.pop_front();
          return next;
        };
      break;
  }
}

}  // namespace

int Replay(std::istream& in, std::ostream& out, std::ostream& err, uint32_t seed) {
  Table table(TableSettings{}, seed);
  std::deque<WinnerChoice> nextAnswers;
  std::string raw;
  int64_t lineNumber = 0;
  for (;;) {
    std::string fault;
    const LineRead read = ReadLine(in, raw, fault);
    if (read == LineRead::End) break;
    ++lineNumber;
    if (read == LineRead::Line && !IsUtf8(raw)) fault = "not valid UTF-8";
    if (!fault.empty()) {
      out.flush();
      err << "zandek-sim: line " << lineNumber << ": " << fault << "\n";
      return 2;
    }
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    Command command;
    std::string error;
    if (!Parse(Words(line), command, error)) {
      out.flush();
      err << "zandek-sim: line " << lineNumber << ": " << error << "\n";
      return 2;
    }
    table.ClearShown();
    Execute(command, table, nextAnswers);
    out << ReplayLine(lineNumber, line, table);
    out.flush();
  }
  return 0;
}

}  // namespace sim
