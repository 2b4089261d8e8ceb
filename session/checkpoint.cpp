// The checkpoint line: taken from the table and its session, written and read word by word, put back.
#include "session/checkpoint.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <system_error>
#include <type_traits>

#include "betting/betting.h"
#include "display/display.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/table.h"
#include "session/record.h"
#include "session/script_writer.h"
#include "session/session.h"
#include "shell/shell.h"

namespace {

// Carries a table and its session through one struct in two directions: TakeCheckpoint fills it
// from the live state and CheckpointLine turns it into text, while ReadCheckpoint checks such text
// and PutCheckpoint writes the struct back over the live state. Values are checked in
// ReadCheckpoint alone; PutCheckpoint casts and indexes with what it gets, so text must have
// passed the reader first. A new field has to be added in all four, because the reader refuses
// both missing and unknown keys.
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();

// A decimal number as std::to_string writes it: an optional "-", digits, within the 64-bit range.
bool ReadNumber(const std::string& text, int64_t& value) {
  if (text.empty() || text == "-" || text[0] == '+') return false;
  const char* end = text.data() + text.size();
  const auto [at, fault] = std::from_chars(text.data(), end, value);
  // Overflow comes back as a fault, and at == end turns down trailing characters, so "12x" fails
  // although 12 was parsed.
  return fault == std::errc() && at == end;
}

// Empty text gives no parts, so a key with an empty value reads as an empty list. Otherwise there
// is one part more than there are marks: "4,,6" gives "4", "" and "6", and the empty part then
// fails as a number.
std::vector<std::string> SplitAt(const std::string& text, char mark) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  size_t at = 0;
  for (;;) {
    const size_t end = text.find(mark, at);
    parts.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) return parts;
    at = end + 1;
  }
}

// A bet's name in a word: the characters that part words and lists as %XX.
std::string EncodeName(const std::string& name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : name) {
    // Unsigned, so that bytes from 0x80 up do not count as negative and fall under the c <= ' '
    // test; they pass through unchanged.
    const auto c = static_cast<unsigned char>(ch);
    // The % itself is escaped too, or a name that holds one could not be decoded. A space, 0x20,
    // becomes %20.
    if (c <= ' ' || c == '%' || c == ',' || c == ':' || c == '=' || c == 0x7F) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

bool DecodeName(const std::string& text, std::string& name) {
  name.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      name += text[i];
      continue;
    }
    int value = 0;
    if (i + 2 >= text.size()) return false;
    const auto [at, fault] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
    // from_chars stops at the first character that is no hex digit, so "%2G" parses 2 but ends one
    // short and is refused.
    if (fault != std::errc() || at != text.data() + i + 3) return false;
    name += char(value);
    i += 2;
  }
  return !name.empty();
}

std::string Join(const auto& values) {
  std::string out;
  for (const auto& v : values) out += (out.empty() ? "" : ",") + std::to_string(v);
  return out;
}

std::string Slots(const std::vector<std::pair<int, int32_t>>& slots) {
  std::string out;
  for (const auto& [slot, amount] : slots)
    out += (out.empty() ? "" : ",") + std::string(betSlots[slot].name) + ":" + std::to_string(amount);
  return out;
}

int SlotNamed(const std::string& name) {
  for (size_t i = 0; i < std::size(betSlots); ++i)
    if (name == betSlots[i].name) return int(i);
  return -1;
}

bool IsPointOrNone(int64_t point) {
  return point == 0 || point == 4 || point == 5 || point == 6 || point == 8 || point == 9 || point == 10;
}

}  // namespace

