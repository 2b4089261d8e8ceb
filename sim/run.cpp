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
// can hold a Don't Pass and a Don't Come bet together). The slots and cash are read before and after
// the roll; the winner dialogs shown name the bets that won through them, with the bet and winnings.
// Bets paid straight to cash are the bets on the numbers and the odds, and which of them won follows
// from the roll alone: the come bet and odds on the number rolled, the pass line odds on the point, the
// don't bets and lay odds on a seven; their payout is the stake twice for the flat bets and what the
// game's own PayOdds / PayLayOdds pays for the odds. Every other bet whose slot was emptied without a
// dialog lost, except the Come, Don't Come and Don't Pass boxes, which travel to the number rolled.
// As a check, the change of cash plus table over the roll must equal the sum of the roll's results;
// what does not is counted as unattributed (0 in every run so far; a test keeps it so).
#include "sim/run.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/point_numbers.h"
#include "settlement/settlement.h"

namespace sim {

namespace {

int SlotIndex(const char* name) {
  for (int i = 0; i < 50; ++i)
    if (std::strcmp(betSlots[i].name, name) == 0) return i;
  return -1;
}

struct SlotMap {
  int passLine, passLineOdds, dontPass, dontCome, come;
  int comeNum[kPointNumbers], comeOdds[kPointNumbers], dontNum[kPointNumbers], layOdds[kPointNumbers];
  int kind[50];
};

SlotMap MakeSlotMap() {
  SlotMap m{};
  m.passLine = SlotIndex("passLineBet");
  m.passLineOdds = SlotIndex("passLineOddsBet");
  m.dontPass = SlotIndex("dontPassBet");
  m.dontCome = SlotIndex("dontComeBet");
  m.come = SlotIndex("comeBet");
  static const char* const suffix[kPointNumbers] = {"4", "5", "6", "8", "9", "10"};
  for (int i = 0; i < kPointNumbers; ++i) {
    m.comeNum[i] = SlotIndex(("comeBet" + std::string(suffix[i])).c_str());
    m.comeOdds[i] = SlotIndex(("comeOdds" + std::string(suffix[i])).c_str());
    m.dontNum[i] = SlotIndex(("dontComeBet" + std::string(suffix[i])).c_str());
    m.layOdds[i] = SlotIndex(("dontComeOdds" + std::string(suffix[i])).c_str());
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
  return m;
}

const SlotMap& Slots() {
  static const SlotMap map = MakeSlotMap();
  return map;
}

// The 50 slots of the one game record, in the record's order.
struct SlotPointers {
  int32_t* at[50];
  SlotPointers() {
    for (int s = 0; s < 50; ++s) at[s] = &(game.*betSlots[s].slot);
  }
};
const SlotPointers slotPointers;

// The slot of a bet by the name its winner dialog gives.
int WinnerSlot(const std::string& name) {
  static const char* const kNames[][2] = {
      {"Pass Line", "passLineBet"},
      {"Field", "fieldBet"},
      {"Don't Pass", "dontPassBet"},
      {"Don't Come", "dontComeBet"},
      {"Come", "comeBet"},
      {"Four", "placeBet4"},
      {"Five", "placeBet5"},
      {"Six", "placeBet6"},
      {"Eight", "placeBet8"},
      {"Nine", "placeBet9"},
      {"Ten", "placeBet10"},
      {"Seven", "sevenBet"},
      {"Eleven", "elevenBet"},
      {"Twelve", "twelveBet"},
      {"Three", "threeBet"},
      {"Aces", "twoBet"},
      {"Horn", "hornBet"},
      {"Any Craps", "anyCrapsBet"},
      {"Hard Four", "hardFourBet"},
      {"Hard Six", "hardSixBet"},
      {"Hard Eight", "hardEightBet"},
      {"Hard Ten", "hardTenBet"},
      {"Big Eight", "bigEightBet"},
      {"Big Six", "bigSixBet"},
      {"C and E", "cAndEBet"},
  };
  static int slots[sizeof kNames / sizeof kNames[0]] = {};
  static const bool ready = [] {
    for (size_t i = 0; i < sizeof kNames / sizeof kNames[0]; ++i) slots[i] = SlotIndex(kNames[i][1]);
    return true;
  }();
  (void)ready;
  for (size_t i = 0; i < sizeof kNames / sizeof kNames[0]; ++i)
    if (name == kNames[i][0]) return slots[i];
  return -1;
}

// What the game pays, stake included, for odds (or lay odds) of `amount` on `number`.
int64_t OddsPayout(bool lay, int number, int32_t amount) {
  return int64_t(amount) + (lay ? LayOddsWinnings(number, amount) : OddsWinnings(number, amount));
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

StrategyRun::StrategyRun(const RunOptions& options) : options_(options) {
  CheckBets(options.bets, options.table, options.rolls);
  table_ = new Table(options.table, options.seed);
  table_->winnerChoice = options.winner;
  peak_ = game.cash;
  if (options.record != nullptr) {
    recorder_ = std::make_unique<RunRecorder>(*options.record);
    recorder_->Start(options.table, options.winner);
  }
  if (!options.strategyFile.empty()) {
    lua_ =
        std::make_unique<LuaStrategy>(options.strategyFile, options.unit, options.seed, static_cast<TableActs&>(*this));
    if (lua_->HasWin() || recorder_)
      table_->chooseWinner = [this](const WinnerShown& w) {
        const WinnerChoice c = lua_->OnWin(w, options_.winner);
        answers_.push_back(c);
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
  delete table_;
}

void StrategyRun::Snapshot(int32_t* slots) const {
  for (int s = 0; s < 50; ++s) slots[s] = *slotPointers.at[s];
}

void StrategyRun::OfferBet(int item, int32_t amount, bool takeBack) {
  if (takeBack) amount = 0;
  if (game.cash < amount && bank_ > 0) {
    // What was banked comes back first.
    const int64_t back = std::min<int64_t>(bank_, int64_t(amount) - game.cash);
    bank_ -= back;
    game.cash = int32_t(game.cash + back);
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
  if (recorder_ && table_->ItemEnabled(item)) recorder_->Bet(item, amount, takeBack);
  int32_t before[50];
  Snapshot(before);
  const int64_t cashBefore = game.cash;
  table_->Menu(item, takeBack ? std::string() : std::to_string(amount), takeBack);
  int32_t after[50];
  int64_t moved = 0;
  bool takenBack = false;
  for (int s = 0; s < 50; ++s) {
    after[s] = *slotPointers.at[s];
    const int64_t added = int64_t(after[s]) - before[s];
    if (added == 0) continue;
    moved += added;
    if (added < 0) {
      takenBack = true;
      continue;
    }
    slots_[s].Add(Slots().kind[s], added);
    placed_ += added;
  }
  if (takenBack) Reconcile(after);
  // A placement only moves money between cash and the table.
  unattributed_ += moved + (int64_t(game.cash) - cashBefore);
}

void StrategyRun::KeepBetsUp() {
  const SlotMap& m = Slots();
  for (size_t o = 0; o < options_.bets.size(); ++o) {
    const BetOrder& order = options_.bets[o];
    const BetRow& row = BetRows()[size_t(order.row)];
    if (row.offer == Offer::Odds) {
      auto offerOdds = [&](int32_t flat, int32_t odds, int item) {
        if (flat <= 0 || odds != 0 || !table_->ItemEnabled(item)) return;
        const int64_t amount = order.fullOdds ? int64_t(game.oddsMultiple) * flat : order.amount;
        if (amount > 0) OfferBet(item, int32_t(amount < INT32_MAX ? amount : INT32_MAX));
      };
      if (row.kind == KindPassLineOdds) {
        offerOdds(game.passLineBet, game.passLineOddsBet, 47);
        continue;
      }
      const bool come = row.kind == KindComeOdds;
      for (int i = 0; i < kPointNumbers; ++i) {
        if (row.number != 0 && row.number != pointNumbers[i].number) continue;
        const int flatSlot = come ? m.comeNum[i] : m.dontNum[i];
        const int oddsSlot = come ? m.comeOdds[i] : m.layOdds[i];
        offerOdds(game.*betSlots[flatSlot].slot, game.*betSlots[oddsSlot].slot, (come ? 48 : 54) + i);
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

void StrategyRun::Reconcile(const int32_t* after) {
  // A slot that holds what the bookkeeping does not know of is taken as it stands.
  for (int s = 0; s < 50; ++s) {
    if (slots_[s].lots[0].amount + slots_[s].lots[1].amount == after[s]) continue;
    slots_[s].Clear();
    slots_[s].Add(Slots().kind[s], after[s]);
  }
}

int64_t StrategyRun::BookRoll(const int32_t* before, int64_t cashBefore, int pointBefore, uint8_t working) {
  const SlotMap& m = Slots();
  int32_t after[50];
  Snapshot(after);
  const int total = game.diceTotal;
  const bool works = pointBefore > 0 || working == 1;
  const int rolled = PointIndex(total);
  bool handled[50] = {};
  rollResults_ = 0;

  // Wins through the winner dialog: the winnings, and what the dialog left riding is the next stake.
  for (const WinnerShown& w : table_->winners) {
    const int s = WinnerSlot(w.name);
    if (s < 0 || handled[s]) continue;
    handled[s] = true;
    SlotLots& lots = slots_[s];
    const int kind = lots.lots[0].amount != 0 ? lots.lots[0].kind : m.kind[s];
    DecideLots(lots, lots.Total(), w.winnings);
    lots.Clear();
    lots.Add(kind, after[s]);
  }

  // The Come, Don't Come and Don't Pass boxes travel to the number rolled (after that number's own bets).
  SlotLots comeIn, dontIn;
  if (rolled >= 0) {
    if (before[m.come] > 0 && !handled[m.come]) {
      comeIn = slots_[m.come];
      slots_[m.come].Clear();
      handled[m.come] = true;
    }
    for (int box : {m.dontCome, m.dontPass}) {
      if (before[box] <= 0 || handled[box]) continue;
      for (const Lot& lot : slots_[box].lots) dontIn.Add(lot.kind, lot.amount);
      slots_[box].Clear();
      handled[box] = true;
    }
  }

  // The bets on the numbers and their odds, paid straight to cash or lost.
  for (int i = 0; i < kPointNumbers; ++i) {
    const int n = pointNumbers[i].number;
    const bool decided = works && (total == n || total == 7);
    auto settle = [&](int s, bool won, int64_t paid) {
      if (before[s] <= 0) return;
      SlotLots& lots = slots_[s];
      DecideLots(lots, lots.Total(), won ? paid - lots.Total() : -lots.Total());
      lots.Clear();
    };
    const int32_t dontFlat = before[m.dontNum[i]];
    if (decided) {
      settle(m.comeNum[i], total == n, 2 * int64_t(before[m.comeNum[i]]));
      settle(m.comeOdds[i], total == n, total == n ? OddsPayout(false, n, before[m.comeOdds[i]]) : 0);
      settle(m.dontNum[i], total == 7, 2 * int64_t(dontFlat));
      // Lay odds go with their don't bet: lost with it on the number, paid with it on a seven.
      if (total == 7 || dontFlat >= 1)
        settle(m.layOdds[i], total == 7 && dontFlat >= 1,
               total == 7 && dontFlat >= 1 ? OddsPayout(true, n, before[m.layOdds[i]]) : 0);
    }
    handled[m.comeNum[i]] = handled[m.comeOdds[i]] = handled[m.dontNum[i]] = handled[m.layOdds[i]] = true;
    if (rolled == i) {
      for (const Lot& lot : comeIn.lots) slots_[m.comeNum[i]].Add(lot.kind, lot.amount);
      for (const Lot& lot : dontIn.lots) slots_[m.dontNum[i]].Add(lot.kind, lot.amount);
    }
  }

  // The pass line odds: paid with the pass line on the point, lost to the seven.
  {
    const int s = m.passLineOdds;
    SlotLots& lots = slots_[s];
    if (before[s] > 0) {
      if (pointBefore > 0 && total == pointBefore && before[m.passLine] >= 1) {
        DecideLots(lots, lots.Total(), OddsPayout(false, total, before[s]) - lots.Total());
        lots.Clear();
      } else if (total == 7 && works) {
        DecideLots(lots, lots.Total(), -lots.Total());
        lots.Clear();
      }
    }
    handled[s] = true;
  }

  // In one pass: every other bet whose slot was emptied without a winner dialog lost; a slot holding what
  // the bookkeeping does not know of is taken as it stands; the money before and after.
  int64_t wealthBefore = cashBefore, wealthAfter = game.cash;
  for (int s = 0; s < 50; ++s) {
    wealthBefore += before[s];
    wealthAfter += after[s];
    SlotLots& lots = slots_[s];
    if (!handled[s] && before[s] > 0 && after[s] == 0) {
      DecideLots(lots, lots.Total(), -lots.Total());
      lots.Clear();
    }
    if (lots.lots[0].amount + lots.lots[1].amount != after[s]) {
      lots.Clear();
      lots.Add(m.kind[s], after[s]);
    }
  }
  unattributed_ += wealthAfter - wealthBefore - rollResults_;

  if (pointBefore > 0 && total == 7) {
    // A seven-out: every bet on a number is gone, the next shooter starts afresh.
    total_.EndShooter();
    for (Tally& t : kinds_) t.EndShooter();
    ++shooters_;
    shooterOpen_ = false;
  } else {
    shooterOpen_ = true;
  }
  return wealthAfter;
}

void StrategyRun::Roll() {
  if (game.cash > kMostCash) {
    // Cash above what one roll may add to in 32 bits is banked, in 64 bits.
    const int64_t banked = int64_t(game.cash) - kMostCash;
    bank_ += banked;
    game.cash = int32_t(kMostCash);
    if (recorder_) recorder_->TopUp(-banked);
  }
  if (lua_)
    lua_->BeforeRoll();
  else
    KeepBetsUp();
  int32_t before[50];
  Snapshot(before);
  const int64_t cashBefore = game.cash;
  const int pointBefore = game.point;
  const uint8_t working = game.betsWorkOnComeOut;
  const int64_t madeBefore = game.pointsMade;
  table_->ClearShown();
  answers_.clear();
  table_->Menu(kMenuRoll);
  if (lua_) lua_->ThrowIfFailed();
  if (recorder_) recorder_->Roll(answers_, game.die1 + 1, game.die2 + 1);
  const int64_t wealth = BookRoll(before, cashBefore, pointBefore, working) + bank_ - toppedUp_;
  ++rolls_;
  if (options_.keepShooters) {
    ++shooter_.rolls;
    shooter_.net += rollResults_;
    shooter_.pointsMade += game.pointsMade - madeBefore;
    if (!shooterOpen_) {
      shooterRows_.push_back(shooter_);
      shooter_ = ShooterRow{};
    }
  }
  if (wealth > peak_) peak_ = wealth;
  if (peak_ - wealth > maxDrawdown_) maxDrawdown_ = peak_ - wealth;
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
  r.unattributed = unattributed_;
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
  for (int64_t i = 0; i < options.rolls; ++i) {
    run.Roll();
    if (progress && (i & 4095) == 4095) progress(i + 1, elapsed());
  }
  return run.Report(elapsed());
}

}  // namespace sim
