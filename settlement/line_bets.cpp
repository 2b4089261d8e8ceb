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

bool NumbersWork() {
  return game.point > 0 || game.betsWorkOnComeOut == 1;
}

// A win through the winner dialog at even money; the slot keeps what the dialog leaves on it.
void WinEvenMoney(int32_t& slot, const char* name) {
  const int32_t stake = slot;
  ShowWinner(game.diceTotal, stake, stake, name);
  slot = game.rideAmount;
  BookDecision(name, slot, stake, stake);
}

// A bet lost on this roll.
void Lose(int32_t& slot, const char* name) {
  const int32_t stake = slot;
  slot = 0;
  BookDecision(name, slot, stake, -int64_t(stake));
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

// The Don't Come and Don't Pass boxes: the 2 is barred, 3 and 12 win, 7 and 11 lose, a number
// takes the bet behind it (joining any don't bet already standing there).
void SettleDontBox(int32_t& slot, const char* name, int area) {
  if (slot < 1) return;
  const int32_t total = game.diceTotal;
  const int i = PointIndex(total);
  if (total == 3 || total == 12) {
    WinEvenMoney(slot, name);
  } else if (total == 7 || total == 11) {
    Lose(slot, name);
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
  if (game.point == 0) {
    if (total == 7 || total == 11) {
      WinEvenMoney(game.passLineBet, "Pass Line");
      RedrawArea(kAreaPassLine);
    } else if (total == 2 || total == 3 || total == 12) {
      Lose(game.passLineBet, "Pass Line");
      RedrawArea(kAreaPassLine);
    }
  } else if (total == game.point) {
    WinEvenMoney(game.passLineBet, "Pass Line");
    if (game.passLineOddsBet != 0) {
      WinOdds(game.passLineOddsBet, false, total, "Passline Odds");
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
    BookDecision("Passline Odds", game.passLineOddsBet, stake, 0, true);
    RedrawArea(kAreaPassLineOdds);
  }
  RefreshOddsMenuItem(game.passLineBet, kMenuPassLineOdds);
}

void SettleComeNumbers() {
  const int i = PointIndex(game.diceTotal);
  if (!NumbersWork() || i < 0) return;
  const int32_t flat = ComeOn(i);
  if (flat >= 1) PayToCash(2 * int64_t(flat));
  ComeOn(i) = 0;
  if (flat >= 1) BookDecision("Come", ComeOn(i), flat, flat);
  if (ComeOddsOn(i) != 0) WinOdds(ComeOddsOn(i), false, game.diceTotal, "Come Odds");
  ComeOddsOn(i) = 0;
  EraseArea(pointNumbers[i].comeOddsArea);
  RefreshComeOddsMenuItems();
}

void SettleComeBet() {
  if (game.comeBet < 1) return;
  const int32_t total = game.diceTotal;
  const int i = PointIndex(total);
  if (total == 7 || total == 11) {
    WinEvenMoney(game.comeBet, "Come");
  } else if (total == 2 || total == 3 || total == 12) {
    Lose(game.comeBet, "Come");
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
  if (i >= 0) {
    if (DontOn(i) >= 1) {
      Lose(DontOn(i), "Don't Come");
      if (LayOddsOn(i) > 0) Lose(LayOddsOn(i), "Don't Odds");
      LayOddsOn(i) = 0;
      EraseArea(pointNumbers[i].dontComeArea);
    }
  } else if (total == 7) {
    for (int n = 0; n < kPointNumbers; ++n) {
      const int32_t flat = DontOn(n);
      if (flat < 1) {
        // Lay odds behind no bet cannot win; the sweep takes them.
        if (LayOddsOn(n) > 0) Lose(LayOddsOn(n), "Don't Odds");
        continue;
      }
      PayToCash(2 * int64_t(flat));
      if (LayOddsOn(n) >= 1) WinOdds(LayOddsOn(n), true, pointNumbers[n].number, "Don't Odds");
      // The seven sweep that follows on this roll wipes the table.
      DontOn(n) = 0;
      LayOddsOn(n) = 0;
      BookDecision("Don't Come", DontOn(n), flat, flat);
    }
    for (int n = 0; n < kPointNumbers; ++n) {
      DontOn(n) = 0;
      LayOddsOn(n) = 0;
    }
  }
  RefreshDontOddsMenuItems();
}

void SettleDontComeBet() {
  SettleDontBox(game.dontComeBet, "Don't Come", kAreaDontCome);
}

void SettleDontPassBet() {
  SettleDontBox(game.dontPassBet, "Don't Pass", kAreaDontPass);
}

int32_t OddsWinnings(int32_t number, int32_t odds) {
  int64_t win = 0;
  if (number == 4 || number == 10) win = 2 * int64_t(odds);
  if (number == 5 || number == 9) win = int64_t(odds) * 3 / 2;
  if (number == 6 || number == 8) win = int64_t(odds) * 6 / 5;
  return Saturate(win);
}

int32_t LayOddsWinnings(int32_t number, int32_t odds) {
  int64_t win = 0;
  if (number == 4 || number == 10) win = int64_t(odds) / 2;
  if (number == 5 || number == 9) win = int64_t(odds) * 2 / 3;
  if (number == 6 || number == 8) win = int64_t(odds) * 5 / 6;
  return Saturate(win);
}

void PayOdds(int32_t number, int32_t odds) {
  game.oddsWin = OddsWinnings(number, odds);
  PayToCash(int64_t(odds) + game.oddsWin);
}

void PayLayOdds(int32_t number, int32_t odds) {
  game.oddsWin = LayOddsWinnings(number, odds);
  PayToCash(int64_t(odds) + game.oddsWin);
}
