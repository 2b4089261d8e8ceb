// The roll: fifteen tumbling frames, the settlers in their fixed order, the point and the seven sweep.
#include "betting/betting.h"
#include "display/display.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/money.h"
#include "model/point_numbers.h"
#include "model/table_events.h"
#include "settlement/settlement.h"

namespace {

constexpr int kFrames = 15;
// A click per frame with sound on; with sound off the same tick paces the frame without a sound
// (a tone below 20 Hz is silent but still lasts its ticks).
constexpr int kClickFrequency = 20;
constexpr int kSilentFrequency = 19;

// The sweep takes a bet standing on the table: lost.
void Sweep(int32_t& slot, const char* name) {
  const int32_t stake = slot;
  slot = 0;
  if (stake > 0) BookDecision(name, slot, stake, -int64_t(stake));
}

bool IsPointNumber(int32_t total) {
  return total == 4 || total == 5 || total == 6 || total == 8 || total == 9 || total == 10;
}

}  // namespace

void RollDice() {
  if (!CurrentTable().Seen()) {
    // Nobody watches the dice tumble: the frames before the last are thrown unread, and the last one
    // lands, die 1 first as below.
    SkipRandom(6, 2 * kFrames - 2);
    int32_t faces[2];
    RandomBelowMany(6, faces, 2);
    game.die1 = uint8_t(faces[0]);
    game.die2 = uint8_t(faces[1]);
  } else {
    // At a volume of 0 the clicks are silent ones: nothing reaches the sound device.
    const bool audible = game.soundOn == 1 && game.soundVolume > 0;
    if (audible) SetToneVolume(game.soundVolume);
    for (int frame = 1; frame <= kFrames; ++frame) {
      game.die1 = uint8_t(RandomBelow(6));
      game.die2 = uint8_t(RandomBelow(6));
      DrawDice(game.die1, game.die2);
      Tone(audible ? kClickFrequency : kSilentFrequency, 0);
    }
  }
  game.diceTotal = game.die1 + game.die2 + 2;
  AddMoney(game.rollCounts[game.diceTotal - 2], 1);
  SettleRoll();
}

void SettleRoll() {
  TellTableEvent(TableEvent::DiceLanded, game.die1 + 1, game.die2 + 1);
  if (game.point > 0 && game.diceTotal == 7) AddMoney(game.pointsLost, 1);
  if (game.point > 0 && game.diceTotal == game.point) AddMoney(game.pointsMade, 1);

  if (game.allBetsOff != 1) {
    SettlePassLine();
    SettleField();
    SettlePlaceBets();
    SettleComeNumbers();
    SettleComeBet();
    SettleDontNumbers();
    SettleDontComeBet();
    SettleDontPassBet();
    SettleBigSixEight();
    SettleOneRollBets();
    SettleHardways();
    SweepSeven();
  }

  UpdatePoint();
  DrawStatusLine();

  RefreshOddsMenuItems();
  Table& table = CurrentTable();
  for (const auto& l : table.listeners.rollSettled) l.call();
  if (table.cashNotPaid > 0) {
    TellBetNote("Cash is at the table's limit of $2147483647: " + Dollars(table.cashNotPaid) + " could not be paid");
    table.cashNotPaid = 0;
  }
}

void UpdatePoint() {
  if (game.point == 0 && IsPointNumber(game.diceTotal)) {
    ErasePuckRow();
    game.point = int8_t(game.diceTotal);
    ModifyMenu(kMenuDontPass, "&Don't Come", false);
    DrawPuck(game.point);
  } else if (game.point > 0 && (game.diceTotal == 7 || game.diceTotal == game.point)) {
    game.point = 0;
    ModifyMenu(kMenuDontPass, "&Don't Pass", false);
    DrawPuck(0);
  }
}

void SweepSeven() {
  if (game.diceTotal != 7) return;
  const bool sevenOut = game.point > 0;
  if (!sevenOut && game.betsWorkOnComeOut != 1) return;

  const TableRules& rules = Rules();
  Sweep(game.passLineOddsBet, rules[kRowPassLineOdds].name);
  for (int i = 0; i < kPointNumbers; ++i) Sweep(game.*pointNumbers[i].place, rules[RuleRow(kRowPlace4 + i)].name);
  for (const PointNumber& n : pointNumbers) {
    Sweep(game.*n.come, rules[kRowCome].name);
    Sweep(game.*n.comeOdds, rules[kRowComeOdds].name);
  }
  Sweep(game.hardFourBet, rules[kRowHard4].name);
  Sweep(game.hardSixBet, rules[kRowHard6].name);
  Sweep(game.hardEightBet, rules[kRowHard8].name);
  Sweep(game.hardTenBet, rules[kRowHard10].name);
  Sweep(game.bigSixBet, rules[kRowBigSix].name);
  Sweep(game.bigEightBet, rules[kRowBigEight].name);
  // On a come-out seven the pass line has just won and keeps what its winner dialog left on it.
  if (sevenOut) Sweep(game.passLineBet, rules[kRowPassLine].name);

  game.point = 0;
  ModifyMenu(kMenuDontPass, "&Don't Pass", false);
  RedrawAfterSevenOut();
  DrawStatusLine();
}
