// Place bets, the Field, Big Six and Big Eight, the one-roll bets of the centre and the hardways.
#include "display/display.h"
#include "model/bet_areas.h"
#include "model/game_state.h"
#include "model/money.h"
#include "model/point_numbers.h"
#include "settlement/settlement.h"

namespace {

bool NumbersWork() {
  return game.point > 0 || game.betsWorkOnComeOut == 1;
}

// bet × numerator ÷ denominator, cut toward zero, in 64 bits and saturated.
int32_t Payout(int32_t bet, int64_t numerator, int64_t denominator) {
  return Saturate(int64_t(bet) * numerator / denominator);
}

// A win through the winner dialog; the slot keeps what the dialog leaves on it.
void Win(int32_t& slot, int32_t winnings, const char* name) {
  const int32_t stake = slot;
  ShowWinner(game.diceTotal, stake, winnings, name);
  slot = game.rideAmount;
  BookDecision(name, slot, stake, winnings);
}

// A bet lost on this roll.
void Lose(int32_t& slot, const char* name) {
  const int32_t stake = slot;
  slot = 0;
  BookDecision(name, slot, stake, -int64_t(stake));
}

// The place bets' payouts and the unit a riding bet is cut to, in the order of the point numbers.
struct PlacePay {
  int32_t numerator, denominator, unit;
};
constexpr PlacePay kPlacePays[kPointNumbers] = {{9, 5, 5}, {7, 5, 5}, {7, 6, 6}, {7, 6, 6}, {7, 5, 5}, {9, 5, 5}};

struct HardRow {
  int32_t number;
  int32_t GameState::*slot;
  int32_t multiple;
  const char* name;
  int area;
};
constexpr HardRow kHardRows[4] = {
    {4, &GameState::hardFourBet, 7, "Hard Four", kAreaHardFour},
    {6, &GameState::hardSixBet, 9, "Hard Six", kAreaHardSix},
    {8, &GameState::hardEightBet, 9, "Hard Eight", kAreaHardEight},
    {10, &GameState::hardTenBet, 7, "Hard Ten", kAreaHardTen},
};

bool IsCraps(int32_t total) {
  return total == 2 || total == 3 || total == 12;
}

// One one-roll bet: it wins through the dialog or loses on this very roll; its area is redrawn either way.
// A win pays bet × numerator ÷ denominator.
void DecideOneRoll(int32_t& slot, bool wins, int64_t numerator, int64_t denominator, const char* name, int area) {
  if (slot == 0) return;
  if (wins) {
    Win(slot, Payout(slot, numerator, denominator), name);
  } else {
    Lose(slot, name);
  }
  RedrawArea(area);
}

}  // namespace

void SettlePlaceBets() {
  if (!NumbersWork()) return;
  const int i = PointIndex(game.diceTotal);
  if (i < 0) return;
  const PointNumber& row = pointNumbers[i];
  const PlacePay& pay = kPlacePays[i];
  int32_t& slot = game.*row.place;
  if (slot < 1) return;
  const int32_t stake = slot;
  const int32_t winnings = Payout(stake, pay.numerator, pay.denominator);
  ShowWinner(game.diceTotal, stake, winnings, row.name);
  // What rides is cut to whole units; the odd dollars go to cash.
  game.rideUnits = game.rideAmount / pay.unit;
  game.rideRemainder = game.rideAmount - game.rideUnits * pay.unit;
  slot = game.rideUnits * pay.unit;
  PayToCash(game.rideRemainder);
  BookDecision(row.name, slot, stake, winnings);
  RedrawArea(row.placeArea);
}

void SettleField() {
  if (game.fieldBet < 1) return;
  const int32_t total = game.diceTotal;
  if (total >= 5 && total <= 8) {
    Lose(game.fieldBet, "Field");
  } else {
    const int64_t multiple = total == 2 ? 2 : total == 12 ? 3 : 1;
    Win(game.fieldBet, Payout(game.fieldBet, multiple, 1), "Field");
  }
  RedrawArea(kAreaField);
}

void SettleBigSixEight() {
  if (game.bigSixBet >= 1 && game.diceTotal == 6) {
    Win(game.bigSixBet, game.bigSixBet, "Big Six");
    RedrawArea(kAreaBigSix);
  }
  if (game.bigEightBet >= 1 && game.diceTotal == 8) {
    Win(game.bigEightBet, game.bigEightBet, "Big Eight");
    RedrawArea(kAreaBigEight);
  }
}

void SettleOneRollBets() {
  // Bets are never below 0: nothing at all stands on the centre when these add up to 0.
  if ((int64_t(game.sevenBet) + game.threeBet + game.twoBet + game.elevenBet + game.twelveBet + game.hornBet +
       game.cAndEBet + game.anyCrapsBet) == 0)
    return;
  const int32_t t = game.diceTotal;
  DecideOneRoll(game.sevenBet, t == 7, 4, 1, "Seven", kAreaSeven);
  DecideOneRoll(game.threeBet, t == 3, 15, 1, "Three", kAreaThree);
  DecideOneRoll(game.twoBet, t == 2, 30, 1, "Aces", kAreaTwo);
  DecideOneRoll(game.elevenBet, t == 11, 15, 1, "Eleven", kAreaEleven);
  DecideOneRoll(game.twelveBet, t == 12, 30, 1, "Twelve", kAreaTwelveToo);
  // The Horn is a quarter of the bet on each of 2, 3, 11 and 12.
  const bool hornHigh = t == 2 || t == 12;
  DecideOneRoll(game.hornBet, hornHigh || t == 3 || t == 11, hornHigh ? 30 : 15, 4, "Horn", kAreaHorn);
  // C and E: craps at 3 to 1, the eleven at 7.5 to 1.
  DecideOneRoll(game.cAndEBet, IsCraps(t) || t == 11, t == 11 ? 15 : 3, t == 11 ? 2 : 1, "C and E", kAreaCAndE);
  DecideOneRoll(game.anyCrapsBet, IsCraps(t), 7, 1, "Any Craps", kAreaAnyCraps);
}

void SettleHardways() {
  if (!NumbersWork()) return;
  for (const HardRow& row : kHardRows) {
    int32_t& slot = game.*row.slot;
    if (slot == 0 || row.number != game.diceTotal) continue;
    if (game.die1 == game.die2) {
      Win(slot, Payout(slot, row.multiple, 1), row.name);
    } else {
      Lose(slot, row.name);  // the easy way
    }
    RedrawArea(row.area);
  }
}