// Copies the live state field by field. The std::copy calls run for the source's length, so each
// array in the struct must be at least as long as its source.
TableCheckpoint TakeCheckpoint() {
  TableCheckpoint c;
  c.cash = game.cash;
  c.rackAmount = game.rackAmount;
  c.point = game.point;
  c.puckX = game.puckX;
  // The game counts faces from 0, the checkpoint from 1: a 3 in the game is taken as 4, and
  // PutCheckpoint subtracts the 1 again.
  c.die1 = game.die1 + 1;
  c.die2 = game.die2 + 1;
  c.diceTotal = game.diceTotal;
  c.allBetsOff = game.allBetsOff;
  c.rideAmount = game.rideAmount;
  c.pointsMade = game.pointsMade;
  c.pointsLost = game.pointsLost;
  std::copy(std::begin(game.rollCounts), std::end(game.rollCounts), c.rollCounts.begin());
  // Slots at 0 are skipped and the index rises, which gives the ascending order that
  // ReadCheckpoint insists on.
  for (size_t i = 0; i < std::size(betSlots); ++i)
    if (game.*betSlots[i].slot != 0) c.bets.emplace_back(int(i), game.*betSlots[i].slot);
  const BetHistory& h = CurrentTable().betHistory;
  // Copied only while on offer, since an empty list is how the checkpoint says that nothing is;
  // PutCheckpoint sets againOffered from it.
  if (h.againOffered) c.again = h.taken;
  c.random = CurrentPlatform().RandomState();

  const SessionRecord& r = sessionRecord;
  c.rolls = r.rolls;
  c.startingBankroll = r.startingBankroll;
  c.won = r.won;
  c.lost = r.lost;
  c.naturals = r.naturals;
  c.craps = r.craps;
  c.pointsSet = r.pointsSet;
  c.made = r.pointsMade;
  c.sevenOuts = r.sevenOuts;
  for (const BetKindTotals& k : r.betKinds) c.kinds.push_back({k.name, k.decisions, k.won, k.lost});
  c.chart = r.chart;
  c.chartStride = r.chartStride;
  std::copy(std::begin(r.dontBefore), std::end(r.dontBefore), c.dontBefore.begin());
  std::copy(std::begin(r.dontPassOn), std::end(r.dontPassOn), c.dontPassOn.begin());
  std::copy(std::begin(r.faces1), std::end(r.faces1), c.faces1.begin());
  std::copy(std::begin(r.faces2), std::end(r.faces2), c.faces2.begin());
  std::copy(std::begin(r.totals), std::end(r.totals), c.totals.begin());
  c.handRolls = r.handRolls;
  c.longestHand = r.longestHand;
  c.played = sessionScript.played.Seconds();
  return c;
}

// Sets the table first, then the menus that depend on it, and the session last. Slot indexes and
// ranges are not checked here, so pass a checkpoint from TakeCheckpoint or one that ReadCheckpoint
// accepted.
void PutCheckpoint(const TableCheckpoint& c) {
  game.cash = c.cash;
  game.rackAmount = c.rackAmount;
  game.point = int8_t(c.point);
  game.puckX = c.puckX;
  game.die1 = uint8_t(c.die1 - 1);
  game.die2 = uint8_t(c.die2 - 1);
  game.diceTotal = c.diceTotal;
  game.allBetsOff = uint8_t(c.allBetsOff);
  game.rideAmount = c.rideAmount;
  game.pointsMade = c.pointsMade;
  game.pointsLost = c.pointsLost;
  std::copy(c.rollCounts.begin(), c.rollCounts.end(), std::begin(game.rollCounts));
  // The checkpoint lists only slots with money on them, so every slot is emptied first; otherwise
  // an earlier bet would stay on the table.
  for (const BetSlot& s : betSlots) game.*s.slot = 0;
  for (const auto& [slot, amount] : c.bets) game.*betSlots[slot].slot = amount;
  SumTableBets();
  BetHistory& h = CurrentTable().betHistory;
  h.undo.clear();
  h.redo.clear();
  h.decided.clear();
  h.taken = c.again;
  h.againOffered = !c.again.empty();
  // Seeds with the saved state, so the coming rolls carry on from where the generator stood when
  // the checkpoint was taken.
  CurrentPlatform().SeedRandom(c.random);
  // The menus as the table leaves them.
  ModifyMenu(kMenuDontPass, game.point > 0 ? "&Don't Come" : "&Don't Pass", false);
  const std::string offText =
      game.menuText.size() > size_t(kMenuAllBetsOff) ? game.menuText[kMenuAllBetsOff] : "All Bets &Off";
  ModifyMenu(kMenuAllBetsOff, offText, game.allBetsOff == 1);
  SetWorkingMark();
  RefreshOddsMenuItems();
  RefreshBetHistoryItems();
  if (CurrentTable().Seen()) RepaintTable();

  if (CurrentTable().session == nullptr) return;  // a table nobody keeps a session of
  // The session's script says it too, after the settings it goes with.
  sessionScript.writer.Settings(TableScriptSettings());
  sessionScript.writer.Write(CheckpointCommandOf(c));
  SessionRecord& r = sessionRecord;
  std::vector<BetKindTotals> kinds;
  for (const TableCheckpoint::Kind& k : c.kinds) kinds.push_back({k.name, k.decisions, k.won, k.lost});
  // Resetting the whole record drops what the checkpoint does not carry, such as the recent rolls,
  // before the totals are filled in.
  r = SessionRecord{};
  r.betKinds = std::move(kinds);
  r.rolls = c.rolls;
  r.startingBankroll = c.startingBankroll;
  r.won = c.won;
  r.lost = c.lost;
  r.naturals = c.naturals;
  r.craps = c.craps;
  r.pointsSet = c.pointsSet;
  r.pointsMade = c.made;
  r.sevenOuts = c.sevenOuts;
  r.chart = c.chart;
  r.chartStride = c.chartStride;
  std::copy(c.dontBefore.begin(), c.dontBefore.end(), std::begin(r.dontBefore));
  std::copy(c.dontPassOn.begin(), c.dontPassOn.end(), std::begin(r.dontPassOn));
  std::copy(c.faces1.begin(), c.faces1.end(), std::begin(r.faces1));
  std::copy(c.faces2.begin(), c.faces2.end(), std::begin(r.faces2));
  std::copy(c.totals.begin(), c.totals.end(), std::begin(r.totals));
  r.handRolls = c.handRolls;
  r.longestHand = c.longestHand;
  // Not in the checkpoint itself but taken from the table, so game.point must be set before this.
  r.pointBefore = game.point;
  sessionScript.played.Continue(c.played);
}

