// The lines a screen reader speaks for the table's happenings, read from the table and the session record.
#include "session/spoken.h"

#include "display/table_reading.h"
#include "model/game_state.h"
#include "model/money.h"
#include "model/table.h"

namespace {

// Turns table snapshots and settled rolls into short lines of speech. SpokenAct and SpokenRoll
// compare a snapshot from before with one from after, SpokenBets and SpokenMoney read a single
// one, and SpokenLastRoll goes to the session record instead. Each gathers phrases, which Joined
// strings together with commas and Sentences ends with full stops. Sentences drops empty phrases,
// so a caller can pass a part that has nothing to say.
std::string PointWords(int8_t point) {
  return point >= 4 && point <= 10 ? std::string("Point is ") + NumberWord(point) : "Point off";
}

std::string Sentences(const std::vector<std::string>& parts) {
  std::string line;
  for (const std::string& part : parts)
    if (!part.empty()) line += (line.empty() ? "" : " ") + part + ".";
  return line;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string line;
  for (const std::string& part : parts) line += (line.empty() ? "" : ", ") + part;
  return line;
}

}  // namespace

ToldTable ReadToldTable() {
  ToldTable t;
  // Stakes and names are filled in step, so one index serves both.
  for (const AreaReading& a : ReadBetAreas()) {
    t.stakes.push_back(AreaStake(a.area));
    t.names.push_back(a.name);
  }
  t.rack = game.rackAmount;
  t.cash = game.cash;
  t.point = game.point;
  return t;
}

std::string SpokenAct(const ToldTable& before, const ToldTable& after) {
  std::vector<std::string> bets;
  // With differing counts an index could mean different areas, so bet changes are left out; cash
  // is still compared.
  if (before.stakes.size() == after.stakes.size())
    for (size_t i = 0; i < after.stakes.size(); ++i) {
      // A rise or a part reduction speaks the new stake, a removal the old one: 10 to 25 says $25,
      // 25 to 10 "down to $10", 25 to 0 "Took back" with $25.
      const int32_t was = before.stakes[i], is = after.stakes[i];
      if (is > was) bets.push_back(after.names[i] + " " + Dollars(is));
      if (is < was && is == 0) bets.push_back("Took back " + after.names[i] + " " + Dollars(was));
      if (is < was && is > 0) bets.push_back(after.names[i] + " down to " + Dollars(is));
    }
  std::vector<std::string> parts{Joined(bets)};
  if (after.cash != before.cash) parts.push_back("Cash " + Dollars(after.cash));
  // The hand is mentioned only when no bet changed.
  if (bets.empty() && after.rack != before.rack)
    parts.push_back(after.rack > 0 ? Dollars(after.rack) + " in hand" : "Nothing in hand");
  return Sentences(parts);
}

std::string SpokenRoll(const RollRecord& roll, const ToldTable& before, const ToldTable& after) {
  std::vector<std::string> parts{RolledText(roll), Joined(DecisionTexts(roll))};
  if (roll.allBetsOff) parts.push_back("All bets are off");
  if (after.cash != before.cash) parts.push_back("Cash " + Dollars(after.cash));
  // Uses the roll's own points, not those of the snapshots.
  if (roll.pointAfter != roll.pointBefore) parts.push_back(PointWords(roll.pointAfter));
  return Sentences(parts);
}

std::string SpokenBets(const ToldTable& table) {
  std::vector<std::string> bets;
  for (size_t i = 0; i < table.stakes.size(); ++i)
    if (table.stakes[i] > 0) bets.push_back(table.names[i] + " " + Dollars(table.stakes[i]));
  return bets.empty() ? "No bets on the table." : Sentences({Joined(bets)});
}

std::string SpokenMoney(const ToldTable& table) {
  // 64 bits wide, so adding the 32-bit stakes does not overflow.
  int64_t total = 0;
  for (int32_t stake : table.stakes) total += stake;
  return Sentences({"Cash " + Dollars(table.cash), Dollars(table.rack) + " in hand", "Total bet " + Dollars(total),
                    PointWords(table.point)});
}

std::string SpokenLastRoll() {
  // back() below needs at least one roll.
  if (sessionRecord.recent.empty()) return "No roll yet.";
  return Sentences({RollLine(sessionRecord.recent.back())});
}
