// Unique keyboard letters within a menu: the later of two clashing items moves to a free letter of its own.
#include "platform/common/mnemonics.h"

#include <cctype>
#include <set>

namespace {

// The position of the marked character, or npos.
size_t MarkAt(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;  // a plain ampersand
      continue;
    }
    return i + 1;
  }
  return std::string::npos;
}

char Lower(char c) {
  return char(std::tolower(static_cast<unsigned char>(c)));
}

bool Markable(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

char MnemonicOf(const std::string& text) {
  const size_t at = MarkAt(text);
  return at == std::string::npos ? char(0) : Lower(text[at]);
}

std::vector<std::string> UniqueMnemonics(const std::vector<std::string>& texts) {
  std::vector<std::string> shown = texts;
  std::multiset<char> ownMarks;  // what every text marks itself, so that no moved mark takes another's
  for (const std::string& t : texts)
    if (char m = MnemonicOf(t)) ownMarks.insert(m);
  std::set<char> used;
  for (std::string& text : shown) {
    const size_t at = MarkAt(text);
    if (at == std::string::npos) continue;
    const char mark = Lower(text[at]);
    if (used.insert(mark).second) continue;
    // The text without its "&", and where its marked character now stands.
    std::string plain = text;
    plain.erase(at - 1, 1);
    const size_t markedAt = at - 1;
    size_t chosen = std::string::npos;
    for (size_t k = 1; k <= plain.size() && chosen == std::string::npos; ++k) {
      const size_t i = (markedAt + k) % plain.size();
      const char c = Lower(plain[i]);
      if (Markable(plain[i]) && used.count(c) == 0 && ownMarks.count(c) == 0) chosen = i;
    }
    if (chosen == std::string::npos) continue;  // nothing free: it keeps its mark
    used.insert(Lower(plain[chosen]));
    plain.insert(chosen, 1, '&');
    text = plain;
  }
  return shown;
}