// Lists are written even when empty, as in "again=", because the reader needs every key present.
// Some keys differ from their fields: session.pointsMade holds made, the session's own count,
// while plain pointsMade holds the game's.
std::string CheckpointLine(const TableCheckpoint& c) {
  std::string line = "checkpoint";
  auto put = [&line](const char* key, const std::string& value) { line += std::string(" ") + key + "=" + value; };
  auto num = [&put](const char* key, int64_t value) { put(key, std::to_string(value)); };
  num("cash", c.cash);
  num("rackAmount", c.rackAmount);
  num("point", c.point);
  num("puckX", c.puckX);
  put("dice", std::to_string(c.die1) + "," + std::to_string(c.die2));
  num("diceTotal", c.diceTotal);
  num("allBetsOff", c.allBetsOff);
  num("rideAmount", c.rideAmount);
  num("pointsMade", c.pointsMade);
  num("pointsLost", c.pointsLost);
  put("rollCounts", Join(c.rollCounts));
  put("bets", Slots(c.bets));
  put("again", Slots(c.again));
  num("random", c.random);
  num("session.rolls", c.rolls);
  num("session.bankroll", c.startingBankroll);
  num("session.won", c.won);
  num("session.lost", c.lost);
  num("session.naturals", c.naturals);
  num("session.craps", c.craps);
  num("session.pointsSet", c.pointsSet);
  num("session.pointsMade", c.made);
  num("session.sevenOuts", c.sevenOuts);
  std::string kinds;
  // A kind called Big Six with 12 decisions, 30 won and 45 lost becomes Big%20Six:12:30:45.
  for (const TableCheckpoint::Kind& k : c.kinds)
    kinds += (kinds.empty() ? "" : ",") + EncodeName(k.name) + ":" + std::to_string(k.decisions) + ":" +
             std::to_string(k.won) + ":" + std::to_string(k.lost);
  put("session.kinds", kinds);
  put("session.chart", Join(c.chart));
  num("session.stride", c.chartStride);
  put("session.dontBefore", Join(c.dontBefore));
  put("session.dontPassOn", Join(c.dontPassOn));
  put("session.faces1", Join(c.faces1));
  put("session.faces2", Join(c.faces2));
  put("session.totals", Join(c.totals));
  num("session.hand", c.handRolls);
  num("session.longestHand", c.longestHand);
  num("session.played", c.played);
  return line;
}

