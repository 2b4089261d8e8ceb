// The table's placement rules: what an offer adds to each area's bet, and what a take-back returns.
#include <algorithm>
#include <cstdint>
#include <string>

#include "betting/betting.h"
#include "display/display.h"
#include "model/bet_areas.h"
#include "model/bets.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/money.h"

namespace {

// The bet slot of an area, its rule, and for an odds area the flat bet the odds stand behind.
struct AreaBet {
  BetRule rule = BetRule::None;
  int32_t* slot = nullptr;
  int32_t* flat = nullptr;
  int32_t unitPrice = 0;  // Place and Horn
};

AreaBet StakeOf(int32_t area) {
  const Bet* bet = BetOfArea(area);
  if (bet == nullptr || bet->rule == BetRule::None) return {};
  GameState& g = game;
  const bool inUnits = bet->rule == BetRule::Place || bet->rule == BetRule::Horn;
  return {bet->rule, &(g.*bet->slot), bet->flat != nullptr ? &(g.*bet->flat) : nullptr,
          inUnits ? RulesOf(RowOfArea(area)).unit : 0};
}

// Moves a cost from cash onto a slot. The slot saturates, and cash pays only what the slot gained.
void Stake(int32_t& slot, int64_t cost) {
  const int32_t before = slot;
  AddMoney(slot, cost);
  AddMoney(game.cash, -(int64_t(slot) - before));
}

// Hands a slot back to cash and empties it.
void Return(int32_t& slot) {
  AddMoney(game.cash, slot);
  slot = 0;
}

// The point number the odds of the area being bet stand on: the point for the pass line's.
int32_t OddsNumber() {
  const Bet* bet = BetOfArea(game.areaNumber);
  return game.areaNumber == kAreaPassLineOdds ? game.point : bet != nullptr ? bet->number : 0;
}

// "double odds"; the limit's words in the notes.
std::string OddsWords() {
  if (Rules().OwnOdds()) {
    const Bet* bet = BetOfArea(game.areaNumber);
    const bool lay = bet != nullptr && OnDontSide(*bet);
    return std::to_string(Rules().OddsLimit(OddsNumber(), lay, 1, game.oddsMultiple)) + "x " +
           (lay ? "lay odds" : "odds") + " on the " + std::to_string(OddsNumber());
  }
  switch (game.oddsMultiple) {
    case 1:
      return "single odds";
    case 2:
      return "double odds";
    case 3:
      return "triple odds";
    default:
      return std::to_string(game.oddsMultiple) + " times odds";
  }
}

// The name a note gives an area: the pass line's odds are the table's "Odds".
std::string NoteName() {
  return game.areaNumber == kAreaPassLineOdds ? std::string("Odds") : game.areaName;
}

// "Six: $10 cut to $6 (units of $6)": an offer that became another amount, and why.
void TellChanged(int64_t offer, int64_t placed, const std::string& why) {
  if (offer == placed) return;
  TellBetNote(NoteName() + ": " + Dollars(offer) + (placed < offer ? " cut to " : " raised to ") + Dollars(placed) +
              " (" + why + ")");
}

void TakeBack(const AreaBet& bet) {
  const int32_t area = game.areaNumber;
  const bool nothing = *bet.slot == 0 && (bet.flat == nullptr || area == kAreaPassLineOdds || *bet.flat == 0);
  if (nothing && !(area == kAreaPassLine && game.point > 0))
    TellBetNote(NoteName() + ": no bet to take back (the rack is empty)");
  if (bet.rule == BetRule::Odds) {
    // The odds of a come or don't-come number come down together with the bet standing there.
    Return(*bet.slot);
    if (area != kAreaPassLineOdds) Return(*bet.flat);
    RestoreAreaRect();
    return;
  }
  if (area == kAreaPassLine && game.point > 0) {
    // A pass line bet is a contract once the point is established.
    ShowTableMessage(CannotRemoveBet);
  } else {
    Return(*bet.slot);
    RestoreAreaRect();
    // Big Six and Big Eight share one square: put back the other stack that the erase wiped.
    if (area == kAreaBigEight && game.bigSixBet >= 1) RedrawArea(kAreaBigSix);
    if (area == kAreaBigSix && game.bigEightBet >= 1) RedrawArea(kAreaBigEight);
    // Odds left behind a pass line (a point decided while all bets were off) come down with it:
    // odds behind no bet could never win and would be swept away at the next seven-out.
    if (area == kAreaPassLine && game.passLineOddsBet != 0) {
      Return(game.passLineOddsBet);
      RedrawArea(kAreaPassLineOdds);
    }
  }
  if (area == kAreaPassLine) RefreshOddsMenuItem(game.passLineBet, kMenuPassLineOdds);
}

// Whole units of the offer, at least one.
int64_t Units(int32_t offer, int32_t unitPrice) {
  const int32_t units = offer / unitPrice;
  return units < 1 ? 1 : units;
}

void AddOdds(const AreaBet& bet) {
  const int64_t odds = *bet.slot;
  const Bet* row = BetOfArea(game.areaNumber);
  const int64_t limit =
      Rules().OddsLimit(OddsNumber(), row != nullptr && OnDontSide(*row), *bet.flat, game.oddsMultiple);
  // At the limit, or no flat bet to stand behind: nothing is taken.
  if (*bet.flat <= 0) {
    TellBetNote(NoteName() + ": no bet for odds to stand behind");
    return;
  }
  if (odds >= limit) {
    TellBetNote(NoteName() + ": full at " + Dollars(odds) + " (" + OddsWords() + ")");
    return;
  }
  if (odds + game.betAmount <= limit) {
    Stake(*bet.slot, game.betAmount);
  } else {
    // Filled up to the limit; only the difference is paid.
    const int32_t filled = Saturate(limit);
    AddMoney(game.cash, odds - filled);
    *bet.slot = filled;
  }
}

// A bet the table's maximum refuses: told, and nothing taken. Odds stand outside the maximum.
bool RefuseAboveMaximum(const AreaBet& bet, int64_t cost, int32_t maximum) {
  TellBetNote(NoteName() + ": " + Dollars(int64_t(*bet.slot) + cost) + " is above the table's " + Dollars(maximum) +
              " maximum");
  game.betRefused = 1;
  return true;
}
inline bool AboveMaximum(const AreaBet& bet, int64_t cost) {
  const int32_t maximum = Rules().maximumBet;
  return maximum != 0 && int64_t(*bet.slot) + cost > maximum && RefuseAboveMaximum(bet, cost, maximum);
}

void Place(const AreaBet& bet) {
  switch (bet.rule) {
    case BetRule::Plain:
      if (AboveMaximum(bet, game.betAmount)) return;
      Stake(*bet.slot, game.betAmount);
      if (game.areaNumber == kAreaPassLine) RefreshOddsMenuItem(game.passLineBet, kMenuPassLineOdds);
      break;
    case BetRule::Place: {
      game.placeUnits = int32_t(Units(game.betAmount, bet.unitPrice));
      const int64_t cost = int64_t(game.placeUnits) * bet.unitPrice;
      if (AboveMaximum(bet, cost)) return;
      TellChanged(game.betAmount, cost, "units of " + Dollars(bet.unitPrice));
      Stake(*bet.slot, cost);
      break;
    }
    case BetRule::Horn: {
      game.placeUnits = int32_t(Units(game.betAmount, bet.unitPrice));
      const int64_t cost = int64_t(bet.unitPrice) * game.placeUnits;
      if (cost < TableMinimum()) {
        TellBetNote("Horn: " + Dollars(game.betAmount) + " makes " + Dollars(cost) + " in units of " +
                    Dollars(bet.unitPrice) + ", below the " + Dollars(TableMinimum()) + " minimum");
        ShowTableMessage(IncreaseBet);
        game.betRefused = 1;  // the menu bet asks again, as after a bet below the minimum
        return;
      }
      if (AboveMaximum(bet, cost)) return;
      TellChanged(game.betAmount, cost, "units of " + Dollars(bet.unitPrice));
      Stake(*bet.slot, cost);
      break;
    }
    case BetRule::Odds:
      AddOdds(bet);
      break;
    case BetRule::None:
      break;
  }
}

}  // namespace

