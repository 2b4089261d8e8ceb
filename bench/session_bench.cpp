// The session's cost: memory of the record (and the script beside it) after 1,000,000 rolls, and time per roll.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "model/game_state.h"
#include "model/table_events.h"
#include "runner/headless_game.h"
#include "session/record.h"
#include "session/script_writer.h"
#include "session/session.h"

namespace {

// What the record holds on the heap and in itself, from its containers' capacities.
size_t RecordBytes() {
  const SessionRecord& r = sessionRecord;
  size_t bytes = sizeof r + r.chart.capacity() * sizeof(int64_t) + r.pending.capacity() * sizeof(BetDecided);
  for (const BetKindTotals& k : r.betKinds) bytes += sizeof k + k.name.capacity();
  for (const RollRecord& roll : r.recent) bytes += sizeof roll + roll.bets.capacity() * sizeof(BetDecided);
  return bytes;
}

size_t HeapInUse() {
  return mallinfo2().uordblks;
}

// A pass line with double odds, a field bet and a place 6 placed again whenever one is missing.
void BM_SessionMillionRolls(benchmark::State& state) {
  const int64_t rolls = state.range(0);
  for (auto _ : state) {
    HeadlessGame table(TableSettings{}, 1);
    table.keepWinners = false;
    InstallSession();
    TellTableEvent(TableEvent::Opened);
    // One game all through: a bankroll the house edge cannot use up in a million rolls.
    game.cash = 1000000000;
    StartSessionRecord();
    const size_t heapBefore = HeapInUse();
    uint32_t dice = 12345;
    for (int64_t i = 0; i < rolls; ++i) {
      if (game.passLineBet == 0 && game.point == 0) table.Menu(17, "10");
      if (game.passLineOddsBet == 0 && game.point != 0) table.Menu(47, "20");
      if (game.fieldBet == 0) table.Menu(36, "5");
      if (game.placeBet6 == 0) table.Menu(22, "6");
      dice = dice * 1103515245u + 12345u;
      table.Roll(1 + int((dice >> 16) % 6), 1 + int((dice >> 8) % 6));
    }
    const size_t heapAfter = HeapInUse();
    state.counters["record_bytes"] = double(RecordBytes());
    state.counters["script_bytes"] = double(sessionScript.writer.text.size());
    state.counters["script_capacity_bytes"] = double(sessionScript.writer.text.capacity());
    state.counters["heap_growth_bytes"] = double(heapAfter - heapBefore);
    state.counters["rolls_in_record"] = double(sessionRecord.rolls);
    RemoveSession();
  }
  state.SetItemsProcessed(state.iterations() * rolls);
}
BENCHMARK(BM_SessionMillionRolls)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
