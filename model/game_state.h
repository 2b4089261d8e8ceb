// The one record of the game: settings, money, every bet slot, dice, point, statistics, display state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

// A chip stack as the table shows it: the amount drawn at an anchor (display keeps the list).
struct ShownStack {
  int32_t amount = 0;
  int x = 0, y = 0;
};

struct GameState {
  // settings (the five saved in the settings file, and the loudness of the sound beside them)
  int32_t startingCash = 0;
  int32_t minimumBet = 0;
  uint8_t oddsMultiple = 0;
  uint8_t soundOn = 0;
  uint8_t soundVolume = 100;  // 0 to 100 %: 100 is the click's full loudness, 0 sends nothing to the device
  uint8_t betsWorkOnComeOut = 0;

  // play
  int32_t cash = 0;
  int32_t rackAmount = 0;
  int32_t betAmount = 0;
  int32_t areaNumber = 0;
  int32_t menuBetArea = 0;
  uint8_t takeBackFlag = 0;
  uint8_t betRefused = 0;
  int8_t point = 0;
  uint8_t die1 = 0;
  uint8_t die2 = 0;
  int32_t diceTotal = 0;
  uint8_t allBetsOff = 0;
  int32_t rideAmount = 0;
  int32_t tableTotal = 0;

  // the 50 bet slots, in the order of the record's listing
  int32_t passLineBet = 0;
  int32_t fieldBet = 0;
  int32_t dontPassBet = 0;
  int32_t dontComeBet = 0;
  int32_t comeBet = 0;
  int32_t placeBet4 = 0, placeBet5 = 0, placeBet6 = 0, placeBet8 = 0, placeBet9 = 0, placeBet10 = 0;
  int32_t sevenBet = 0;
  int32_t elevenBet = 0;
  int32_t twelveBet = 0;
  int32_t threeBet = 0;
  int32_t twoBet = 0;
  int32_t hornBet = 0;
  int32_t anyCrapsBet = 0;
  int32_t hardFourBet = 0, hardSixBet = 0, hardEightBet = 0, hardTenBet = 0;
  int32_t bigEightBet = 0;
  int32_t bigSixBet = 0;
  int32_t cAndEBet = 0;
  int32_t dontComeBet4 = 0, dontComeBet5 = 0, dontComeBet6 = 0, dontComeBet8 = 0, dontComeBet9 = 0, dontComeBet10 = 0;
  int32_t passLineOddsBet = 0;
  int32_t comeBet4 = 0, comeBet5 = 0, comeBet6 = 0, comeBet8 = 0, comeBet9 = 0, comeBet10 = 0;
  int32_t dontComeOdds4 = 0, dontComeOdds5 = 0, dontComeOdds6 = 0, dontComeOdds8 = 0, dontComeOdds9 = 0,
          dontComeOdds10 = 0;
  int32_t comeOdds4 = 0, comeOdds5 = 0, comeOdds6 = 0, comeOdds8 = 0, comeOdds9 = 0, comeOdds10 = 0;

  // statistics
  int32_t pointsMade = 0;
  int32_t pointsLost = 0;
  int32_t rollCounts[11] = {};

  // display state
  Picture tableBitmap = 0;
  Picture tableDC = 0;  // the clean copy of the table as the screen first showed it
  Picture logoBitmap = 0;
  Picture chip1Bitmap = 0, chip5Bitmap = 0, chip25Bitmap = 0, chip100Bitmap = 0;
  Picture chipMaskBitmap = 0;
  Picture dieBitmap[6] = {};
  Picture puckOnBitmap = 0, puckOffBitmap = 0, puckMaskBitmap = 0;
  int32_t puckX = 0;
  Colour railColour = 0;
  uint16_t railRed = 0, railGreen = 0, railBlue = 0;
  Picture savedScreenBitmap = 0;
  uint8_t dialogShowing = 0;
  uint8_t skipRepaint = 0;
  std::vector<ShownStack> shownStacks;  // every stack standing on the table, in drawing order

  // bet area lookup: the row read last
  uint8_t areaRowCount = 0;
  std::string areaName;
  int32_t rowAreaNumber = 0;
  int32_t areaLeft = 0, areaRight = 0, areaTop = 0, areaBottom = 0;

  // menu state
  std::vector<std::string> menuText;

  // working values of single operations
  int32_t clickX = 0, clickY = 0;
  int32_t placeUnits = 0;
  std::string messageText;
  std::string betDialogText;  // what the bet dialog shows when it opens: empty, or the amount it was refused with
  int32_t oddsWin = 0;
  int32_t rideUnits = 0, rideRemainder = 0;
};

// `game`, the current table's record, and the table that holds it.
#include "model/table.h"  // IWYU pragma: export

// One bet slot by name, in the order above (for the simulator, tests and ClearAllBetSlots).
struct BetSlot {
  const char* name;
  int32_t GameState::*slot;
};
extern const BetSlot betSlots[50];
// The index in betSlots of a slot; -1 for none.
int SlotNumber(int32_t GameState::*slot);

void ClearAllBetSlots();
int32_t SumTableBets();
