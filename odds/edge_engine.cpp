// The edge engine: a bet placed through PlaceBet, every roll settled by SettleRoll, the chain solved exactly.
#include <array>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "betting/betting.h"
#include "model/bet_areas.h"
#include "model/bets.h"
#include "model/game_state.h"
#include "model/money.h"
#include "model/point_numbers.h"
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

// The start values of the game's own InitGameState, worked out once on a table of their own.
const GameState& StartValues() {
  static const GameState start = [] {
    HeadlessPlatform platform{""};
    Table table;
    table.platform = &platform;
    table.answering = Answering::TakenDown;
    CurrentTableScope current(table);
    InitGameState();
    return game;
  }();
  return start;
}

}  // namespace

EngineTable::EngineTable(const Situation& where) {
  platform_.drawingEnabled = false;
  platform_.closeWhenIdle = false;
  Table& table = CurrentTable();  // table_'s, made current by current_
  table.platform = &platform_;
  table.answering = Answering::TakenDown;
  table.rules = where.rules;
  game = StartValues();
  game.oddsMultiple = where.oddsMultiple;
  game.betsWorkOnComeOut = where.betsWorkOnComeOut;
  game.minimumBet = where.minimumBet;
  game.allBetsOff = 0;
  game.soundOn = 0;
  multiple_ = where.oddsMultiple;
}

EngineTable::~EngineTable() = default;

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
    const Bet& bet = *BetOfArea(area);
    const int64_t limit =
        Rules().OddsLimit(area == kAreaPassLineOdds ? game.point : bet.number, OnDontSide(bet), flat, multiple_);
    if (odds >= limit) return;
    Offer(area, Saturate(limit));
  };
  if (game.point > 0) put(kAreaPassLineOdds, game.passLineBet, game.passLineOddsBet);
  for (const PointNumber& n : pointNumbers) {
    put(n.comeOddsArea, game.*n.come, game.*n.comeOdds);
    put(n.layOddsArea, game.*n.dontCome, game.*n.layOdds);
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
    // Each point as often as it is rolled.
    for (const PointNumber& n : pointNumbers) {
      starts.push_back({n.ways});
      starts.back().table[kSlots] = n.number;
    }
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
