// Line bets and their odds: pass line, the Come, Don't Come and Don't Pass boxes, bets on numbers.
#include "betting/betting.h"
#include "display/display.h"
#include "model/bet_areas.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/money.h"
#include "model/point_numbers.h"
#include "settlement/settlement.h"

namespace {

// The slots, areas and odds items of point number i (0..5) come from its row.
int32_t& ComeOn(int i) {
  return game.*pointNumbers[i].come;
}
int32_t& ComeOddsOn(int i) {
  return game.*pointNumbers[i].comeOdds;
}
int32_t& DontOn(int i) {
  return game.*pointNumbers[i].dontCome;
}
int32_t& LayOddsOn(int i) {
  return game.*pointNumbers[i].layOdds;
}

// A win through the winner dialog at the row's pay on this total.
void WinLine(int32_t& slot, const BetRules& row) {
  Win(slot, Payout(slot, row.pays[size_t(game.diceTotal)]), row.name);
}

// Odds (or lay odds) paid straight to cash with their stake: the slot is emptied.
void WinOdds(int32_t& slot, bool lay, int32_t number, const char* name) {
  const int32_t stake = slot;
  if (lay)
    PayLayOdds(number, stake);
  else
    PayOdds(number, stake);
  slot = 0;
  BookDecision(name, slot, stake, game.oddsWin);
}

// The Don't Come and Don't Pass boxes: the barred number is a push, the other craps win, 7 and 11 lose, a
// number takes the bet behind it (joining any don't bet already standing there).
void SettleDontBox(int32_t& slot, RuleRow rowOf, int area) {
  if (slot < 1) return;
  const BetRules& row = RulesOf(rowOf);
  const int32_t total = game.diceTotal;
  const int i = PointIndex(total);
  if (row.Wins(total)) {
    WinLine(slot, row);
  } else if (row.Loses(total)) {
    Lose(slot, row.name);
  } else if (i >= 0) {
    AddMoney(DontOn(i), slot);
    slot = 0;
    // The lay odds share the number's rectangle: redraw them too when they stand there.
    RedrawArea(LayOddsOn(i) != 0 ? pointNumbers[i].layOddsArea : pointNumbers[i].dontComeArea);
  }
  RedrawArea(area);
  RefreshDontOddsMenuItems();
}

}  // namespace

void SettlePassLine() {
  if (game.passLineBet < 1) return;
  const int32_t total = game.diceTotal;
  const BetRules& row = RulesOf(kRowPassLine);
  if (game.point == 0) {
    if (row.Wins(total)) {
      WinLine(game.passLineBet, row);
      RedrawArea(kAreaPassLine);
    } else if (row.Loses(total)) {
      Lose(game.passLineBet, row.name);
      RedrawArea(kAreaPassLine);
    }
  } else if (total == game.point) {
    WinLine(game.passLineBet, row);
    if (game.passLineOddsBet != 0) {
      WinOdds(game.passLineOddsBet, false, total, RulesOf(kRowPassLineOdds).name);
      game.passLineOddsBet = 0;
      RedrawArea(kAreaPassLineOdds);
    }
    RedrawArea(kAreaPassLine);
  }
  // Odds can outlive their point only when it was decided while all bets were off. Once the pass line
  // they stand behind is gone (lost on the come-out, or taken down from the winner dialog), they come
  // back to the player: odds behind no bet could never win.
  if (game.passLineBet == 0 && game.passLineOddsBet != 0) {
    const int32_t stake = game.passLineOddsBet;
    PayToCash(stake);
    game.passLineOddsBet = 0;
    BookDecision(RulesOf(kRowPassLineOdds).name, game.passLineOddsBet, stake, 0, true);
    RedrawArea(kAreaPassLineOdds);
  }
  RefreshOddsMenuItem(game.passLineBet, kMenuPassLineOdds);
}

