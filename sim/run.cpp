// Strategy runs: the bets kept up through the menus, every roll's decisions booked by bet, the report.
//
// Definitions used throughout:
// - A decision is one bet settled by a roll: won (through the winner dialog or paid straight to cash)
//   or lost. A bet that only moves (a come bet travelling to its number), is barred (the don't bets'
//   2) or is not working is not decided. Each bet kind on a slot is its own decision, so a pass line
//   won with its odds is two decisions.
// - A decision's stake is what stood on the bet when the roll settled it; its result is what the
//   player gained by it: the winnings when it won (whatever the winner dialog then left riding), minus
//   the stake when it lost.
// - wagered is the sum of the decisions' stakes: the money put at risk, a bet left to ride counting
//   again at its next decision. With --winner takedown every stake was moved from cash onto the table
//   by the player (PlaceBet) for that one decision. net is the change of the player's money, cash plus
//   the bets on the table, top-ups not counted; it equals the sum of the results.
//
// How a roll is booked. Every slot's amount is kept as lots of bet kinds (a don't bet behind a number
// can hold a Don't Pass and a Don't Come bet together). Each settler tells the run, through the
// settlement's bet-decision hook, of every bet it decides, where it decides it: the slot, the stake and
// the net. The decision is shared among the slot's lots, and the slot's lots become what it now holds.
// The Come, Don't Come and Don't Pass boxes that travel to the number rolled take their lots with them.
// As a check, the player's money at the end (cash plus table plus what was banked, top-ups left out)
// must equal the starting cash plus the sum of all results; what does not is counted as unattributed (0
// in every run so far; a test keeps it so).
#include "sim/run.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>
#include <string>

#include "betting/betting.h"
#include "display/display.h"
#include "model/bets.h"
#include "model/dialogs.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/point_numbers.h"
#include "settlement/settlement.h"
#include "shell/shell.h"

