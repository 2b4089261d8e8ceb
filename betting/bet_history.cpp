// Undo, Redo and Bet Again: the bets as they stood before and after each step since the last roll.
#include <algorithm>

#include "betting/betting.h"
#include "display/display.h"
#include "model/bet_areas.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/point_numbers.h"

namespace {

// The history belongs to the current table, so the lookup is made afresh on each call rather than
// held across a change of table.
BetHistory& History() {
  return CurrentTable().betHistory;
}

// Bets are stored by their index in betSlots; PutPosition reads them back in the same order, so
// the two loops must stay in step.
BetPosition Position() {
  BetPosition p;
  p.cash = game.cash;
  p.rackAmount = game.rackAmount;
  for (size_t i = 0; i < p.bets.size(); ++i) p.bets[i] = game.*betSlots[i].slot;
  p.allBetsOff = game.allBetsOff;
  p.betsWorkOnComeOut = game.betsWorkOnComeOut;
  p.againOffered = History().againOffered;
  return p;
}

// Whether a step changed a bet: what the rack alone holds is no step.
bool BetsDiffer(BetPosition a, const BetPosition& b) {
  // The first position is a copy, so its rack can be made equal here without touching the stored
  // one. A click that only adds a chip then compares equal and leaves no undo step.
  a.rackAmount = b.rackAmount;
  return !(a == b);
}

// An item number beyond the menu's texts is skipped, so a position can be put back even where that
// item has no text.
void ShowSwitch(int item, uint8_t flag) {
  if (size_t(item) < game.menuText.size()) ModifyMenu(item, game.menuText[size_t(item)], flag == 1);
}

// The table exactly as it stood at `p`: the record's betting state, then the whole table drawn again.
void PutPosition(const BetPosition& p) {
  game.cash = p.cash;
  game.rackAmount = p.rackAmount;
  for (size_t i = 0; i < p.bets.size(); ++i) game.*betSlots[i].slot = p.bets[i];
  game.allBetsOff = p.allBetsOff;
  game.betsWorkOnComeOut = p.betsWorkOnComeOut;
  // Carried in the position so that undoing a Bet Again offers it again, and redoing it withdraws
  // the offer.
  History().againOffered = p.againOffered;
  ShowSwitch(kMenuAllBetsOff, game.allBetsOff);
  ShowSwitch(kMenuBetsWorkOnCome, game.betsWorkOnComeOut);
  RefreshOddsMenuItems();
  RepaintTable();
  RefreshBetHistoryItems();
}

// Where a bet of a slot is put back, and whether the table takes it there now (0: it does not).
int32_t AreaToPutBack(int slot) {
  const int32_t GameState::*member = betSlots[slot].slot;
  const bool comeOut = game.point == 0;
  // A slot with a rule about the point is matched first and returns 0 when the point forbids the
  // bet. With a point of 6, a lost pass line bet stays off, while a come bet goes back.
  if (member == &GameState::passLineBet) return comeOut ? kAreaPassLine : 0;
  if (member == &GameState::dontPassBet) return comeOut ? kAreaDontPass : 0;
  if (member == &GameState::comeBet) return comeOut ? 0 : kAreaCome;
  if (member == &GameState::dontComeBet) return comeOut ? 0 : kAreaDontCome;
  // Odds depend on the flat bet standing at this moment, so that bet must already have been put
  // back.
  if (member == &GameState::passLineOddsBet) return OddsItemEnabled(game.passLineBet) ? kAreaPassLineOdds : 0;
  for (const PointNumber& n : pointNumbers) {
    if (member == n.place) return n.placeArea;
    if (member == n.come) return comeOut ? 0 : kAreaCome;  // a come bet that travelled goes back on Come
    if (member == n.dontCome) return comeOut ? 0 : kAreaDontCome;
    if (member == n.comeOdds) return OddsItemEnabled(game.*n.come) ? n.comeOddsArea : 0;
    if (member == n.layOdds) return OddsItemEnabled(game.*n.dontCome) ? n.layOddsArea : 0;
  }
  struct Plain {
    int32_t GameState::*slot;
    int32_t area;
  };
  static constexpr Plain kPlain[] = {
      {&GameState::fieldBet, kAreaField},         {&GameState::sevenBet, kAreaSeven},
      {&GameState::elevenBet, kAreaEleven},       {&GameState::twelveBet, kAreaTwelve},
      {&GameState::threeBet, kAreaThree},         {&GameState::twoBet, kAreaTwo},
      {&GameState::hornBet, kAreaHorn},           {&GameState::anyCrapsBet, kAreaAnyCraps},
      {&GameState::hardFourBet, kAreaHardFour},   {&GameState::hardSixBet, kAreaHardSix},
      {&GameState::hardEightBet, kAreaHardEight}, {&GameState::hardTenBet, kAreaHardTen},
      {&GameState::bigEightBet, kAreaBigEight},   {&GameState::bigSixBet, kAreaBigSix},
      {&GameState::cAndEBet, kAreaCAndE},
  };
  for (const Plain& p : kPlain)
    if (member == p.slot) return p.area;
  // A slot matched by no rule is reported as not takeable, and BetAgain passes over it.
  return 0;
}

}  // namespace

