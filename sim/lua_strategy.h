// A strategy written by the player in Lua 5.4: it sees the table read-only and acts through the bet
// dialog and the winner dialog, as a player at the window does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runner/headless_game.h"
#include "sim/strategy.h"

struct lua_State;

namespace sim {

class CallThread;

// What a script may do at the table: the acts of the bet dialog, through the game's own menus.
class TableActs {
 public:
  virtual ~TableActs() = default;
  // The bet dialog of `item` answered with `amount` (cut and limited by the table as typed there).
  virtual void OfferBet(int item, int32_t amount) = 0;
  // The bet dialog of `item` answered with "Take Back Bet" checked.
  virtual void TakeBackBet(int item) = 0;
};

// The script's functions: roll(t) before every roll, win(t, w) at every winner dialog (optional).
// The script runs with the base, string, table, math, utf8 and coroutine libraries only: it cannot
// read or write files, run commands or load compiled chunks. A call that is still running at a tick of its
// thread's CPU clock (every 50 ms) is stopped once it has run more than kInstructionBudget virtual-machine
// instructions from then on (from its start once the script has made a coroutine), and the script may hold
// at most kMemoryLimit bytes. A call (or the closing of the script, which runs its finalizers) that has
// used kCpuLimitSeconds of CPU time, as one library call that never returns, ends the whole run at once:
// status 2 and a message naming the script on standard error (once, whichever shard's thread ran out).

class LuaStrategy {
 public:
  static constexpr int kInstructionBudget = 10000000;
  static constexpr size_t kMemoryLimit = 64u << 20;
  static constexpr int kCpuLimitSeconds = 5;

  // Loads and runs the script's main chunk; `unit` is its global `unit`, `seed` seeds math.random.
  // Throws Fault.
  // With `watchdogEndsCall` (the window, whose process is the game), a call that reaches the watchdog's
  // limit is abandoned where it stands, with the script's state, and throws Fault, rather than ending the
  // process; the strategy plays no more.
  // With `thread`, the strategy lives on that thread's worker (where it is made, called and destroyed) and
  // reaches the table on the thread's owner through requests; once the player stops the thread, the call in
  // progress ends with a Fault (left where it stands if it does not end by itself soon) and plays no more.
  LuaStrategy(const std::string& file, int32_t unit, uint32_t seed, TableActs& acts, bool watchdogEndsCall = false,
              CallThread* thread = nullptr);
  ~LuaStrategy();
  LuaStrategy(const LuaStrategy&) = delete;
  LuaStrategy& operator=(const LuaStrategy&) = delete;

  // Beside the window (with a CallThread), on the table's thread before each BeforeRoll and OnWin: the
  // view copied from the table as it stands.
  void CopyView();
  // Calls roll(t); throws Fault.
  void BeforeRoll();
  // Calls win(t, w) for the winner dialog shown; `fallback` answers when the script has no win or
  // returns nil. An error is kept (and `fallback` answers) until ThrowIfFailed, as the dialog is
  // answered from inside the game's settlement.
  WinnerChoice OnWin(const WinnerShown& winner, WinnerChoice fallback);
  bool HasWin() const { return hasWin_; }
  void ThrowIfFailed();

  struct State;  // what the Lua functions reach through the state's extra space

 private:
  void Start(int32_t unit, uint32_t seed);  // all of the constructor that may throw
  void Close();
  void Call(int arguments, int results, const char* function);
  void Refresh();

  lua_State* L_ = nullptr;
  std::unique_ptr<State> state_;
  bool abandoned_ = false;  // a call was abandoned at the watchdog's limit: the state is never touched again
  bool hasWin_ = false;
  int lastPoint_ = 0;
  std::string failure_;
};

}  // namespace sim
