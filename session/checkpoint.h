// The checkpoint line: the whole table and its session's totals on one script line, so that a long evening
// is taken up again from its last checkpoint instead of from its first roll.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What a checkpoint sets, between two rolls: the play of the record (its settings and rules come from the
// config and table lines before it), what Bet Again offers, and the session's totals of the game so far.
struct TableCheckpoint {
  // the table
  int32_t cash = 0, rackAmount = 0;
  int32_t point = 0;           // 0 or a point number
  int32_t puckX = 0;           // where the puck stands
  int32_t die1 = 1, die2 = 6;  // faces shown, 1 to 6
  int32_t diceTotal = 0;       // 0 before the first roll, else die1 + die2
  int32_t allBetsOff = 0;      // 0 or 1
  int32_t rideAmount = 0;      // 0 or more
  int32_t pointsMade = 0, pointsLost = 0;
  std::array<int32_t, 11> rollCounts{};
  std::vector<std::pair<int, int32_t>> bets;   // (betSlots index, amount > 0), in the slots' order
  std::vector<std::pair<int, int32_t>> again;  // what Bet Again puts back (empty: it offers nothing)
  uint32_t random = 1;                         // where the dice's generator stands

  // the session's totals of the game (its newest rolls come back with the lines after the checkpoint)
  int64_t rolls = 0, startingBankroll = 0, won = 0, lost = 0;
  int64_t naturals = 0, craps = 0, pointsSet = 0, made = 0, sevenOuts = 0;
  struct Kind {
    std::string name;
    int64_t decisions = 0, won = 0, lost = 0;
    bool operator==(const Kind&) const = default;
  };
  std::vector<Kind> kinds;  // in the order first decided
  std::vector<int64_t> chart;
  int64_t chartStride = 1;
  std::array<int32_t, 6> dontBefore{}, dontPassOn{};
  std::array<int64_t, 6> faces1{}, faces2{};  // how often each die showed each face
  std::array<int64_t, 11> totals{};           // how often each total came, 2 to 12
  int64_t handRolls = 0, longestHand = 0;     // the shooter's rolls so far, and the most of one shooter
  int64_t played = 0;                         // seconds played in the game, by its time stamps

  bool operator==(const TableCheckpoint&) const = default;
};

// The checkpoint of the current table and its session as they stand.
TableCheckpoint TakeCheckpoint();
// Sets the current table (and its session, when it has one) as the checkpoint says.
void PutCheckpoint(const TableCheckpoint& checkpoint);

// "checkpoint cash=... ...": every key, in one order, numbers in decimal.
std::string CheckpointLine(const TableCheckpoint& checkpoint);
// The words after "checkpoint"; false, with what is wrong, when a key is missing, unknown, given twice or
// out of its range.
bool ReadCheckpoint(const std::vector<std::string>& words, TableCheckpoint& checkpoint, std::string& error);
