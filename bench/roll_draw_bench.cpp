// The drawing cost of a roll on the real Qt platform (offscreen): the fifteen dice frames and the settlement's redraws.
//
// The game's own RollDice runs on a QtPlatform whose Tone lets the window repaint but does not wait out
// its ticks, so each frame is drawn into the table picture and painted to the window exactly where the
// game paints it, and nothing of the roll's pacing is counted. A winner dialog is answered with Enter
// as soon as it has been painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "display/display.h"
#include "model/game_state.h"
#include "platform/qt/qt_platform.h"
#include "settlement/settlement.h"
#include "shell/shell.h"

namespace {

constexpr int kWinnerDialog = 2;

// The Qt platform without the roll's pacing, answering every dialog once it is on the screen.
class UnpacedPlatform : public QtPlatform {
 public:
  UnpacedPlatform() {
    watcher_.platform = this;
    qApp->installEventFilter(&watcher_);
  }
  ~UnpacedPlatform() override { qApp->removeEventFilter(&watcher_); }

  void Tone(int /*frequency*/, int /*length*/) override { QCoreApplication::processEvents(QEventLoop::AllEvents); }

  void ShowDialog(int dialog) override {
    ++dialogsShown;
    watcher_.dialog = dialog;
    watcher_.answered = false;
    watcher_.window = nullptr;
    QtPlatform::ShowDialog(dialog);
    watcher_.window = DialogWindow(dialog);
    // Should the window never be painted, Enter is pressed anyway.
    QTimer::singleShot(1000, &watcher_, [this] { watcher_.Answer(); });
  }

  int64_t dialogsShown = 0;
  int64_t tablePaints = 0;

 private:
  struct Watcher : QObject {
    UnpacedPlatform* platform = nullptr;
    int dialog = -1;
    QWidget* window = nullptr;
    bool answered = true;
    void Answer() {
      if (answered || window == nullptr) return;
      answered = true;
      QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
      QWidget* widget = static_cast<QWidget*>(watched);
      if (widget == platform->Table()) ++platform->tablePaints;
      if (!answered && window != nullptr && widget->window() == window) Answer();
      return false;
    }
  };
  Watcher watcher_;
};

UnpacedPlatform* platform = nullptr;

void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The game as it stands after start-up, the window on the screen and painted.
void StartTable() {
  game = GameState{};
  platform->SeedRandom(12345);
  TableSettings settings;
  settings.startingCash = 100000;
  settings.soundOn = 1;
  OpenTable(&settings);
  Settle();
}

void StopTable() {
  FreeBitmaps();
  platform->CloseMainWindow();
  Settle();
}

enum class Bets { None, PassLineOdds, Busy };

// The point is 6 and the player's chips are down: nothing, a pass line with double odds, or a busy
// table (pass line and odds, a come bet with odds on 8, place bets on 5 and 9, the field, hard 6).
void LayTable(Bets bets) {
  ClearAllBetSlots();
  game.cash = 100000;
  game.rideAmount = 0;
  game.point = 6;
  if (bets != Bets::None) {
    game.passLineBet = 10;
    game.passLineOddsBet = 20;
  }
  if (bets == Bets::Busy) {
    game.comeBet8 = 10;
    game.comeOdds8 = 20;
    game.placeBet5 = 5;
    game.placeBet9 = 5;
    game.fieldBet = 5;
    game.hardSixBet = 5;
  }
  ErasePuckRow();
  DrawPuck(game.point);
  RepaintTable();
  Settle();
}

void Counters(benchmark::State& state, int64_t paints, int64_t dialogs) {
  state.counters["tablePaints"] = benchmark::Counter(double(paints), benchmark::Counter::kAvgIterations);
  state.counters["winnerDialogs"] = benchmark::Counter(double(dialogs), benchmark::Counter::kAvgIterations);
}

// The fifteen frames as RollDice draws them, each painted to the window, at a zoom (100 and 300 %).
void BM_RollFifteenFrames(benchmark::State& state) {
  platform->SetZoom(int(state.range(0)));
  StartTable();
  const int64_t paints = platform->tablePaints;
  for (auto _ : state) {
    for (int frame = 1; frame <= 15; ++frame) {
      game.die1 = uint8_t(RandomBelow(6));
      game.die2 = uint8_t(RandomBelow(6));
      DrawDice(game.die1, game.die2);
      Tone(1000, 0);
    }
    Settle();
  }
  Counters(state, platform->tablePaints - paints, 0);
  StopTable();
  platform->SetZoom(100);
}
BENCHMARK(BM_RollFifteenFrames)->ArgName("zoom")->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// One whole RollDice (frames, count, settlement, redraws, winner dialogs) with the point on 6.
void BM_RollDice(benchmark::State& state, Bets bets) {
  StartTable();
  int64_t paints = 0;
  const int64_t dialogs = platform->dialogsShown;
  for (auto _ : state) {
    state.PauseTiming();
    LayTable(bets);
    const int64_t before = platform->tablePaints;
    state.ResumeTiming();
    CarryOutRoll();
    Settle();
    state.PauseTiming();
    paints += platform->tablePaints - before;
    state.ResumeTiming();
  }
  Counters(state, paints, platform->dialogsShown - dialogs);
  StopTable();
}
BENCHMARK_CAPTURE(BM_RollDice, empty, Bets::None)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RollDice, pass_line_odds, Bets::PassLineOdds)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RollDice, busy, Bets::Busy)->Unit(benchmark::kMicrosecond);

// The settlement's part alone: the dice already thrown (seeded), SettleRoll and its repaints.
void BM_SettleRoll(benchmark::State& state, Bets bets) {
  StartTable();
  int64_t paints = 0;
  const int64_t dialogs = platform->dialogsShown;
  for (auto _ : state) {
    state.PauseTiming();
    LayTable(bets);
    game.die1 = uint8_t(RandomBelow(6));
    game.die2 = uint8_t(RandomBelow(6));
    DrawDice(game.die1, game.die2);
    Settle();
    game.diceTotal = game.die1 + game.die2 + 2;
    const int64_t before = platform->tablePaints;
    state.ResumeTiming();
    SettleRoll();
    Settle();
    state.PauseTiming();
    paints += platform->tablePaints - before;
    state.ResumeTiming();
  }
  Counters(state, paints, platform->dialogsShown - dialogs);
  StopTable();
}
BENCHMARK_CAPTURE(BM_SettleRoll, empty, Bets::None)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SettleRoll, pass_line_odds, Bets::PassLineOdds)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SettleRoll, busy, Bets::Busy)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform unless another is asked for; a settings folder of its own, never the player's.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::filesystem::path config = std::filesystem::temp_directory_path() / "zandek-roll-draw-bench";
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  QApplication application(argc, argv);
  QApplication::setFont(GameFont());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  {
    ::Table table;
    CurrentTableScope current(table);
    UnpacedPlatform unpaced;
    platform = &unpaced;
    SetCurrentPlatform(&unpaced);
    benchmark::RunSpecifiedBenchmarks();
    SetCurrentPlatform(nullptr);
    platform = nullptr;
  }
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(config, ignored);
  return 0;
}
