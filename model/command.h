// One input of the table as the executor carries it out: whatever sent it (the window, a script, a strategy).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct TableCheckpoint;

// One act at the table: a click of the window's player, a script line, a strategy's bet or roll.
struct Command {
  enum Kind : uint8_t { Config, Click, Menu, Roll, Winner, Table, Checkpoint } kind = Config;
  std::vector<std::pair<std::string, int64_t>> config;  // config: the keys and values in order
  int32_t x = 0, y = 0;                                 // click: the client point released at
  bool second = false;           // click: the second press of a double click (on the chip rack, a click of its own)
  int32_t item = 0;              // menu: the item chosen (the Action menu's Undo, Redo and Bet Again too)
  int32_t face1 = 0, face2 = 0;  // roll: the faces its last frame shows (1 to 6; 0: as the dice fall)
  std::string amount;            // menu: the bet dialog's text (empty: the field left empty)
  bool takeBack = false;
  // winner: the answers (buttons 101 parlay, 102 same, 103 takedown) of the next dialogs in turn; the
  // last one answers every dialog after them.
  std::vector<int32_t> choices;
  // table: the rules the table plays by from here, in full as a rule file gives them ("": the classic table)
  std::string rules;
  // checkpoint: the table and its session's totals as they stood (read and written by the session)
  std::shared_ptr<const TableCheckpoint> checkpoint;

  static Command MenuItem(int32_t chosen, std::string amountText = {}, bool takeBackChecked = false) {
    Command c;
    c.kind = Menu;
    c.item = chosen;
    c.amount = std::move(amountText);
    c.takeBack = takeBackChecked;
    return c;
  }
  static Command RollShowing(int32_t first, int32_t secondFace) {
    Command c;
    c.kind = Roll;
    c.face1 = first;
    c.face2 = secondFace;
    return c;
  }
  static Command ClickAt(int32_t atX, int32_t atY, bool secondPress = false) {
    Command c;
    c.kind = Click;
    c.x = atX;
    c.y = atY;
    c.second = secondPress;
    return c;
  }
  static Command WinnerAnswers(std::vector<int32_t> answers) {
    Command c;
    c.kind = Winner;
    c.choices = std::move(answers);
    return c;
  }
};
