// The one executor: each command of the table carried out one way, whichever of the window, a script or a strategy gave
// it.
#include <cstdint>
#include <memory>
#include <utility>

#include "betting/betting.h"
#include "model/game_state.h"
#include "settlement/settlement.h"
#include "shell/shell.h"

void RollDrawsShowing(int32_t face1, int32_t face2, uint32_t tumble, int32_t (&draws)[kRollDraws]) {
  // The tumbling frames only have to look like dice: a small congruential sequence from `tumble`.
  uint32_t x = tumble;
  for (int i = 0; i < kRollDraws - 2; ++i) {
    x = x * 1103515245u + 12345u;
    draws[i] = int32_t((x >> 16) % 6);
  }
  draws[kRollDraws - 2] = face1 - 1;
  draws[kRollDraws - 1] = face2 - 1;
}

namespace {

// The command told to whoever listens (the session), as it is carried out. Out of line, so that with
// nobody listening (the simulator's runs) a command costs a test of one list and no more.
template <typename Make>
[[gnu::noinline]] void TellCarriedOut(Make make) {
  const Command command = make();
  for (const auto& l : CurrentTable().listeners.carriedOut) l.call(command);
}

bool Listened() {
  return !CurrentTable().listeners.carriedOut.empty();
}

}  // namespace

void CarryOutClick(int32_t x, int32_t y, bool second) {
  if (Listened()) TellCarriedOut([=] { return Command::ClickAt(x, y, second); });
  CurrentPlatform().PlacePointer(x, y);
  if (second)
    HandleRackDoubleClick();
  else
    HandleTableClick();
}

void CarryOutMenu(int item) {
  Event = EventRecord{};
  Event.eventKind = EventMenu;
  Event.eventItem = item;
  Event.eventWindow = 1;
  CurrentTable().menuItemCarriedOut = item;
  if (Listened()) TellCarriedOut([] { return Command::MenuItem(Event.eventItem); });
  const uint8_t working = game.betsWorkOnComeOut;
  HandleMenuCommand();
  // Undo and Redo put the Bets Work on Come switch back as it stood: told as the setting it left.
  if (game.betsWorkOnComeOut != working && Listened())
    TellCarriedOut([] {
      Command took;
      took.kind = Command::Config;
      took.config.emplace_back("working", game.betsWorkOnComeOut);
      return took;
    });
}

void CarryOutRoll(int32_t face1, int32_t face2) {
  if (Listened()) TellCarriedOut([=] { return Command::RollShowing(face1, face2); });
  if (face1 != 0 && face2 != 0) {
    int32_t draws[kRollDraws];
    RollDrawsShowing(face1, face2, CurrentTable().tumble++, draws);
    CurrentPlatform().ScriptDraws(draws, kRollDraws);
  }
  RollDice();
}

void CarryOutConfig(const Command& command, bool withSound) {
  // What is told is what the table took: each setting as it landed, a sound it was not to set left out.
  Command took;
  took.kind = Command::Config;
  for (const auto& [key, raw] : command.config) {
    const int32_t value = int32_t(raw < 0 ? 0 : raw > 65535 ? 65535 : raw);
    if (key == "cash") {
      game.startingCash = value;
      took.config.emplace_back(key, game.startingCash);
    } else if (key == "minimum") {
      game.minimumBet = value;
      took.config.emplace_back(key, game.minimumBet);
    } else if (key == "odds") {
      game.oddsMultiple = uint8_t(value & 0xFF);
      took.config.emplace_back(key, game.oddsMultiple);
    } else if (key == "working") {
      game.betsWorkOnComeOut = uint8_t(value & 0xFF);
      took.config.emplace_back(key, game.betsWorkOnComeOut);
    } else if (key == "sound" && withSound) {
      game.soundOn = uint8_t(value & 0xFF);
      took.config.emplace_back(key, game.soundOn);
    }
  }
  if (Listened()) TellCarriedOut([&took] { return std::move(took); });
}

Command ConfigCommand(int32_t cash, int32_t minimum, int32_t odds, int32_t working, int32_t sound) {
  Command c;
  c.kind = Command::Config;
  c.config = {{"cash", cash}, {"minimum", minimum}, {"odds", odds}, {"working", working}, {"sound", sound}};
  return c;
}

std::shared_ptr<const TableRules> RulesOfCommand(const Command& command) {
  if (command.rules.empty()) return ClassicRules();
  TableRules rules;
  RuleFileError error;
  // The reader checked the line; what it read is what it gives.
  if (!ReadTableRules(command.rules, "table", rules, error)) return ClassicRules();
  rules.key = rules.name;
  return std::make_shared<const TableRules>(std::move(rules));
}

void CarryOutRules(const Command& command) {
  CurrentTable().rules = RulesOfCommand(command);
  if (Listened()) TellCarriedOut([&command] { return command; });
}

void CarryOut(const Command& command) {
  switch (command.kind) {
    case Command::Click:
      CarryOutClick(command.x, command.y, command.second);
      break;
    case Command::Menu:
      CarryOutMenu(command.item);
      break;
    case Command::Roll:
      CarryOutRoll(command.face1, command.face2);
      break;
    case Command::Config:
      CarryOutConfig(command, false);
      break;
    case Command::Table:
      CarryOutRules(command);
      break;
    case Command::Winner:
      break;  // how the next winner dialogs are answered: the answerer's, given by whoever keeps it
    case Command::Checkpoint:
      break;  // the table and its session's totals: the session's to set (CommandTable::Checkpoint)
  }
}

void MenuChosen() {
  if (Event.eventDialog != 0) return;
  CarryOutMenu(Event.eventItem);
}
