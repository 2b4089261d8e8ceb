// Place bets, the Field, Big Six and Big Eight, the one-roll bets of the centre and the hardways.
#include "display/display.h"
#include "model/bet_areas.h"
#include "model/game_state.h"
#include "model/money.h"
#include "model/point_numbers.h"
#include "settlement/settlement.h"

namespace {

// Whether a bet of the row works on this roll: as the bets on the numbers do, or on the come-out too
// when its row says so.
bool Works(const BetRules& row) {
  return row.worksOnComeOut || NumbersWork();
}

// A bet its row decides on this roll's total: won through the dialog at the total's pay, or lost; its area is
// redrawn either way. A total that decides nothing leaves it.
void Decide(int32_t& slot, const BetRules& row, int area) {
  const int32_t t = game.diceTotal;
  if (row.Wins(t)) {
    Win(slot, Payout(slot, row.pays[size_t(t)]), row.name);
  } else if (row.Loses(t)) {
    Lose(slot, row.name);
  } else {
    return;
  }
  RedrawArea(area);
}

}  // namespace

void SettlePlaceBets() {
  const int i = PointIndex(game.diceTotal);
  if (i < 0) return;
  const PointNumber& row = pointNumbers[i];
  int32_t& slot = game.*row.place;
  if (slot < 1) return;
  const BetRules& rules = RulesOf(RuleRow(kRowPlace4 + i));
  if (!Works(rules)) return;
  const int32_t stake = slot;
  const int32_t winnings = Payout(stake, rules.pays[size_t(game.diceTotal)]);
  ShowWinner(game.diceTotal, stake, winnings, rules.name);
  // What rides is cut to whole units; the odd dollars go to cash.
  game.rideUnits = game.rideAmount / rules.unit;
  game.rideRemainder = game.rideAmount - game.rideUnits * rules.unit;
  slot = game.rideUnits * rules.unit;
  PayToCash(game.rideRemainder);
  BookDecision(rules.name, slot, stake, winnings);
  RedrawArea(row.placeArea);
}

void SettleField() {
  if (game.fieldBet < 1) return;
  Decide(game.fieldBet, RulesOf(kRowField), kAreaField);
}

void SettleBigSixEight() {
  if (game.bigSixBet >= 1) Decide(game.bigSixBet, RulesOf(kRowBigSix), kAreaBigSix);
  if (game.bigEightBet >= 1) Decide(game.bigEightBet, RulesOf(kRowBigEight), kAreaBigEight);
}

void SettleOneRollBets() {
  // Bets are never below 0: nothing at all stands on the centre when these add up to 0.
  if ((int64_t(game.sevenBet) + game.threeBet + game.twoBet + game.elevenBet + game.twelveBet + game.hornBet +
       game.cAndEBet + game.anyCrapsBet) == 0)
    return;
  // Each is decided on this very roll, the centre's in the table's order.
  struct OneRoll {
    int32_t GameState::*slot;
    RuleRow row;
    int area;
  };
  static constexpr OneRoll kOneRoll[] = {
      {&GameState::sevenBet, kRowSeven, kAreaSeven},
      {&GameState::threeBet, kRowThree, kAreaThree},
      {&GameState::twoBet, kRowTwo, kAreaTwo},
      {&GameState::elevenBet, kRowEleven, kAreaEleven},
      {&GameState::twelveBet, kRowTwelve, kAreaTwelveToo},
      {&GameState::hornBet, kRowHorn, kAreaHorn},
      {&GameState::cAndEBet, kRowCAndE, kAreaCAndE},
      {&GameState::anyCrapsBet, kRowAnyCraps, kAreaAnyCraps},
  };
  const TableRules& rules = Rules();
  for (const OneRoll& b : kOneRoll) {
    int32_t& slot = game.*b.slot;
    if (slot != 0) Decide(slot, rules[b.row], b.area);
  }
}

void SettleHardways() {
  const int32_t t = game.diceTotal;
  if (t != 4 && t != 6 && t != 8 && t != 10) return;
  static constexpr int32_t GameState::*kSlots[4] = {&GameState::hardFourBet, &GameState::hardSixBet,
                                                    &GameState::hardEightBet, &GameState::hardTenBet};
  static constexpr int kAreas[4] = {kAreaHardFour, kAreaHardSix, kAreaHardEight, kAreaHardTen};
  const int i = t / 2 - 2;  // 4, 6, 8, 10: rows 0 to 3
  const BetRules& row = RulesOf(RuleRow(kRowHard4 + i));
  int32_t& slot = game.*kSlots[i];
  if (slot == 0 || !Works(row)) return;
  if (game.die1 == game.die2) {
    Win(slot, Payout(slot, row.pays[size_t(t)]), row.name);
  } else {
    Lose(slot, row.name);  // the easy way
  }
  RedrawArea(kAreas[i]);
}