// Gathers the words by key, takes the known keys one by one, and finally refuses what is left. The
// result is cleared first and filled as values pass, so after false it may be partly set and must
// not be put on a table.
bool ReadCheckpoint(const std::vector<std::string>& words, TableCheckpoint& c, std::string& error) {
  c = TableCheckpoint{};
  std::map<std::string, std::string> given;
  for (const std::string& w : words) {
    const size_t eq = w.find('=');
    if (eq == std::string::npos) {
      error = "checkpoint needs KEY=VALUE, not \"" + w + "\"";
      return false;
    }
    if (!given.emplace(w.substr(0, eq), w.substr(eq + 1)).second) {
      error = "checkpoint key " + w.substr(0, eq) + " given twice";
      return false;
    }
  }
  bool ok = true;
  auto fail = [&](const std::string& key, const std::string& what) {
    // Reading goes on after a fault, but only the first one is reported.
    if (ok) error = "checkpoint " + key + ": " + what;
    ok = false;
  };
  // Each key taken once; what is left over is unknown.
  auto take = [&](const std::string& key, std::string& value) {
    const auto at = given.find(key);
    if (at == given.end()) {
      fail(key, "missing");
      return false;
    }
    value = at->second;
    given.erase(at);
    return true;
  };
  auto range = [](int64_t low, int64_t high) {
    return "a number from " + std::to_string(low) + " to " + std::to_string(high);
  };
  // Checks in 64 bits, then narrows to the field's own type, so low and high must fit that type.
  // On a fault the field keeps its default.
  auto number = [&](const std::string& key, int64_t low, int64_t high, auto& field) {
    std::string text;
    int64_t value = 0;
    if (!take(key, text)) return;
    if (!ReadNumber(text, value) || value < low || value > high)
      return fail(key, "\"" + text + "\" is not " + range(low, high));
    field = static_cast<std::remove_reference_t<decltype(field)>>(value);
  };
  // A list of numbers: exactly `count` of them, or at most `most` (count 0).
  auto list = [&](const std::string& key, size_t count, size_t most, int64_t low, int64_t high,
                  const std::function<void(size_t, int64_t)>& put) {
    std::string text;
    if (!take(key, text)) return;
    const std::vector<std::string> parts = SplitAt(text, ',');
    // Checked before the first put, so that a fixed array is never given an index past its end;
    // twelve rollCounts are refused before one is stored.
    if (count > 0 && parts.size() != count) return fail(key, "needs " + std::to_string(count) + " numbers");
    if (count == 0 && parts.size() > most) return fail(key, "holds more than " + std::to_string(most) + " numbers");
    for (size_t i = 0; i < parts.size(); ++i) {
      int64_t value = 0;
      if (!ReadNumber(parts[i], value) || value < low || value > high)
        return fail(key, "\"" + parts[i] + "\" is not " + range(low, high));
      put(i, value);
    }
  };
  auto slots = [&](const std::string& key, std::vector<std::pair<int, int32_t>>& out) {
    std::string text;
    if (!take(key, text)) return;
    for (const std::string& part : SplitAt(text, ',')) {
      const size_t colon = part.find(':');
      const int slot = SlotNamed(part.substr(0, colon));
      int64_t amount = 0;
      // The colon is checked before substr(colon + 1) uses it; without one, npos + 1 would wrap to
      // 0 and the whole part would be read as the amount.
      if (colon == std::string::npos || slot < 0) return fail(key, "\"" + part + "\" is not SLOT:AMOUNT of a bet slot");
      if (!ReadNumber(part.substr(colon + 1), amount) || amount < 1 || amount > kInt32Max)
        return fail(key, "\"" + part + "\" needs an amount from 1 to " + std::to_string(kInt32Max));
      // One comparison refuses repeats and disorder alike: after slot 3, slot 5 passes while 3 and
      // 2 fail.
      if (!out.empty() && out.back().first >= slot) return fail(key, "the slots go once each, in the record's order");
      out.emplace_back(slot, int32_t(amount));
    }
  };

  number("cash", kInt32Min, kInt32Max, c.cash);
  number("rackAmount", 0, kInt32Max, c.rackAmount);
  number("point", 0, 10, c.point);
  // The range still lets 1, 2, 3 and 7 through, so they are turned down here.
  if (ok && !IsPointOrNone(c.point)) fail("point", "is not 0, 4, 5, 6, 8, 9 or 10");
  number("puckX", kInt32Min, kInt32Max, c.puckX);
  list("dice", 2, 2, 1, 6, [&c](size_t i, int64_t v) { (i == 0 ? c.die1 : c.die2) = int32_t(v); });
  number("diceTotal", 0, 12, c.diceTotal);
  // Needs the dice read first. With dice=2,5 the total may be 7, or 0 when nothing has been
  // rolled.
  if (ok && c.diceTotal != 0 && c.diceTotal != c.die1 + c.die2) fail("diceTotal", "is neither 0 nor the dice's sum");
  number("allBetsOff", 0, 1, c.allBetsOff);
  number("rideAmount", 0, kInt32Max, c.rideAmount);
  number("pointsMade", 0, kInt32Max, c.pointsMade);
  number("pointsLost", 0, kInt32Max, c.pointsLost);
  list("rollCounts", 11, 11, 0, kInt32Max, [&c](size_t i, int64_t v) { c.rollCounts[i] = int32_t(v); });
  slots("bets", c.bets);
  slots("again", c.again);
  number("random", 0, int64_t(std::numeric_limits<uint32_t>::max()), c.random);
  number("session.rolls", 0, kInt64Max, c.rolls);
  number("session.bankroll", kInt64Min, kInt64Max, c.startingBankroll);
  number("session.won", 0, kInt64Max, c.won);
  number("session.lost", 0, kInt64Max, c.lost);
  number("session.naturals", 0, kInt64Max, c.naturals);
  number("session.craps", 0, kInt64Max, c.craps);
  number("session.pointsSet", 0, kInt64Max, c.pointsSet);
  number("session.pointsMade", 0, kInt64Max, c.made);
  number("session.sevenOuts", 0, kInt64Max, c.sevenOuts);
  std::string kinds;
  if (take("session.kinds", kinds))
    for (const std::string& part : SplitAt(kinds, ',')) {
      const std::vector<std::string> f = SplitAt(part, ':');
      TableCheckpoint::Kind k;
      int64_t v[3] = {};
      // The size is tested first so that f[0] to f[3] exist. A colon within a name is encoded and
      // adds no part.
      bool read = f.size() == 4 && DecodeName(f[0], k.name);
      for (size_t i = 0; read && i < 3; ++i) read = ReadNumber(f[i + 1], v[i]) && v[i] >= 0;
      if (!read) {
        fail("session.kinds", "\"" + part + "\" is not NAME:DECISIONS:WON:LOST");
        break;
      }
      if (c.kinds.size() == 255 ||
          std::any_of(c.kinds.begin(), c.kinds.end(), [&k](const auto& o) { return o.name == k.name; })) {
        fail("session.kinds", "holds more than 255 kinds, or one twice");
        break;
      }
      k.decisions = v[0];
      k.won = v[1];
      k.lost = v[2];
      c.kinds.push_back(std::move(k));
    }
  // A count of 0 leaves the length free, from no samples to one below kChartPoints; the index is
  // ignored because samples are appended in order.
  list("session.chart", 0, SessionRecord::kChartPoints - 1, kInt64Min, kInt64Max,
       [&c](size_t, int64_t v) { c.chart.push_back(v); });
  // At least 1, since the History window's chart places sample i at roll i times the stride, and 0
  // would pile them all on roll 0.
  number("session.stride", 1, kInt64Max, c.chartStride);
  list("session.dontBefore", 6, 6, 0, kInt32Max, [&c](size_t i, int64_t v) { c.dontBefore[i] = int32_t(v); });
  list("session.dontPassOn", 6, 6, 0, kInt32Max, [&c](size_t i, int64_t v) { c.dontPassOn[i] = int32_t(v); });
  list("session.faces1", 6, 6, 0, kInt64Max, [&c](size_t i, int64_t v) { c.faces1[i] = v; });
  list("session.faces2", 6, 6, 0, kInt64Max, [&c](size_t i, int64_t v) { c.faces2[i] = v; });
  list("session.totals", 11, 11, 0, kInt64Max, [&c](size_t i, int64_t v) { c.totals[i] = v; });
  number("session.hand", 0, kInt64Max, c.handRolls);
  number("session.longestHand", 0, kInt64Max, c.longestHand);
  number("session.played", 0, kInt64Max, c.played);
  // Comes after the last key is taken, so leftovers are unknown. The map is sorted, so of several
  // the alphabetically first is named.
  if (ok && !given.empty()) fail(given.begin()->first, "unknown key");
  return ok;
}
