// The cost of settling one roll on a full table and of the roll's fifteen drawn frames, on the headless platform.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "display/display.h"
#include "model/game_state.h"
#include "platform/headless/headless.h"
#include "settlement/settlement.h"
#include "shell/shell.h"

namespace {

// A headless table with the pictures loaded and drawing on; every winner dialog is answered by its OK button.
struct BenchTable {
  HeadlessPlatform platform{std::filesystem::temp_directory_path().string()};
  ::Table table;
  CurrentTableScope current{table};
  BenchTable() {
    SetCurrentPlatform(&platform);
    TableSettings settings;
    settings.startingCash = 1000000;
    OpenTable(&settings);
  }
  ~BenchTable() { FreeBitmaps(); }
};

// Every slot holds a bet: the worst case for the settlers and the redraws.
void FillTable() {
  for (const BetSlot& s : betSlots) game.*s.slot = 30;
  game.placeBet6 = game.placeBet8 = 36;
  game.cash = 1000000;
  game.point = 6;
  game.puckX = 210;
}

constexpr int kFaces[13][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2},
                               {2, 3}, {3, 3}, {3, 4}, {4, 4}, {4, 5}, {5, 5}};

void BM_SettleRollFullTable(benchmark::State& state) {
  BenchTable table;
  const int total = int(state.range(0));
  int64_t dialogs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FillTable();
    RepaintTable();
    game.die1 = uint8_t(kFaces[total][0]);
    game.die2 = uint8_t(kFaces[total][1]);
    game.diceTotal = total;
    const size_t shownBefore = table.platform.dialogTitlesShown.size();
    state.ResumeTiming();
    SettleRoll();
    state.PauseTiming();
    dialogs += int64_t(table.platform.dialogTitlesShown.size() - shownBefore);
    table.platform.dialogTitlesShown.clear();
    state.ResumeTiming();
  }
  state.counters["winnerDialogs"] = benchmark::Counter(double(dialogs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SettleRollFullTable)->DenseRange(2, 12)->Unit(benchmark::kMicrosecond);

// The fifteen frames exactly as the roll draws them (the headless Tone returns at once: no pacing).
void BM_RollFifteenFrames(benchmark::State& state) {
  BenchTable table;
  table.platform.SeedRandom(12345);
  for (auto _ : state) {
    for (int frame = 1; frame <= 15; ++frame) {
      game.die1 = uint8_t(RandomBelow(6));
      game.die2 = uint8_t(RandomBelow(6));
      DrawDice(game.die1, game.die2);
      Tone(19, 0);
    }
    benchmark::DoNotOptimize(game.die1);
  }
}
BENCHMARK(BM_RollFifteenFrames)->Unit(benchmark::kMicrosecond);

// The whole RollDice on an empty table: the frames plus a settlement with nothing to settle.
void BM_RollDiceEmptyTable(benchmark::State& state) {
  BenchTable table;
  table.platform.SeedRandom(12345);
  for (auto _ : state) {
    ClearAllBetSlots();
    CarryOutRoll();
  }
}
BENCHMARK(BM_RollDiceEmptyTable)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