namespace sim {

namespace {

int SlotIndex(const char* name) {
  for (int i = 0; i < 50; ++i)
    if (std::strcmp(betSlots[i].name, name) == 0) return i;
  return -1;
}

constexpr int kMenuItemsKept = 128;

struct SlotMap {
  int passLine, passLineOdds, dontPass, dontCome, come;
  int comeNum[kPointNumbers], comeOdds[kPointNumbers], dontNum[kPointNumbers], layOdds[kPointNumbers];
  int kind[50];
  // The slot a menu item places on, -1 for none (Don't Pass: the Don't Pass slot on the come-out, Don't
  // Come during a point, not kept here).
  int itemSlot[kMenuItemsKept];
};

// Made once, out of line, so that the look-ups of every roll stay short.
[[gnu::noinline]] SlotMap MakeSlotMap() {
  SlotMap m{};
  m.passLine = SlotNumber(&GameState::passLineBet);
  m.passLineOdds = SlotNumber(&GameState::passLineOddsBet);
  m.dontPass = SlotNumber(&GameState::dontPassBet);
  m.dontCome = SlotNumber(&GameState::dontComeBet);
  m.come = SlotNumber(&GameState::comeBet);
  for (int i = 0; i < kPointNumbers; ++i) {
    m.comeNum[i] = SlotNumber(pointNumbers[i].come);
    m.comeOdds[i] = SlotNumber(pointNumbers[i].comeOdds);
    m.dontNum[i] = SlotNumber(pointNumbers[i].dontCome);
    m.layOdds[i] = SlotNumber(pointNumbers[i].layOdds);
  }
  // The kind a slot's amount is booked as when nothing else is known of it.
  for (int s = 0; s < 50; ++s) m.kind[s] = -1;
  for (const BetRow& row : BetRows())
    if (row.slotName[0] != '\0' && row.number == 0) m.kind[SlotIndex(row.slotName)] = row.kind;
  for (int i = 0; i < kPointNumbers; ++i) {
    m.kind[m.comeNum[i]] = KindCome;
    m.kind[m.comeOdds[i]] = KindComeOdds;
    m.kind[m.dontNum[i]] = KindDontCome;
    m.kind[m.layOdds[i]] = KindLayOdds;
  }
  for (int item = 0; item < kMenuItemsKept; ++item) {
    const Bet* bet = BetOfItem(item);
    m.itemSlot[item] = bet != nullptr ? SlotNumber(bet->slot) : -1;
  }
  return m;
}

// Inlined where it is used: after the first call, a look-up costs a test of the guard.
[[gnu::always_inline]] inline const SlotMap& Slots() {
  static const SlotMap map = MakeSlotMap();
  return map;
}

// A slot of the current table's record by its index in betSlots.
int32_t& SlotAt(int s) {
  return game.*betSlots[s].slot;
}

// The slot that a bet menu item places on; -1 for an item that places nothing.
int SlotOfItem(int item) {
  const SlotMap& m = Slots();
  if (item == kMenuDontPass) return game.point == 0 ? m.dontPass : m.dontCome;
  return item >= 0 && item < kMenuItemsKept ? m.itemSlot[item] : -1;
}

int64_t Wealth(const int32_t* slots, int64_t cash) {
  int64_t sum = cash;
  for (int s = 0; s < 50; ++s) sum += slots[s];
  return sum;
}

}  // namespace

void StrategyRun::SlotLots::Add(int kind, int64_t amount) {
  if (amount == 0) return;
  for (Lot& lot : lots)
    if (lot.kind == kind && lot.amount != 0) {
      lot.amount += amount;
      return;
    }
  for (Lot& lot : lots)
    if (lot.amount == 0) {
      lot = Lot{kind, amount};
      return;
    }
  lots[1].amount += amount;  // a third kind on one slot cannot happen; keep the money at least
}

void StrategyRun::SlotLots::Take(int64_t amount) {
  for (int i = 1; i >= 0 && amount > 0; --i) {
    const int64_t taken = std::min(amount, lots[i].amount);
    lots[i].amount -= taken;
    amount -= taken;
  }
}

StrategyRun::StrategyRun(const RunOptions& options) : options_(options) {
  CheckBets(options.bets, options.table, options.rolls);
  own_ = std::make_unique<HeadlessGame>(options.table, options.seed);
  own_->winnerChoice = options.winner;
  own_->keepWinners = false;  // the settlers tell the run what they decide
  RemoveBetHistory();         // a strategy never takes a bet back: its table keeps no steps to undo
  // Nobody sees this table: no drawing, and the dialogs answered by the run without being built.
  CurrentTable().answering = Answering::ByStrategy;  // own_'s, made current by it
  Start();
}

StrategyRun::StrategyRun(const RunOptions& options, std::function<bool(int item)> itemEnabled)
    : options_(options), itemEnabled_(std::move(itemEnabled)) {
  CheckBets(options.bets, options.table, options.rolls);
  if (options.dice && !options.scriptDraws) throw Fault{"recorded dice need a way to hand the table their throws"};
  CurrentPlatform().SeedRandom(options.seed);  // as a table of its own is seeded
  Start();
}

template <typename Call>
void StrategyRun::OnLuaThread(const Call& call) {
  if (luaThread_)
    luaThread_->Run(call);
  else
    call();
}

void StrategyRun::Start() {
  for (int s = 0; s < 50; ++s) mostOnOne_[s] = MostOnOneBet(Slots().kind[s], ::Rules());
  peak_ = game.cash;
  diceAt_ = options_.diceFrom;
  ::Table& t = CurrentTable();
  t.listeners.betDecided.push_back({this, [this](const BetDecision& d) { Booked(d); }});
  // What the roll paid past what 32-bit cash holds is banked, not lost (nor told as unpaid).
  t.listeners.rollSettled.push_back({this, [this] {
                                       ::Table& table = CurrentTable();
                                       bank_ += table.cashNotPaid;
                                       table.cashNotPaid = 0;
                                     }});
  t.strategyWinner = [this](int32_t total, int32_t bet, int32_t winnings, const char* name) {
    return AnswerWinner(total, bet, winnings, name);
  };
  t.strategyBet = [this](std::string& amountText, bool& takeBack) {
    amountText = *offeredAmount_;
    takeBack = offeredTakeBack_;
    return true;
  };
  if (options_.record != nullptr) {
    recorder_ = std::make_unique<RunRecorder>(*options_.record);
    recorder_->Start(options_.table, options_.winner);
  }
  if (!options_.strategyFile.empty()) {
    if (options_.pump) {
      BetRows();  // built on this thread, before the strategy's looks at it
      luaThread_ = std::make_unique<CallThread>(options_.pump);
    }
    OnLuaThread([this] {
      lua_ = std::make_unique<LuaStrategy>(options_.strategyFile, options_.unit, options_.seed,
                                           static_cast<TableActs&>(*this), options_.watchdogEndsCall, luaThread_.get());
    });
    if (lua_->HasWin() || recorder_)
      chooseWinner_ = [this](const WinnerShown& w) {
        WinnerChoice c = options_.winner;
        if (luaThread_) lua_->CopyView();
        OnLuaThread([&] { c = lua_->OnWin(w, options_.winner); });
        answers_.push_back(WinnerButton(c));
        return c;
      };
  }
  for (const BetOrder& order : options_.bets) {
    const BetRow& row = BetRows()[size_t(order.row)];
    kindUsed_[row.kind] = true;
    orderSlot_.push_back(row.offer == Offer::Odds ? -1 : SlotIndex(row.slotName));
  }
}

StrategyRun::~StrategyRun() {
  // The caller's table goes on without the run (a table of its own ends with it).
  if (!own_) {
    ::Table& t = CurrentTable();
    t.StopListening(this);
    t.strategyWinner = nullptr;
    t.strategyBet = nullptr;
  }
  if (luaThread_) luaThread_->Run([this] { lua_.reset(); }, false);  // closing the script runs no event of the window's
  lua_.reset();
  luaThread_.reset();
  own_.reset();
}

bool StrategyRun::ItemEnabled(int item) const {
  return own_ ? own_->ItemEnabled(item) : itemEnabled_(item);
}

void StrategyRun::Menu(int32_t item, const std::string& amount, bool takeBack) {
  // The command's own text answers the dialog while the item is chosen (the command outlives the call).
  offeredAmount_ = &amount;
  offeredTakeBack_ = takeBack;
  Choose(item);
  offeredAmount_ = &noAmount_;
}

void StrategyRun::Click(int32_t x, int32_t y) {
  if (own_) own_->Click(x, y);
}

void StrategyRun::Roll(int32_t face1, int32_t face2) {
  if (own_) own_->Roll(face1, face2);
}

void StrategyRun::Winner(const std::vector<int32_t>& choices) {
  if (own_) own_->Winner(choices);
}

void StrategyRun::Choose(int item) {
  if (own_) {
    own_->Choose(item);
    return;
  }
  if (ItemEnabled(item)) CarryOutMenu(item);
}

WinnerChoice StrategyRun::ChooseWinner(const WinnerShown& shown) {
  return chooseWinner_ ? chooseWinner_(shown) : options_.winner;
}

void StrategyRun::Snapshot(int32_t* slots) const {
  for (int s = 0; s < 50; ++s) slots[s] = SlotAt(s);
}

void StrategyRun::OfferBet(int item, int32_t amount, bool takeBack) {
  if (takeBack) amount = 0;
  const int heldSlot = takeBack ? -1 : SlotOfItem(item);
  if (heldSlot >= 0) {
    // No bet grows past the most the run keeps on it; one held there is not offered more.
    const int64_t room = mostOnOne_[heldSlot] - SlotAt(heldSlot);
    if (amount > room) {
      ++heldAtCap_;
      if (room <= 0) return;
      amount = int32_t(room);
    }
  }
  if (game.cash < amount && bank_ > 0) {
    // What was banked comes back first.
    const int64_t back = std::min<int64_t>(bank_, int64_t(amount) - game.cash);
    bank_ -= back;
    game.cash = int32_t(game.cash + back);
  }
  if (game.cash < amount && !options_.topUps) {
    if (stopped_.empty()) {
      const BetRow* row = nullptr;
      for (const BetRow& r : BetRows())
        if (r.item == item) row = row ? row : &r;
      stopped_ = "the cash ($" + std::to_string(game.cash) + ") would not cover $" + std::to_string(amount) + " on " +
                 (row ? row->menuName : "the table");
    }
    return;
  }
  if (game.cash < amount) {
    // The teller machine: as many starting cashes as it takes (CheckBets keeps this inside 32 bits).
    const int64_t each = game.startingCash > 0 ? game.startingCash : int64_t(amount) - game.cash;
    const int64_t times = (int64_t(amount) - game.cash + each - 1) / each;
    game.cash = int32_t(game.cash + times * each);
    ++topUps_;
    toppedUp_ += times * each;
    if (recorder_) recorder_->TopUp(times * each);
  }
  const Command offer = Command::MenuItem(item, takeBack ? std::string() : std::to_string(amount), takeBack);
  if (recorder_ && ItemEnabled(item)) recorder_->Write(offer);
  ++offers_;
  const int64_t cashBefore = game.cash;
  if (takeBack) {
    // A take-back may give back more than its own slot (the odds behind a pass line): every slot is read.
    int32_t before[50], after[50];
    Snapshot(before);
    ExecuteCommand(offer, *this);
    Snapshot(after);
    int64_t moved = 0;
    for (int s = 0; s < 50; ++s) {
      if (after[s] == before[s]) continue;
      moved += int64_t(after[s]) - before[s];
      slots_[s].Clear();
      slots_[s].Add(Slots().kind[s], after[s]);
    }
    unattributed_ += moved + (int64_t(game.cash) - cashBefore);
    return;
  }
  const int slot = SlotOfItem(item);
  const int32_t before = slot >= 0 ? SlotAt(slot) : 0;
  ExecuteCommand(offer, *this);
  const int64_t added = slot >= 0 ? int64_t(SlotAt(slot)) - before : 0;
  if (added > 0) {
    slots_[slot].Add(Slots().kind[slot], added);
    placed_ += added;
  } else if (added < 0) {
    slots_[slot].Clear();
    slots_[slot].Add(Slots().kind[slot], SlotAt(slot));
  }
  // A placement only moves money between cash and the table (the end of the run checks the rest).
  unattributed_ += added + (int64_t(game.cash) - cashBefore);
}

void StrategyRun::KeepBetsUp() {
  const SlotMap& m = Slots();
  const std::vector<BetRow>& rows = BetRows();
  for (size_t o = 0; o < options_.bets.size(); ++o) {
    const BetOrder& order = options_.bets[o];
    const BetRow& row = rows[size_t(order.row)];
    if (row.offer == Offer::Odds) {
      auto offerOdds = [&](int32_t flat, int32_t odds, int item) {
        if (flat <= 0 || odds != 0 || !ItemEnabled(item)) return;
        const Bet& bet = *BetOfItem(item);
        const int32_t number = item == kMenuPassLineOdds ? game.point : bet.number;
        const int64_t amount =
            order.fullOdds ? ::Rules().OddsLimit(number, OnDontSide(bet), flat, game.oddsMultiple) : order.amount;
        if (amount > 0) OfferBet(item, int32_t(amount < INT32_MAX ? amount : INT32_MAX));
      };
      if (row.kind == KindPassLineOdds) {
        offerOdds(game.passLineBet, game.passLineOddsBet, kMenuPassLineOdds);
        continue;
      }
      const bool come = row.kind == KindComeOdds;
      for (int i = 0; i < kPointNumbers; ++i) {
        if (row.number != 0 && row.number != pointNumbers[i].number) continue;
        const int flatSlot = come ? m.comeNum[i] : m.dontNum[i];
        const int oddsSlot = come ? m.comeOdds[i] : m.layOdds[i];
        offerOdds(game.*betSlots[flatSlot].slot, game.*betSlots[oddsSlot].slot,
                  come ? pointNumbers[i].comeOddsItem : pointNumbers[i].dontOddsItem);
      }
      continue;
    }
    if (game.*betSlots[orderSlot_[o]].slot != 0) continue;
    if (row.offer == Offer::ComeOut && game.point != 0) continue;
    if (row.offer == Offer::Point && game.point == 0) continue;
    if (order.maxCount > 0 && row.kind == KindCome) {
      int count = 0;
      for (int i = 0; i < kPointNumbers; ++i) count += game.*betSlots[m.comeNum[i]].slot != 0;
      if (count >= order.maxCount) continue;
    }
    OfferBet(row.item, order.amount);
  }
}

void StrategyRun::Decide(int kind, int64_t stake, int64_t result) {
  total_.Add(stake, result);
  if (kind >= 0 && kind < KindCount) {
    kinds_[kind].Add(stake, result);
    kindUsed_[kind] = true;
  }
  rollResults_ += result;
  rollStakes_ += stake;
}

void StrategyRun::DecideLots(SlotLots& lots, int64_t total, int64_t result) {
  // Bets of two kinds on one slot are settled at one price (even money), so the result is shared by stake.
  int64_t left = result;
  for (int i = 0; i < 2; ++i) {
    const Lot& lot = lots.lots[i];
    if (lot.amount == 0) continue;
    const bool last = i == 1 || lots.lots[1].amount == 0;
    const int64_t share = last || total == 0 ? left : result * lot.amount / total;
    Decide(lot.kind, lot.amount, share);
    left -= share;
  }
}

void StrategyRun::Booked(const BetDecision& d) {
  if (d.slot < 0 || d.slot >= 50) return;
  SlotLots& lots = slots_[d.slot];
  // Lots that do not add up to the stake hold money the run did not place: take the stake as it stands.
  if (lots.Total() != d.stake) {
    lots.Clear();
    lots.Add(Slots().kind[d.slot], d.stake);
  }
  const int kind = lots.lots[0].amount != 0 ? lots.lots[0].kind : Slots().kind[d.slot];
  if (!d.returned) DecideLots(lots, d.stake, d.net);
  // What the slot holds now (what the winner dialog left riding, or nothing) stays the same kind of bet.
  lots.Clear();
  lots.Add(kind, SlotAt(d.slot));
}

int StrategyRun::AnswerWinner(int32_t total, int32_t bet, int32_t winnings, const char* name) {
  WinnerChoice choice = options_.winner;
  // A strategy that chooses (or a recording) is told of the win as its dialog would show it.
  if (chooseWinner_) choice = chooseWinner_(WinnerShown{name, total, bet, winnings});
  switch (choice) {
    case WinnerChoice::Parlay:
      parlayed_ = true;
      return kWinnerParlay;
    case WinnerChoice::Same:
      return kWinnerSameBet;
    case WinnerChoice::TakeDown:
      break;
  }
  return kWinnerTakeAll;
}

void StrategyRun::EndRoll(int pointBefore) {
  const SlotMap& m = Slots();
  const int rolled = PointIndex(game.diceTotal);
  if (rolled >= 0) {
    // The boxes that travelled to the number take their lots there (a decided box has none left).
    auto travel = [&](int box, int to) {
      SlotLots& lots = slots_[box];
      if (lots.Total() == 0 || SlotAt(box) != 0) return;
      for (const Lot& lot : lots.lots) slots_[to].Add(lot.kind, lot.amount);
      lots.Clear();
    };
    travel(m.come, m.comeNum[rolled]);
    travel(m.dontCome, m.dontNum[rolled]);
    travel(m.dontPass, m.dontNum[rolled]);
  }
  if (pointBefore > 0 && game.diceTotal == 7) {
    // A seven-out: every bet on a number is gone, the next shooter starts afresh.
    total_.EndShooter();
    for (Tally& t : kinds_) t.EndShooter();
    ++shooters_;
    shooterOpen_ = false;
  } else {
    shooterOpen_ = true;
  }
}

void StrategyRun::BankPastCap() {
  // Offers never pass the cap; only a winner let ride grows a bet. On the run's own table every answer
  // is the run's; at the window's table a dialog shown may be answered otherwise, so it always looks.
  if (own_ && !parlayed_) return;
  parlayed_ = false;
  for (int s = 0; s < 50; ++s) {
    const int64_t past = int64_t(SlotAt(s)) - mostOnOne_[s];
    if (past <= 0) continue;
    // A bet that rode past the most the run keeps on it is held there; the rest is banked.
    SlotAt(s) = int32_t(SlotAt(s) - past);
    slots_[s].Take(past);
    bank_ += past;
    ++heldAtCap_;
    if (options_.record)
      *options_.record << "# " << betSlots[s].name << " held at $" << SlotAt(s) << ": $" << past
                       << " banked outside the game here; the replay's cash differs from here on\n";
  }
}

void StrategyRun::Roll() {
  BankPastCap();
  if (game.cash > kMostCash) {
    // Cash above what one roll may add to in 32 bits is banked, in 64 bits.
    const int64_t banked = int64_t(game.cash) - kMostCash;
    bank_ += banked;
    game.cash = int32_t(kMostCash);
    if (recorder_) recorder_->TopUp(-banked);
  }
  if (!stopped_.empty()) return;
  if (lua_) {
    if (luaThread_) lua_->CopyView();
    OnLuaThread([this] { lua_->BeforeRoll(); });
  } else {
    KeepBetsUp();
  }
  if (!stopped_.empty()) return;  // the roll is not thrown: the bets offered before it stand
  const int pointBefore = game.point;
  const int64_t madeBefore = game.pointsMade;
  rollResults_ = rollStakes_ = 0;
  if (own_) own_->ClearShown();
  answers_.clear();
  if (options_.dice) {
    // The next recorded throw: the dice tumble as they do for a script's roll, then show its faces.
    if (diceAt_ >= int64_t(options_.dice->size())) {
      diceEnded_ = true;
      return;
    }
    const DiceThrow& t = (*options_.dice)[size_t(diceAt_)];
    int32_t draws[kRollDraws];
    RollDrawsShowing(t.face1, t.face2, uint32_t(diceAt_++), draws);
    if (own_)
      own_->platform.scriptedRandom.assign(std::begin(draws), std::end(draws));
    else
      options_.scriptDraws(draws, kRollDraws);
  }
  Choose(kMenuRoll);  // the run's own act, not the strategy's: Roll from the menu, the dice at random
  // A stop by the player during win(t, w) comes once the roll thrown is booked; any other fault at once.
  const bool stopInRoll = luaThread_ && luaThread_->StopAsked();
  if (lua_ && !stopInRoll) lua_->ThrowIfFailed();
  if (recorder_) recorder_->Roll(answers_, game.die1 + 1, game.die2 + 1);
  EndRoll(pointBefore);
  results_ += rollResults_;
  ++rolls_;
  if (options_.keepShooters) {
    ++shooter_.rolls;
    shooter_.net += rollResults_;
    shooter_.wagered += rollStakes_;
    shooter_.pointsMade += game.pointsMade - madeBefore;
    if (!shooterOpen_) {
      shooterRows_.push_back(shooter_);
      shooter_ = ShooterRow{};
    }
  }
  // The player's money as the decisions tell it, top-ups left out.
  const int64_t wealth = options_.table.startingCash + results_;
  if (wealth > peak_) peak_ = wealth;
  if (peak_ - wealth > maxDrawdown_) maxDrawdown_ = peak_ - wealth;
  if (stopInRoll) lua_->ThrowIfFailed();
}

RunReport StrategyRun::Report(double seconds) const {
  RunReport r;
  r.rolls = rolls_;
  // The shooter still rolling counts as one more.
  Tally total = total_;
  Tally kinds[KindCount];
  for (int k = 0; k < KindCount; ++k) kinds[k] = kinds_[k];
  int64_t shooters = shooters_;
  if (shooterOpen_) {
    total.EndShooter();
    for (Tally& t : kinds) t.EndShooter();
    ++shooters;
  }
  r.shooters = shooters;
  r.decisions = total.decisions;
  r.wagered = total.wagered;
  int32_t now[50];
  Snapshot(now);
  r.net = Wealth(now, game.cash) + bank_ - toppedUp_ - options_.table.startingCash;
  // What the decisions do not explain of the money the table holds.
  const int64_t unattributed = unattributed_ + r.net - results_;
  r.perUnit = RatioInterval(total, shooters);
  r.tally = total;
  for (int k = 0; k < KindCount; ++k) {
    if (!kindUsed_[k]) continue;
    KindReport kr;
    kr.kind = k;
    kr.decisions = kinds[k].decisions;
    kr.wagered = kinds[k].wagered;
    kr.net = kinds[k].net;
    kr.perUnit = RatioInterval(kinds[k], shooters);
    kr.tally = kinds[k];
    r.byBet.push_back(kr);
  }
  r.pointsMade = game.pointsMade;
  r.pointsLost = game.pointsLost;
  r.maxDrawdown = maxDrawdown_;
  r.seconds = seconds;
  r.rollsPerSecond = seconds > 0 ? double(rolls_) / seconds : 0;
  r.topUps = topUps_;
  r.toppedUp = toppedUp_;
  r.placed = placed_;
  r.unattributed = unattributed;
  r.heldAtCap = heldAtCap_;
  if (options_.keepShooters) {
    r.shooterRows = shooterRows_;
    if (shooterOpen_) r.shooterRows.push_back(shooter_);
  }
  return r;
}

RunReport RunStrategy(const RunOptions& options, const std::function<void(int64_t, double)>& progress) {
  using Clock = std::chrono::steady_clock;
  StrategyRun run(options);
  const Clock::time_point start = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  // A strategy in Lua may take long over one roll: its run looks at the clock after every roll, a
  // built-in one every few thousand.
  for (int64_t i = 0; i < options.rolls && !run.DiceEnded(); ++i) {
    run.Roll();
    if (progress && (i & 4095) == 4095) progress(i + 1, elapsed());
    CheckDeadline(options, i);
  }
  return run.Report(elapsed());
}

void CheckDeadline(const RunOptions& options, int64_t roll) {
  if (options.deadline == std::chrono::steady_clock::time_point::max()) return;
  const int64_t every = options.strategyFile.empty() ? 4095 : 0;
  if ((roll & every) == every && std::chrono::steady_clock::now() >= options.deadline)
    throw Fault{"the run took more than its --time-limit of " + std::to_string(options.timeLimit) + " seconds"};
}

}  // namespace sim