int64_t OfferTakes() {
  const AreaBet bet = StakeOf(game.areaNumber);
  const int64_t offer = game.betAmount;
  switch (bet.rule) {
    case BetRule::Plain:
      return std::min<int64_t>(offer, int64_t(INT32_MAX) - *bet.slot);  // the slot saturates
    case BetRule::Place:
    case BetRule::Horn:
      return Units(game.betAmount, bet.unitPrice) * bet.unitPrice;
    case BetRule::Odds: {
      // The table's limit, as AddOdds takes it.
      const Bet* row = BetOfArea(game.areaNumber);
      const int64_t odds = *bet.slot;
      const int64_t limit = Rules().OddsLimit(OddsNumber(), OnDontSide(*row), *bet.flat, game.oddsMultiple);
      if (*bet.flat <= 0 || odds >= limit) return 0;
      int64_t placed = std::min(odds + offer, std::min<int64_t>(limit, INT32_MAX));
      if (placed == 4 && (row->area == kAreaPassLineOdds || row->number == 6 || row->number == 8)) placed = 5;
      return placed - odds;
    }
    case BetRule::None:
      break;
  }
  return 0;
}

bool CashCoversOffer() {
  const int64_t takes = OfferTakes();
  if (takes <= game.cash) return true;
  TellBetNote(NoteName() + ": " + Dollars(game.betAmount) + " takes " + Dollars(takes) +
              " at this table, more than the " + Dollars(game.cash) + " in cash");
  ShowTableMessage(OutOfCash);
  return false;
}

void PlaceBet() {
  const AreaBet bet = StakeOf(game.areaNumber);
  if (bet.rule == BetRule::None) return;
  if (game.takeBackFlag == 1) {
    TakeBack(bet);
  } else {
    const int32_t before = bet.slot != nullptr ? *bet.slot : 0;
    Place(bet);
    if (bet.rule == BetRule::Odds) {
      // What the odds took of the offer: cut at the limit, and odds of $4 made $5.
      const int32_t placedHere = *bet.slot;
      RaiseOddsOfFour();
      const bool cut = int64_t(placedHere) - before < game.betAmount;
      // Told only when the odds placed are not the offer: cut at the limit, or raised from $4.
      const int64_t placed = int64_t(*bet.slot) - before;
      if (*bet.slot == before || placed == game.betAmount) return;
      std::string why = OddsWords();
      if (cut && before > 0) why += ", " + Dollars(placedHere) + " in all";
      if (*bet.slot != placedHere) why = cut ? why + "; odds of $4 are made $5" : "odds of $4 are made $5";
      TellChanged(game.betAmount, placed, why);
      return;
    }
  }
  if (bet.rule == BetRule::Odds) RaiseOddsOfFour();
}

void RaiseOddsOfFour() {
  // Odds of exactly 4 on the pass line and on the six and eight boxes go up to 5, at the player's cost,
  // whatever the point and the odds limit.
  const Bet* bet = BetOfArea(game.areaNumber);
  if (bet == nullptr || bet->rule != BetRule::Odds) return;
  if (bet->area != kAreaPassLineOdds && bet->number != 6 && bet->number != 8) return;
  int32_t& odds = game.*bet->slot;
  if (odds == 4) {
    odds = 5;
    AddMoney(game.cash, -1);
  }
}