void SettleComeNumbers() {
  const int i = PointIndex(game.diceTotal);
  if (!NumbersWork() || i < 0) return;
  const int32_t flat = ComeOn(i);
  ComeOn(i) = 0;
  if (flat >= 1) {
    const BetRules& come = RulesOf(kRowCome);
    const int32_t winnings = Payout(flat, come.pays[size_t(game.diceTotal)]);
    PayToCash(int64_t(flat) + winnings);
    BookDecision(come.name, ComeOn(i), flat, winnings);
  }
  if (ComeOddsOn(i) != 0) WinOdds(ComeOddsOn(i), false, game.diceTotal, RulesOf(kRowComeOdds).name);
  ComeOddsOn(i) = 0;
  EraseArea(pointNumbers[i].comeOddsArea);
  RefreshComeOddsMenuItems();
}

void SettleComeBet() {
  if (game.comeBet < 1) return;
  const int32_t total = game.diceTotal;
  const int i = PointIndex(total);
  const BetRules& row = RulesOf(kRowCome);
  if (row.Wins(total)) {
    WinLine(game.comeBet, row);
  } else if (row.Loses(total)) {
    Lose(game.comeBet, row.name);
  } else if (i >= 0) {
    // A come bet still standing on the number (bets off on the come-out) is joined, not replaced.
    AddMoney(ComeOn(i), game.comeBet);
    game.comeBet = 0;
    RedrawArea(ComeOddsOn(i) != 0 ? pointNumbers[i].comeOddsArea : pointNumbers[i].comeArea);
  }
  RedrawArea(kAreaCome);
  RefreshComeOddsMenuItems();
}

void SettleDontNumbers() {
  if (!NumbersWork()) return;
  const int32_t total = game.diceTotal;
  const int i = PointIndex(total);
  const char* dontCome = RulesOf(kRowDontCome).name;
  const char* dontOdds = RulesOf(kRowDontOdds).name;
  if (i >= 0) {
    if (DontOn(i) >= 1) {
      Lose(DontOn(i), dontCome);
      if (LayOddsOn(i) > 0) Lose(LayOddsOn(i), dontOdds);
      LayOddsOn(i) = 0;
      EraseArea(pointNumbers[i].dontComeArea);
    }
  } else if (total == 7) {
    for (int n = 0; n < kPointNumbers; ++n) {
      const int32_t flat = DontOn(n);
      if (flat < 1) {
        // Lay odds behind no bet cannot win; the sweep takes them.
        if (LayOddsOn(n) > 0) Lose(LayOddsOn(n), dontOdds);
        continue;
      }
      const int32_t winnings = Payout(flat, RulesOf(kRowDontCome).pays[7]);
      PayToCash(int64_t(flat) + winnings);
      if (LayOddsOn(n) >= 1) WinOdds(LayOddsOn(n), true, pointNumbers[n].number, dontOdds);
      // The seven sweep that follows on this roll wipes the table.
      DontOn(n) = 0;
      LayOddsOn(n) = 0;
      BookDecision(dontCome, DontOn(n), flat, winnings);
    }
    for (int n = 0; n < kPointNumbers; ++n) {
      DontOn(n) = 0;
      LayOddsOn(n) = 0;
    }
  }
  RefreshDontOddsMenuItems();
}

void SettleDontComeBet() {
  SettleDontBox(game.dontComeBet, kRowDontCome, kAreaDontCome);
}

void SettleDontPassBet() {
  SettleDontBox(game.dontPassBet, kRowDontPass, kAreaDontPass);
}

int32_t OddsWinnings(int32_t number, int32_t odds) {
  if (PointIndex(number) < 0) return 0;
  return Payout(odds, RulesOf(kRowComeOdds).pays[size_t(number)]);
}

int32_t LayOddsWinnings(int32_t number, int32_t odds) {
  if (PointIndex(number) < 0) return 0;
  return Payout(odds, RulesOf(kRowDontOdds).pays[size_t(number)]);
}

void PayOdds(int32_t number, int32_t odds) {
  game.oddsWin = OddsWinnings(number, odds);
  PayToCash(int64_t(odds) + game.oddsWin);
}

void PayLayOdds(int32_t number, int32_t odds) {
  game.oddsWin = LayOddsWinnings(number, odds);
  PayToCash(int64_t(odds) + game.oddsWin);
}
