// A table commands are carried out on: its defaults, the answers of its winner dialogs, the command handed to it.
#include "runner/commands.h"

#include "model/table.h"
#include "shell/shell.h"

void WinnerAnswers::Set(const std::vector<int32_t>& choices) {
  // An empty list leaves the earlier answers in force; the lines below need at least one element.
  if (choices.empty()) return;
  // The last choice is kept out of the queue: {101, 103} queues 101 and leaves 103 standing, so
  // Next() gives 101, then 103 from there on.
  next_.assign(choices.begin(), choices.end() - 1);
  at_ = 0;
  standing_ = choices.back();
}

int32_t WinnerAnswers::Next() {
  // Once the queue is used up, at_ stays at its end until Set() rewinds it.
  return at_ < next_.size() ? next_[at_++] : standing_;
}

void CommandTable::Config(const Command& command) {
  CarryOutConfig(command, false);
}

void CommandTable::SetRules(const Command& command) {
  CarryOutRules(command);
}

void ExecuteCommand(const Command& c, CommandTable& table) {
  switch (c.kind) {
    case Command::Config:
      table.Config(c);
      break;
    case Command::Click:
      table.Click(c.x, c.y);
      break;
    case Command::Menu:
      table.Menu(c.item, c.amount, c.takeBack);
      break;
    case Command::Roll:
      table.Roll(c.face1, c.face2);
      break;
    case Command::Winner:
      table.Winner(c.choices);
      break;
    case Command::Table:
      table.SetRules(c);
      break;
    case Command::Checkpoint:
      // The command must carry a checkpoint here, as it is dereferenced unchecked.
      table.Checkpoint(*c.checkpoint);
      break;
  }
}
