// A table commands are carried out on, how its winner dialogs are answered, and the command handed to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/command.h"

// How winner dialogs are answered after a "winner" command: the next ones take its answers in turn, and
// the last answer holds after them (same until a command says otherwise).
class WinnerAnswers {
 public:
  void Set(const std::vector<int32_t>& choices);
  int32_t Next();

 private:
  std::vector<int32_t> next_;
  size_t at_ = 0;
  int32_t standing_ = 102;  // kWinnerSameBet
};

// A table a command can be carried out on: the headless game of replay, Statistics, the journal's resume and
// the simulator, the window while a script plays, a strategy's run. Each keeps how its dialogs are answered
// and hands the act to the executor (CarryOut and its kinds), which enters the rules.
class CommandTable {
 public:
  virtual ~CommandTable() = default;
  // The settings of a config command (by default as a table that never sounds: "sound" is ignored).
  virtual void Config(const Command& command);
  // The rules of a table command, played from the next roll on (by default on the current table).
  virtual void SetRules(const Command& command);
  virtual void Click(int32_t x, int32_t y) = 0;
  // The menu item chosen (a greyed one cannot be: nothing happens); its bet dialog answered with the
  // amount typed and "Take Back Bet" checked when asked, then OK.
  virtual void Menu(int32_t item, const std::string& amount, bool takeBack) = 0;
  // A roll whose last frame shows the faces (1 to 6): see RollDrawsShowing.
  virtual void Roll(int32_t face1, int32_t face2) = 0;
  // How the winner dialogs from here are answered.
  virtual void Winner(const std::vector<int32_t>& choices) = 0;
  // The table (and its session, if it keeps one) set as the checkpoint says; by default the current table, by
  // the session, which reads and writes checkpoints (session/checkpoint.h).
  virtual void Checkpoint(const TableCheckpoint& checkpoint);
};

// A command carried out on the table: its answers given to the table, the act to the executor.
void ExecuteCommand(const Command& command, CommandTable& table);
