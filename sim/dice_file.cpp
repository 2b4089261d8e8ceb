// Recorded dice: the lines of a dice file read as throws, with the line of the first one that is not.
#include "sim/dice_file.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "sim/strategy.h"

namespace sim {

namespace {

std::string Trimmed(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// The commands of a session script other than roll: its lines are not throws and are passed over.
bool ScriptWord(const std::string& word) {
  static const char* const kWords[] = {"config", "click", "menu", "winner", "undo", "redo", "again"};
  for (const char* w : kWords)
    if (word == w) return true;
  return false;
}

// Two faces, separated by blanks or one comma (with blanks around it or not); false otherwise.
bool ReadFaces(const std::string& text, DiceThrow& t) {
  std::string s = text;
  const size_t comma = s.find(',');
  if (comma != std::string::npos) {
    if (s.find(',', comma + 1) != std::string::npos) return false;
    s[comma] = ' ';
  }
  std::istringstream words(s);
  std::string a, b, rest;
  if (!(words >> a >> b) || (words >> rest)) return false;
  if (a.size() != 1 || b.size() != 1 || a[0] < '1' || a[0] > '6' || b[0] < '1' || b[0] > '6') return false;
  t.face1 = int8_t(a[0] - '0');
  t.face2 = int8_t(b[0] - '0');
  return true;
}

}  // namespace

std::vector<DiceThrow> ReadDice(std::istream& in, const std::string& name) {
  std::vector<DiceThrow> throws;
  std::string raw;
  bool headerSeen = false;
  for (int64_t line = 1; std::getline(in, raw); ++line) {
    const std::string text = Trimmed(raw);
    if (text.empty() || text[0] == '#') continue;
    const std::string word = text.substr(0, text.find_first_of(" \t"));
    DiceThrow t;
    if (word == "roll") {
      if (!ReadFaces(Trimmed(text.substr(4)), t))
        throw Fault{name + ": line " + std::to_string(line) + ": \"" + text +
                    "\" is no throw (a roll line needs two faces, 1 to 6)"};
    } else if (ScriptWord(word)) {
      continue;
    } else if (!ReadFaces(text, t)) {
      // A CSV's header: a first line with a comma that holds no throw.
      const bool header = throws.empty() && !headerSeen && text.find(',') != std::string::npos;
      headerSeen = true;
      if (header) continue;
      throw Fault{name + ": line " + std::to_string(line) + ": \"" + text +
                  "\" is no throw (two faces from 1 to 6, as \"3 4\" or \"3,4\")"};
    }
    throws.push_back(t);
  }
  return throws;
}

std::vector<DiceThrow> ReadDiceFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw Fault{"--dice: cannot read " + path};
  std::vector<DiceThrow> throws = ReadDice(in, path);
  if (in.bad()) throw Fault{"--dice: cannot read " + path};
  if (throws.empty()) throw Fault{path + ": no throw in the file"};
  return throws;
}

}  // namespace sim