// Steps may nest: only the outermost one, taking depth from 0 to 1, records the position before.
// The table's kept flag is read once here, so the destructor lowers depth exactly when the
// constructor raised it.
BetStep::BetStep(bool counts) : counts_(counts && History().kept) {
  if (!counts_) return;
  BetHistory& h = History();
  if (h.depth++ == 0) {
    h.before = Position();
    h.ended = false;
  }
}

BetStep::~BetStep() {
  if (!counts_) return;
  BetHistory& h = History();
  // An inner step leaves the recording to the outermost. A step during which the history was ended
  // is dropped, since its starting position predates that end.
  if (--h.depth != 0 || h.ended) return;
  const BetPosition after = Position();
  if (!BetsDiffer(h.before, after)) return;
  h.undo.emplace_back(h.before, after);
  // A new step branches off from the undone ones, whose positions no longer follow from the table.
  h.redo.clear();
  RefreshBetHistoryItems();
}

void EndBetHistory() {
  BetHistory& h = History();
  h.undo.clear();
  h.redo.clear();
  // Set only while a step is open, to tell its destructor not to record; the next outermost step
  // clears it.
  h.ended = h.depth > 0;
  RefreshBetHistoryItems();
}

void RefreshBetHistoryItems() {
  const BetHistory& h = History();
  if (!h.kept) return;
  EnableMenuItem(kMenuUndo, !h.undo.empty() && h.depth == 0);
  EnableMenuItem(kMenuRedo, !h.redo.empty() && h.depth == 0);
  EnableMenuItem(kMenuBetAgain, h.againOffered && h.depth == 0);
}

void UndoBets() {
  BetHistory& h = History();
  if (h.undo.empty() || h.depth != 0) return;
  // Copied before the pop, which would destroy the entry. Both stacks are updated before
  // PutPosition because that refreshes the menu items from them.
  const auto step = h.undo.back();
  h.undo.pop_back();
  h.redo.push_back(step);
  PutPosition(step.first);
}

void RedoBets() {
  BetHistory& h = History();
  if (h.redo.empty() || h.depth != 0) return;
  const auto step = h.redo.back();
  h.redo.pop_back();
  h.undo.push_back(step);
  PutPosition(step.second);
}

void NoteDecidedBet(int slot, int32_t stake) {
  if (stake > 0) History().decided.emplace_back(slot, stake);
}

void NoteRollSettled() {
  BetHistory& h = History();
  h.taken.clear();
  // A slot still holding a bet is left out, and the first stake noted for a slot wins. With slots
  // 1 and 3 empty, (3,10), (3,20), (1,5) becomes (3,10), (1,5), then (1,5), (3,10) once sorted.
  for (const auto& [slot, stake] : h.decided)
    if (game.*betSlots[slot].slot == 0 &&
        std::none_of(h.taken.begin(), h.taken.end(), [s = slot](const auto& t) { return t.first == s; }))
      h.taken.emplace_back(slot, stake);
  h.decided.clear();
  // Flat bets before the odds that stand behind them: in the record's order of the slots.
  std::sort(h.taken.begin(), h.taken.end());
  // Set before the history is ended, because ending it refreshes the Bet Again item.
  h.againOffered = !h.taken.empty();
  EndBetHistory();
}

void ForgetLastRoll() {
  BetHistory& h = History();
  h.decided.clear();
  h.taken.clear();
  h.againOffered = false;
  EndBetHistory();
}

void BetAgain() {
  BetHistory& h = History();
  if (!h.againOffered || h.depth != 0) return;
  const BetStep step(true);
  bool placed = false, outOfCashShown = false, tooSmallShown = false;
  // Runs over a copy, so changes to the list during the loop cannot disturb it. A refused bet does
  // not stop the rest: with 20 in cash, a stake of 30 is passed over and one of 10 is still tried.
  for (const auto& [slot, stake] : std::vector(h.taken)) {
    const int32_t area = AreaToPutBack(slot);
    if (area == 0) continue;
    FindAreaRow(area);
    game.betAmount = stake;
    game.takeBackFlag = 0;
    // The checks of a bet offered through the menu, each message shown once for all the bets.
    if (game.betAmount > game.cash) {
      if (!outOfCashShown) ShowTableMessage(OutOfCash);
      outOfCashShown = true;
      continue;
    }
    if (TableMinimum() > game.betAmount) {
      if (!tooSmallShown) ShowTableMessage(BetTooSmall);
      tooSmallShown = true;
      continue;
    }
    const BetPosition before = Position();
    PlaceBet();
    RedrawArea(game.areaNumber);
    DrawStatusLine();
    // PlaceBet may refuse, so success is judged by comparing the bets before and after.
    placed = placed || BetsDiffer(before, Position());
  }
  // The offer is used up once one bet is back, and stays if none is. This precedes the step's
  // destructor, so the recorded position after it carries the withdrawn offer.
  if (placed) h.againOffered = false;
  RefreshBetHistoryItems();
}
