// Replay scripts: one command a line on the table, one JSON line of the table's state after each.
#include "sim/replay.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "session/script_reader.h"
#include "sim/table.h"

namespace sim {

namespace {

WinnerChoice ChoiceOf(int32_t button) {
  return button == 101 ? WinnerChoice::Parlay : button == 103 ? WinnerChoice::TakeDown : WinnerChoice::Same;
}

void Execute(const ScriptCommand& c, Table& table) {
  switch (c.kind) {
    case ScriptCommand::Config:
      ApplyScriptConfig(c, false);  // the simulator never sounds
      break;
    case ScriptCommand::Click:
      table.Click(int(c.a), int(c.b));
      break;
    case ScriptCommand::Menu:
      table.Menu(int(c.a), c.amount, c.takeBack);
      break;
    case ScriptCommand::Roll:
      table.Roll(int(c.a), int(c.b));
      break;
    case ScriptCommand::Winner:
      table.nextWinnerChoices.clear();
      for (size_t i = 0; i + 1 < c.choices.size(); ++i) table.nextWinnerChoices.push_back(ChoiceOf(c.choices[i]));
      table.winnerChoice = ChoiceOf(c.choices.back());
      break;
  }
}

void JsonString(std::ostream& o, const std::string& s) {
  o << '"';
  for (unsigned char ch : s) {
    if (ch == '"' || ch == '\\') {
      o << '\\' << ch;
    } else if (ch < 0x20) {
      static const char hex[] = "0123456789abcdef";
      o << "\\u00" << hex[ch >> 4] << hex[ch & 15];
    } else {
      o << ch;
    }
  }
  o << '"';
}

void WriteLine(std::ostream& o, int64_t line, const std::string& cmd, const Table& table) {
  o << "{\"line\":" << line << ",\"cmd\":";
  JsonString(o, cmd);
  o << ",\"cash\":" << game.cash << ",\"rack\":" << game.rackAmount << ",\"point\":" << int(game.point) << ",\"dice\":["
    << game.die1 + 1 << ',' << game.die2 + 1 << "],\"total\":" << game.diceTotal << ",\"bets\":{";
  bool first = true;
  for (const BetSlot& s : betSlots) {
    if (game.*s.slot == 0) continue;
    if (!first) o << ',';
    first = false;
    o << '"' << s.name << "\":" << game.*s.slot;
  }
  o << "},\"winners\":[";
  for (size_t i = 0; i < table.winners.size(); ++i) {
    const WinnerShown& w = table.winners[i];
    if (i > 0) o << ',';
    o << "{\"name\":";
    JsonString(o, w.name);
    o << ",\"total\":" << w.total << ",\"bet\":" << w.bet << ",\"winnings\":" << w.winnings << '}';
  }
  o << "],\"messages\":[";
  const std::vector<int> kinds = table.Messages();
  for (size_t i = 0; i < kinds.size(); ++i) o << (i > 0 ? "," : "") << '"' << MessageKindName(kinds[i]) << '"';
  o << "],\"allBetsOff\":" << int(game.allBetsOff) << ",\"betsWorkOnComeOut\":" << int(game.betsWorkOnComeOut)
    << ",\"pointsMade\":" << game.pointsMade << ",\"pointsLost\":" << game.pointsLost << ",\"rollCounts\":[";
  for (int i = 0; i < 11; ++i) o << (i > 0 ? "," : "") << game.rollCounts[i];
  o << "]}\n";
}

}  // namespace

int Replay(std::istream& in, std::ostream& out, std::ostream& err, uint32_t seed) {
  Table table(TableSettings{}, seed);
  std::string raw;
  int64_t lineNumber = 0;
  while (std::getline(in, raw)) {
    ++lineNumber;
    const std::string line = TrimScriptLine(raw);
    if (IsScriptLineSkipped(line)) continue;
    ScriptCommand command;
    std::string error;
    if (!ParseScriptLine(line, command, error)) {
      out.flush();
      err << "zandek-sim: line " << lineNumber << ": " << error << "\n";
      return 2;
    }
    table.ClearShown();
    Execute(command, table);
    WriteLine(out, lineNumber, line, table);
    out.flush();
  }
  return 0;
}

}  // namespace sim
