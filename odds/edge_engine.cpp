// The edge engine: a bet placed through PlaceBet, every roll settled by SettleRoll, the chain solved exactly.
#include <array>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "betting/betting.h"
#include "model/bet_areas.h"
#include "model/game_state.h"
#include "odds/engine_table.h"
#include "odds/odds.h"
#include "platform/headless/headless.h"
#include "settlement/settlement.h"
#include "shell/shell.h"

namespace odds {

namespace {

constexpr int kSlots = 50;
// Cash at the start of every step: far from both ends of the 32-bit range, so nothing saturates.
constexpr int32_t kBase = 1000000000;

constexpr int kWinnerDialog = 2;
constexpr int kTakeWinningsAndBetBack = 103;
constexpr int kWinnerOk = 105;

// The table between two rolls: the 50 slots and the point.
using TableState = std::array<int32_t, kSlots + 1>;

TableState Take() {
  TableState s{};
  for (int i = 0; i < kSlots; ++i) s[size_t(i)] = game.*betSlots[i].slot;
  s[kSlots] = game.point;
  return s;
}

void Load(const TableState& s) {
  for (int i = 0; i < kSlots; ++i) game.*betSlots[i].slot = s[size_t(i)];
  game.point = int8_t(s[kSlots]);
  game.cash = kBase;
}

bool Empty(const TableState& s) {
  for (int i = 0; i < kSlots; ++i)
    if (s[size_t(i)] != 0) return false;
  return true;
}

// The headless table the engine plays on: nothing drawn, every winner dialog answered "Take Winnings
// and Bet Back", and the start values of the game's own InitGameState.
struct EnginePlatform {
  HeadlessPlatform platform{""};
  GameState start;
  EnginePlatform() {
    platform.drawingEnabled = false;
    platform.closeWhenIdle = false;
    platform.dialogResponder = [](HeadlessPlatform& p, int dialog) {
      if (dialog != kWinnerDialog) return;
      p.SetCheck(kWinnerDialog, kTakeWinningsAndBetBack, true);
      p.PushControl(kWinnerDialog, kWinnerOk);
    };
  }
};

EnginePlatform& Engine() {
  static EnginePlatform engine;
  return engine;
}

}  // namespace

EngineTable::EngineTable(const Situation& where) : saved_(std::make_unique<GameState>(game)), savedEvent_(Event) {
  EnginePlatform& e = Engine();
  previous_ = SwapCurrentPlatform(&e.platform);
  // the engine's rolls are nobody's business: a session record or a simulator must not see them
  savedDecisionHook_ = betDecisionHook;
  savedRollHook_ = rollSettledHook;
  savedNoteListener_ = betNoteListener;
  betDecisionHook = nullptr;
  rollSettledHook = nullptr;
  betNoteListener = nullptr;
  static const bool started = [] {
    game = GameState{};
    InitGameState();
    Engine().start = game;
    return true;
  }();
  (void)started;
  game = e.start;
  game.oddsMultiple = where.oddsMultiple;
  game.betsWorkOnComeOut = where.betsWorkOnComeOut;
  game.minimumBet = where.minimumBet;
  game.allBetsOff = 0;
  game.soundOn = 0;
  multiple_ = where.oddsMultiple;
}

EngineTable::~EngineTable() {
  game = std::move(*saved_);
  Event = savedEvent_;
  SwapCurrentPlatform(previous_);
  betDecisionHook = savedDecisionHook_;
  rollSettledHook = savedRollHook_;
  betNoteListener = savedNoteListener_;
}

int64_t EngineTable::Offer(int area, int32_t amount) {
  const int32_t before = game.cash;
  FindAreaRow(area);
  game.betAmount = amount;
  game.takeBackFlag = 0;
  PlaceBet();
  return int64_t(before) - game.cash;
}

int64_t EngineTable::TopUpOdds() {
  const int32_t before = game.cash;
  auto put = [&](int area, int32_t flat, int32_t odds) {
    if (flat < 1) return;
    const int64_t limit = int64_t(multiple_) * flat;
    if (odds >= limit) return;
    Offer(area, int32_t(limit));
  };
  if (game.point > 0) put(41, game.passLineBet, game.passLineOddsBet);
  struct Number {
    int32_t GameState::*come;
    int32_t GameState::*comeOdds;
    int32_t GameState::*dont;
    int32_t GameState::*layOdds;
  };
  static const Number numbers[6] = {
      {&GameState::comeBet4, &GameState::comeOdds4, &GameState::dontComeBet4, &GameState::dontComeOdds4},
      {&GameState::comeBet5, &GameState::comeOdds5, &GameState::dontComeBet5, &GameState::dontComeOdds5},
      {&GameState::comeBet6, &GameState::comeOdds6, &GameState::dontComeBet6, &GameState::dontComeOdds6},
      {&GameState::comeBet8, &GameState::comeOdds8, &GameState::dontComeBet8, &GameState::dontComeOdds8},
      {&GameState::comeBet9, &GameState::comeOdds9, &GameState::dontComeBet9, &GameState::dontComeOdds9},
      {&GameState::comeBet10, &GameState::comeOdds10, &GameState::dontComeBet10, &GameState::dontComeOdds10},
  };
  for (int i = 0; i < 6; ++i) {
    put(54 + i, game.*numbers[i].come, game.*numbers[i].comeOdds);
    put(48 + i, game.*numbers[i].dont, game.*numbers[i].layOdds);
  }
  return int64_t(before) - game.cash;
}

void EngineTable::Roll(int face1, int face2) {
  game.die1 = uint8_t(face1 - 1);
  game.die2 = uint8_t(face2 - 1);
  game.diceTotal = face1 + face2;
  SettleRoll();
}

int SlotIndex(const std::string& name) {
  for (int i = 0; i < kSlots; ++i)
    if (name == betSlots[i].name) return i;
  return -1;
}

void EngineTable::Clear(int point, const std::vector<std::pair<int, int32_t>>& slots) {
  TableState s{};
  for (const auto& [slot, value] : slots) s[size_t(slot)] = value;
  s[kSlots] = point;
  Load(s);
}

int64_t EngineTable::Cash() const {
  return int64_t(game.cash) - kBase;
}

bool EngineTable::TableEmpty() const {
  return Empty(Take());
}

namespace {

// One start of the chain: its weight, what placing cost, the odds put up at once, the table then.
struct Start {
  int weight = 0;
  int64_t stake = 0, odds = 0;
  TableState table{};
};

// Solves A x = b for two right-hand sides by Gaussian elimination over the rationals.
void Solve(std::vector<std::vector<mpq_class>>& a, std::vector<mpq_class>& b1, std::vector<mpq_class>& b2) {
  const size_t n = a.size();
  for (size_t col = 0; col < n; ++col) {
    size_t pivot = col;
    while (pivot < n && sgn(a[pivot][col]) == 0) ++pivot;
    if (pivot == n) throw std::runtime_error("a bet that never ends");
    std::swap(a[pivot], a[col]);
    std::swap(b1[pivot], b1[col]);
    std::swap(b2[pivot], b2[col]);
    for (size_t row = 0; row < n; ++row) {
      if (row == col || sgn(a[row][col]) == 0) continue;
      const mpq_class f = a[row][col] / a[col][col];
      for (size_t k = col; k < n; ++k)
        if (sgn(a[col][k]) != 0) a[row][k] -= f * a[col][k];
      b1[row] -= f * b1[col];
      b2[row] -= f * b2[col];
    }
  }
  for (size_t i = 0; i < n; ++i) {
    b1[i] /= a[i][i];
    b2[i] /= a[i][i];
  }
}

}  // namespace

Figure Evaluate(const Situation& where, int area, int32_t amount, bool fullOdds) {
  Figure figure;
  figure.fullOdds = fullOdds;
  if (area != 0 && amount < where.minimumBet) return figure;  // the table refuses an offer below its minimum

  EngineTable table(where);

  std::vector<Start> starts;
  if (where.anyPoint) {
    for (int point : {4, 5, 6, 8, 9, 10})
      starts.push_back({(point == 6 || point == 8) ? 5 : (point == 5 || point == 9) ? 4 : 3});
    for (size_t i = 0; i < 6; ++i) starts[i].table[kSlots] = std::array<int, 6>{4, 5, 6, 8, 9, 10}[i];
  } else {
    starts.push_back({1});
    starts[0].table[kSlots] = where.point;
  }
  for (Start& s : starts) {
    table.Clear(s.table[kSlots], where.standing);
    if (area != 0) s.stake = table.Offer(area, amount);
    if (fullOdds) s.odds = table.TopUpOdds();
    s.table = Take();
    if (area != 0 && s.stake <= 0) return figure;
    if (area == 0 && Empty(s.table)) return figure;
  }
  figure.placed = true;
  figure.stake = int32_t(starts[0].stake);

  // Every table state the chain reaches, with its 36 outcomes.
  std::map<TableState, size_t> index;
  std::vector<TableState> states;
  auto stateOf = [&](const TableState& s) {
    auto [it, added] = index.emplace(s, states.size());
    if (added) states.push_back(s);
    return it->second;
  };
  for (const Start& s : starts)
    if (!Empty(s.table)) stateOf(s.table);

  std::vector<std::vector<std::pair<size_t, int>>> next;
  std::vector<int64_t> cashBack, oddsPut;
  for (size_t i = 0; i < states.size(); ++i) {
    std::map<size_t, int> to;
    int64_t cash = 0, odds = 0;
    for (int face1 = 1; face1 <= 6; ++face1) {
      for (int face2 = 1; face2 <= 6; ++face2) {
        Load(states[i]);
        table.Roll(face1, face2);
        const int64_t put = fullOdds ? table.TopUpOdds() : 0;
        cash += int64_t(game.cash) - kBase;
        odds += put;
        const TableState after = Take();
        if (!Empty(after)) ++to[stateOf(after)];
      }
    }
    next.emplace_back(to.begin(), to.end());
    cashBack.push_back(cash);
    oddsPut.push_back(odds);
  }

  // 36 v(s) - sum over outcomes that leave something on the table of v(next) = cash of the 36 outcomes.
  const size_t n = states.size();
  std::vector<std::vector<mpq_class>> a(n, std::vector<mpq_class>(n));
  std::vector<mpq_class> v(n), w(n);
  for (size_t i = 0; i < n; ++i) {
    a[i][i] += 36;
    for (const auto& [j, count] : next[i]) a[i][j] -= count;
    v[i] = cashBack[i];
    w[i] = oddsPut[i];
  }
  Solve(a, v, w);
  figure.states = int(n);

  int totalWeight = 0;
  mpq_class net, oddsExpected;
  for (const Start& s : starts) {
    totalWeight += s.weight;
    mpq_class later = 0, laterOdds = 0;
    if (!Empty(s.table)) {
      later = v[index.at(s.table)];
      laterOdds = w[index.at(s.table)];
    }
    net += s.weight * (later - s.stake - s.odds);
    oddsExpected += s.weight * (s.odds + laterOdds);
  }
  net /= totalWeight;
  oddsExpected /= totalWeight;
  figure.net = net;
  if (figure.stake > 0) {
    figure.expectedNet = net / figure.stake;
    figure.expectedOdds = oddsExpected;
    figure.perTotalStaked = net / (figure.stake + oddsExpected);
  }
  return figure;
}

}  // namespace odds
