// A strategy written by the player in Lua 5.4, run in a state of its own with the safe libraries only.
//
// The script sees the table through `t`, a read-only view of the table as it stood when the call began:
// a plain table behind a proxy, so reading a field costs one table lookup. A field is put into it the
// first time the script reads it, and from then on rewritten before a call only when it changed, so the
// fields a script never reads cost nothing. Functions called from Lua may end in lua_error, which unwinds with
// longjmp: the C++ work is done in helpers that have returned (and destroyed what they built) by then.
//
// The endless-call stop: a count hook slows every instruction of every call, so a call runs without one.
// A timer on the thread's CPU clock ticks every kTickMs, and a call still running at a tick gets the count
// hook from there on: kInstructionBudget more instructions, then it is stopped. A coroutine would escape
// that (the tick reaches the main thread only), so once a script makes one every call counts from its
// start, as every coroutine made then inherits the count. The hook fires every kHookStep instructions of
// a thread and counts its firings for the call it fires in, so a coroutine resumed on every roll is
// measured call by call, never for all the calls it has run in.
//
// The watchdog: what the count hook cannot stop (one library call that never returns, as string.rep of an
// empty string a huge number of times or a pattern that backtracks for ever) is caught by the same tick.
// Finalizers, which the collector runs with every hook off, are refused where a script would give one. A
// call of the script, or the closing of its state, that has used kCpuLimitSeconds of its thread's CPU time
// ends the whole run at once with status 2 and a message naming the script. The program's own work on the
// Lua state runs in protected calls or cannot raise, and a panic (an error outside any protected call)
// ends the run the same way. Where the process is the game (the window's autoplay), a call at the
// watchdog's limit is left instead: the tick jumps back to where the call began (never from inside the
// allocator or the program's own code behind bet(), which wait for the next tick), the script's state is
// abandoned unclosed, and the run ends with a Fault.
//
// Beside the window, the script runs on a worker thread (see CallThread) and the table stays on the
// window's: before each call the window's thread copies every field of the view for it, and each bet()
// is carried out there. When the player stops, the next tick gives the call the count hook that stops it
// at its next instruction, and a call still in one library call two ticks later is left as at the
// watchdog's limit.
#include "sim/lua_strategy.h"

#include <setjmp.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <lua.hpp>
#include <mutex>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "session/script_command.h"
#include "sim/call_thread.h"
#include "sim/record.h"
#include "sim/strategy.h"

namespace sim {

namespace {

// The view's fields besides the bet slots, in the order Refresh reads them.
constexpr const char* kFieldNames[] = {"cash",         "rack",       "point",        "die1",       "die2",
                                       "total",        "minimumBet", "oddsMultiple", "allBetsOff", "betsWorkOnComeOut",
                                       "shooterRolls", "rolls"};
constexpr int kPlainFields = int(sizeof kFieldNames / sizeof kFieldNames[0]);
constexpr int kSlots = int(sizeof betSlots / sizeof betSlots[0]);
constexpr int kFields = kPlainFields + kSlots;

// A bet the script names: its menu item and the slot it lands on, and the name as the script wrote it. A
// name given again is found by its text: a Lua string's address says nothing once the string is freed.
struct Target {
  int item = 0;
  int slot = -1;  // in betSlots
  std::string name;
};

// The answer's word, as a script's "winner" line says it.
const char* ChoiceName(WinnerChoice c) {
  return WinnerWord(WinnerButton(c));
}

}  // namespace

struct LuaStrategy::State {
  TableActs* acts = nullptr;
  lua_State* L = nullptr;  // the main thread
  std::string file;
  size_t memory = 0;
  bool inRoll = false;
  bool countAlways = false;  // the script has made a coroutine: every call counts its instructions
  bool hasTimer = false;
  timer_t timer{};
  volatile std::sig_atomic_t hooked = 0;    // a tick gave the running call the count hook
  unsigned callSerial = 0, hookSerial = 0;  // the call now running, and the one the firings are counted for
  int firings = 0;
  bool stopping = false;    // the call ran past its budget: every instruction stops it
  unsigned tickSerial = 0;  // the call the watchdog's ticks are counted for, and how many it has had
  int ticksInCall = 0;
  // Set while the script's call is in code the watchdog must not leave midway (the allocator, the
  // program's own C++ behind bet(), standard error): an abandoned call waits for the next tick.
  volatile std::sig_atomic_t inHost = 0;
  bool watchdogEndsCall = false;
  std::string watchdogFault;  // the watchdog's message, made ahead (a signal handler cannot build it),
  std::string watchdogText;   // and as standard error shows it
  int64_t shooterRolls = 0, rolls = 0;
  int32_t* slotAt[kSlots] = {};  // where each bet slot of the view is read from
  bool slotsInRow = false;       // the slots stand one after another in the record, in the view's order
  // The table as the call found it, kept at the script's first act of the call: until then a field first
  // read is read from the table itself.
  bool acted = false;
  int64_t plainAtAct[kPlainFields] = {};
  int32_t slotsAtAct[kSlots] = {};
  int64_t shadow[kFields] = {};  // what the data table holds of each watched field
  bool watched[kFields] = {};    // read by the script: kept in the data table
  int watchedList[kFields] = {};
  int watchedCount = 0;
  std::vector<Target> targets;  // the bets named so far
  std::string error;            // of the last act refused
  // Beside the window: the thread the table is on, every field of the view as the call began (copied
  // there), and the ticks the call has had since the player stopped it.
  CallThread* thread = nullptr;
  int64_t atStart[kFields] = {};
  int ticksStopped = 0;
  int32_t actedSlot = 0;  // the slot of the last bet acted on, after the act
};

namespace {

// What the main thread's stack holds between calls.
enum StackSlot { kView = 1, kData, kKeys, kRoll, kWin };

constexpr long kTickMs = 50;

LuaStrategy::State& StateOf(lua_State* L) {
  return **static_cast<LuaStrategy::State**>(lua_getextraspace(L));
}

// The allocator: the script's memory is held under LuaStrategy::kMemoryLimit.
void* Allocate(void* ud, void* ptr, size_t osize, size_t nsize) {
  auto* s = static_cast<LuaStrategy::State*>(ud);
  const size_t old = ptr != nullptr ? osize : 0;
  if (nsize == 0) {
    s->inHost = s->inHost + 1;
    std::free(ptr);
    s->inHost = s->inHost - 1;
    s->memory -= old;
    return nullptr;
  }
  if (nsize > old && s->memory - old + nsize > LuaStrategy::kMemoryLimit) return nullptr;
  s->inHost = s->inHost + 1;
  void* block = std::realloc(ptr, nsize);
  s->inHost = s->inHost - 1;
  if (block == nullptr) return nullptr;
  s->memory = s->memory - old + nsize;
  return block;
}

// The states of calls left at the watchdog's limit: never closed (their C code was left midway), so held
// here for the process's life on purpose, each under kMemoryLimit.
void KeepAbandoned(lua_State* L) {
  static std::mutex m;
  static auto* const kept = new std::vector<lua_State*>();  // never destroyed: held to the very end
  const std::lock_guard<std::mutex> lock(m);
  kept->push_back(L);
}

// A field of the view as the table stands now.
[[gnu::always_inline]] inline int64_t FieldNow(const LuaStrategy::State& s, int i) {
  switch (i) {
    case 0:
      return game.cash;
    case 1:
      return game.rackAmount;
    case 2:
      return game.point;
    case 3:
      return game.die1 + 1;
    case 4:
      return game.die2 + 1;
    case 5:
      return game.diceTotal;
    case 6:
      return TableMinimum();  // the least the table takes: its own minimum where it sets a higher one
    case 7:
      return game.oddsMultiple;
    case 8:
      return game.allBetsOff;
    case 9:
      return game.betsWorkOnComeOut;
    case 10:
      return s.shooterRolls;
    case 11:
      return s.rolls;
    default:
      return *s.slotAt[i - kPlainFields];
  }
}
static_assert(kPlainFields == 12, "FieldNow reads every plain field");

constexpr int kShooterRollsField = 10, kRollsField = 11, kPointField = 2, kTotalField = 5;

// A field of the view as the call began: on the table's thread, the table itself (unchanged until the
// script's first act); beside the window, the copy made there. The roll counts are the script's own.
[[gnu::always_inline]] inline int64_t FieldAtStart(const LuaStrategy::State& s, int i) {
  if (s.thread == nullptr || i == kShooterRollsField || i == kRollsField) return FieldNow(s, i);
  return s.atStart[i];
}

const char* const kStoppedText = "the player stopped the strategy";

constexpr int kHookStep = 1000000;
static_assert(LuaStrategy::kInstructionBudget % kHookStep == 0);

// The count hook: a call that runs past its budget is stopped where it is. Its first firing in a call
// may count instructions of an earlier one, so the budget is the firings after it. From then on every
// instruction stops the call again, so that a script catching the error with pcall cannot go on.
void CountInstructions(lua_State* L, lua_Debug* ar) {
  LuaStrategy::State& s = StateOf(L);
  if (s.thread != nullptr && s.thread->StopAsked()) {
    s.stopping = true;
    lua_sethook(L, CountInstructions, LUA_MASKCOUNT, 1);
    lua_pushstring(L, kStoppedText);
    lua_error(L);
  }
  if (s.hookSerial != s.callSerial) {
    s.hookSerial = s.callSerial;
    s.firings = 0;
  }
  if (!s.stopping && s.firings++ < LuaStrategy::kInstructionBudget / kHookStep) {
    if (lua_gethookcount(L) != kHookStep) lua_sethook(L, CountInstructions, LUA_MASKCOUNT, kHookStep);
    return;
  }
  s.stopping = true;
  lua_sethook(L, CountInstructions, LUA_MASKCOUNT, 1);
  lua_getinfo(L, "Sl", ar);
  lua_pushfstring(L, "%s:%d: the script ran more than %d instructions without returning (an endless loop?)",
                  ar->short_src, ar->currentline, LuaStrategy::kInstructionBudget);
  lua_error(L);
}

// The call this thread is running, for the tick (a signal on this thread).
thread_local LuaStrategy::State* tCalling = nullptr;
// Where a call the watchdog abandons jumps back to (in LuaStrategy::Call), when its strategy asked so.
thread_local sigjmp_buf* tEscape = nullptr;

// Set by the first call that runs out of time: the shards on other threads say nothing more.
std::atomic_flag watchdogEnding = ATOMIC_FLAG_INIT;

constexpr int kWatchdogTicks = int(LuaStrategy::kCpuLimitSeconds * 1000 / kTickMs);

// The tick: a call still running gets the count hook (Lua allows lua_sethook from a signal handler), and
// a call that has run for the watchdog's limit ends the run.
void OnTick(int, siginfo_t*, void*) {
  LuaStrategy::State* s = tCalling;
  if (s == nullptr) return;
  if (s->tickSerial != s->callSerial) {
    s->tickSerial = s->callSerial;
    s->ticksInCall = 0;
    s->ticksStopped = 0;
  }
  if (s->thread != nullptr && s->thread->StopAsked()) {
    // The player stopped: the count hook ends the call at its next instruction; a call still in one library
    // call two ticks later is left where it stands, as at the watchdog's limit.
    if (++s->ticksStopped >= 2 && s->watchdogEndsCall && tEscape != nullptr && s->inHost == 0) siglongjmp(*tEscape, 2);
    if (lua_gethookcount(s->L) != 1) {
      s->hooked = 1;
      lua_sethook(s->L, CountInstructions, LUA_MASKCOUNT, 1);
    }
    return;
  }
  if (++s->ticksInCall >= kWatchdogTicks && s->watchdogEndsCall && tEscape != nullptr) {
    // The call is left where it stands (its state is never used again), unless it is in the program's
    // own code: then at the next tick.
    if (s->inHost == 0) siglongjmp(*tEscape, 1);
    return;
  }
  if (s->ticksInCall >= kWatchdogTicks) {
    // Only what is safe in a signal handler: the message written out once, and the end of the process.
    if (watchdogEnding.test_and_set()) {
      for (;;) ::pause();  // another thread is ending the process
    }
    const ssize_t written = ::write(STDERR_FILENO, s->watchdogText.data(), s->watchdogText.size());
    (void)written;
    ::_exit(2);
  }
  if (lua_gethook(s->L) == nullptr) {
    s->hooked = 1;
    lua_sethook(s->L, CountInstructions, LUA_MASKCOUNT, kHookStep);
  }
}

// An error outside every protected call: Lua would abort the process. The run ends with the message.
int Panic(lua_State* L) {
  const char* message = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "an error that is not a string";
  std::fflush(stdout);
  std::fprintf(stderr, "zandek-sim: %s: Lua failed outside a protected call: %s\n", StateOf(L).file.c_str(), message);
  std::fflush(stderr);
  std::_Exit(2);
}

// win(t, w) with its arguments built inside the protected call, where running out of memory is an error of
// the script: 1 win, 2 the view, 3 the winner shown (a light userdata).
int CallWin(lua_State* L) {
  const auto* winner = static_cast<const WinnerShown*>(lua_touserdata(L, 3));
  lua_settop(L, 2);
  lua_createtable(L, 0, 4);
  lua_pushlstring(L, winner->name.data(), winner->name.size());
  lua_setfield(L, -2, "name");
  lua_pushinteger(L, winner->total);
  lua_setfield(L, -2, "total");
  lua_pushinteger(L, winner->bet);
  lua_setfield(L, -2, "bet");
  lua_pushinteger(L, winner->winnings);
  lua_setfield(L, -2, "winnings");
  lua_call(L, 2, 1);
  return 1;
}

// A timer on this thread's CPU clock that ticks every kTickMs; false when the system has none.
bool StartTicking(timer_t& timer) {
  static std::once_flag handler;
  std::call_once(handler, [] {
    struct sigaction action = {};
    action.sa_sigaction = OnTick;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGVTALRM, &action, nullptr);
  });
  struct sigevent event = {};
  event.sigev_notify = SIGEV_THREAD_ID;
  event.sigev_signo = SIGVTALRM;
  event._sigev_un._tid = gettid();
  if (timer_create(CLOCK_THREAD_CPUTIME_ID, &event, &timer) != 0) return false;
  const struct timespec tick = {0, kTickMs * 1000000};
  const struct itimerspec every = {tick, tick};
  if (timer_settime(timer, 0, &every, nullptr) == 0) return true;
  timer_delete(timer);
  return false;
}

// coroutine.create and coroutine.wrap: from the first coroutine on, every call counts its instructions.
int MakeCoroutine(lua_State* L) {
  LuaStrategy::State& s = StateOf(L);
  if (!s.countAlways) {
    s.countAlways = true;
    lua_sethook(s.L, CountInstructions, LUA_MASKCOUNT, kHookStep);
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

int RefuseWrite(lua_State* L) {
  return luaL_error(L, "the table is read-only: act through bet() and takeback()");
}

// The data table's __index: a field not read before. It goes into the data table as it stood when the
// call began, and is kept up to date from then on. A name that is no field is an error at the script's
// line that reads it (a misspelt name would otherwise read nil and bet nothing, silently).
int ReadField(lua_State* L) {
  LuaStrategy::State& s = StateOf(L);
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));  // the field's number, from its name
  int isNumber = 0;
  const lua_Integer field = lua_tointegerx(L, -1, &isNumber);
  if (isNumber == 0 || field < 0 || field >= kFields) {
    const bool named = lua_type(L, 2) == LUA_TSTRING;
    const char* name = named ? lua_tostring(L, 2) : luaL_tolstring(L, 2, nullptr);
    luaL_where(L, 1);  // the line of the script that reads it
    lua_pushfstring(L,
                    named ? "the table has no field \"%s\" (zandek-sim(6) names them all)"
                          : "the table has no field [%s] (zandek-sim(6) names them all)",
                    name);
    lua_concat(L, 2);
    return lua_error(L);
  }
  const int i = int(field);
  const int64_t value = !s.acted           ? FieldAtStart(s, i)
                        : i < kPlainFields ? s.plainAtAct[i]
                                           : s.slotsAtAct[i - kPlainFields];
  if (!s.watched[i]) {
    s.watched[i] = true;
    s.watchedList[s.watchedCount++] = i;
  }
  s.shadow[i] = value;
  lua_pushvalue(L, 2);
  lua_pushinteger(L, value);
  lua_rawset(L, 1);
  lua_pushinteger(L, value);
  return 1;
}

constexpr const char* kWhyNot = "a strategy cannot read or write files, run commands or load code";

int Unavailable(lua_State* L) {
  return luaL_error(L, "%s is not available: %s", lua_tostring(L, lua_upvalueindex(1)), kWhyNot);
}

int UnavailableLibrary(lua_State* L) {
  const char* field = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : "?";
  return luaL_error(L, "%s.%s is not available: %s", lua_tostring(L, lua_upvalueindex(1)), field, kWhyNot);
}

// setmetatable, refusing a metatable with a finalizer (__gc): the collector runs finalizers with every hook
// off, so nothing but the watchdog could stop one that never returns, and the watchdog ends the game with it.
int SetMetatable(lua_State* L) {
  if (lua_type(L, 2) == LUA_TTABLE) {
    lua_pushliteral(L, "__gc");
    if (lua_rawget(L, 2) != LUA_TNIL)
      return luaL_error(L, "setmetatable: a strategy cannot give a table a finalizer (__gc)");
    lua_pop(L, 1);
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

// math.randomseed: with numbers, as Lua seeds; without, from the run's seed again (and how often it was
// asked), never from the clock, so that a seeded run stays the same run.
int RandomSeed(lua_State* L) {
  const bool given = lua_gettop(L) > 0;
  lua_pushvalue(L, lua_upvalueindex(1));  // Lua's own
  lua_insert(L, 1);
  if (!given) {
    lua_Integer asked = lua_tointeger(L, lua_upvalueindex(3)) + 1;
    lua_pushinteger(L, asked);
    lua_replace(L, lua_upvalueindex(3));
    lua_pushvalue(L, lua_upvalueindex(2));  // the run's seed
    lua_pushinteger(L, asked);
  }
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

// print writes to standard error, so that it never mixes with the report.
int PrintToStandardError(lua_State* L) {
  const int n = lua_gettop(L);
  for (int i = 1; i <= n; ++i) {
    size_t length = 0;
    const char* text = luaL_tolstring(L, i, &length);
    LuaStrategy::State& s = StateOf(L);
    s.inHost = s.inHost + 1;
    if (i > 1) std::fputc('\t', stderr);
    std::fwrite(text, 1, length, stderr);
    s.inHost = s.inHost - 1;
    lua_pop(L, 1);
  }
  StateOf(L).inHost = StateOf(L).inHost + 1;
  std::fputc('\n', stderr);
  StateOf(L).inHost = StateOf(L).inHost - 1;
  return 0;
}

// Finds what a bet name not named before stands for; false with s.error set when the script may not name it.
bool FindTarget(LuaStrategy::State& s, const char* name, size_t length, Target& target) {
  try {
    const std::string key(name, length);
    const int row = FindBetRow(key);
    if (row < 0) {
      s.error = "no bet is named \"" + key + "\"";
      return false;
    }
    const BetRow& r = BetRows()[size_t(row)];
    if (r.slotName[0] == '\0') {
      s.error = "\"" + key + "\" stands behind every number: name one, as comeOdds6 or dontComeOdds8";
      return false;
    }
    for (int i = 0; i < kSlots; ++i)
      if (std::strcmp(betSlots[i].name, r.slotName) == 0) target = Target{r.item, i, key};
    if (target.slot < 0) {
      s.error = "\"" + key + "\" has no slot";
      return false;
    }
    s.targets.push_back(target);
    return true;
  } catch (const std::exception& e) {
    s.error = e.what();
    return false;
  }
}

// The bet dialog answered for the script; false with s.error set when the act failed.
bool Act(LuaStrategy::State& s, const Target& target, lua_Integer amount, bool takeBack) {
  try {
    if (takeBack)
      s.acts->TakeBackBet(target.item);
    else
      s.acts->OfferBet(target.item, int32_t(amount));
    return true;
  } catch (const std::exception& e) {
    s.error = e.what();
    return false;
  }
}

// The act carried out on the table's thread, and the bet's slot read after it (s.actedSlot); false with
// s.error set when the act failed or the player has stopped the calls.
bool ActOnTable(LuaStrategy::State& s, const Target& target, lua_Integer amount, bool takeBack) {
  auto act = [&] {
    const bool done = Act(s, target, amount, takeBack);
    if (done) s.actedSlot = *s.slotAt[target.slot];
    return done;
  };
  if (s.thread == nullptr) return act();
  bool done = false;
  try {
    if (!s.thread->OnOwner([&] { done = act(); })) s.error = kStoppedText;
  } catch (const std::exception& e) {
    s.error = e.what();
  }
  return done;
}

int BetOrTakeBack(lua_State* L, bool takeBack) {
  const char* what = takeBack ? "takeback" : "bet";
  size_t length = 0;
  const char* name = luaL_checklstring(L, 1, &length);
  lua_Integer amount = 0;
  if (!takeBack) {
    // A float counts when it is a whole number; lua_tointegerx converts only those, and never overflows.
    int whole = 0;
    if (lua_type(L, 2) == LUA_TNUMBER) amount = lua_tointegerx(L, 2, &whole);
    if (whole == 0) {
      const lua_Number n = lua_type(L, 2) == LUA_TNUMBER ? lua_tonumber(L, 2) : 0.5;
      if (n == std::floor(n) && std::fabs(n) > 1e18)  // whole, but beyond 64 bits
        return luaL_error(L, "bet: the amount must be from 1 to %I dollars", lua_Integer(kMostCash));
      return luaL_error(L, "bet: the amount must be a whole number of dollars");
    }
    // At most what cash may hold before a roll, so that a top-up for it stays inside 32 bits.
    if (amount < 1 || amount > kMostCash)
      return luaL_error(L, "bet: the amount must be from 1 to %I dollars, not %I", lua_Integer(kMostCash), amount);
  }
  LuaStrategy::State& s = StateOf(L);
  if (!s.inRoll) return luaL_error(L, "%s() may be called only from roll(t)", what);
  const Target* target = nullptr;
  for (const Target& t : s.targets)
    if (t.name.size() == length && std::memcmp(t.name.data(), name, length) == 0) target = &t;
  if (target == nullptr) {
    Target found;
    s.inHost = s.inHost + 1;
    const bool known = FindTarget(s, name, length, found);
    s.inHost = s.inHost - 1;
    if (!known) return luaL_error(L, "%s: %s", what, s.error.c_str());
    target = &s.targets.back();
  }
  if (!s.acted) {
    // The view keeps showing the table as the call found it.
    for (int i = 0; i < kPlainFields; ++i) s.plainAtAct[i] = FieldAtStart(s, i);
    if (s.thread != nullptr)
      for (int i = 0; i < kSlots; ++i) s.slotsAtAct[i] = int32_t(s.atStart[kPlainFields + i]);
    else if (s.slotsInRow)
      std::memcpy(s.slotsAtAct, s.slotAt[0], sizeof s.slotsAtAct);
    else
      for (int i = 0; i < kSlots; ++i) s.slotsAtAct[i] = *s.slotAt[i];
    s.acted = true;
  }
  // s.targets holds the target (nothing in this frame is left to destroy when luaL_error unwinds).
  s.inHost = s.inHost + 1;
  const bool acted = ActOnTable(s, *target, amount, takeBack);
  s.inHost = s.inHost - 1;
  if (!acted) return luaL_error(L, "%s: %s", what, s.error.c_str());
  lua_pushinteger(L, s.actedSlot);
  return 1;
}

int Bet(lua_State* L) {
  return BetOrTakeBack(L, false);
}
int TakeBack(lua_State* L) {
  return BetOrTakeBack(L, true);
}

}  // namespace

LuaStrategy::LuaStrategy(const std::string& file, int32_t unit, uint32_t seed, TableActs& acts, bool watchdogEndsCall,
                         CallThread* thread)
    : state_(std::make_unique<State>()) {
  state_->acts = &acts;
  state_->thread = thread;
  state_->watchdogEndsCall = watchdogEndsCall;
  state_->file = file;
  L_ = lua_newstate(Allocate, state_.get());
  if (L_ == nullptr) throw Fault{file + ": cannot start Lua"};
  state_->L = L_;
  *static_cast<State**>(lua_getextraspace(L_)) = state_.get();
  lua_atpanic(L_, Panic);
  state_->watchdogFault = file + ": the script used more than " + std::to_string(kCpuLimitSeconds) +
                          " seconds of CPU time in one call without returning (an endless loop in a library call"
                          " or a finalizer?)";
  state_->watchdogText = "zandek-sim: " + state_->watchdogFault + "\n";
  // Without a timer every call counts its instructions.
  state_->hasTimer = StartTicking(state_->timer);
  state_->countAlways = !state_->hasTimer;
  try {
    Start(unit, seed);
  } catch (...) {
    Close();
    throw;
  }
}

void LuaStrategy::Start(int32_t unit, uint32_t seed) {
  const std::string& file = state_->file;
  // The safe libraries; of the base library's functions the loaders go.
  static const luaL_Reg kLibraries[] = {{LUA_GNAME, luaopen_base},        {LUA_TABLIBNAME, luaopen_table},
                                        {LUA_STRLIBNAME, luaopen_string}, {LUA_MATHLIBNAME, luaopen_math},
                                        {LUA_UTF8LIBNAME, luaopen_utf8},  {LUA_COLIBNAME, luaopen_coroutine}};
  for (const luaL_Reg& library : kLibraries) {
    luaL_requiref(L_, library.name, library.func, 1);
    lua_pop(L_, 1);
  }
  // What a strategy may not reach answers with why, rather than as a missing global.
  for (const char* name : {"dofile", "loadfile", "load", "require", "collectgarbage"}) {
    lua_pushstring(L_, name);
    lua_pushcclosure(L_, Unavailable, 1);
    lua_setglobal(L_, name);
  }
  for (const char* name : {"io", "os", "package", "debug"}) {
    lua_newtable(L_);
    lua_createtable(L_, 0, 2);
    lua_pushstring(L_, name);
    lua_pushcclosure(L_, UnavailableLibrary, 1);
    lua_setfield(L_, -2, "__index");
    lua_pushliteral(L_, "unavailable");
    lua_setfield(L_, -2, "__metatable");
    lua_setmetatable(L_, -2);
    lua_setglobal(L_, name);
  }
  lua_getglobal(L_, LUA_STRLIBNAME);
  lua_pushnil(L_);
  lua_setfield(L_, -2, "dump");
  lua_pop(L_, 1);
  lua_getglobal(L_, LUA_COLIBNAME);
  for (const char* name : {"create", "wrap"}) {
    lua_getfield(L_, -1, name);
    lua_pushcclosure(L_, MakeCoroutine, 1);
    lua_setfield(L_, -2, name);
  }
  lua_pop(L_, 1);
  lua_register(L_, "print", PrintToStandardError);
  lua_register(L_, "bet", Bet);
  lua_register(L_, "takeback", TakeBack);
  lua_pushinteger(L_, unit);
  lua_setglobal(L_, "unit");

  lua_getglobal(L_, "setmetatable");
  lua_pushcclosure(L_, SetMetatable, 1);
  lua_setglobal(L_, "setmetatable");

  // The same dice seed gives the same run, math.random included, whatever math.randomseed is asked.
  lua_getglobal(L_, LUA_MATHLIBNAME);
  lua_getfield(L_, -1, "randomseed");
  lua_pushvalue(L_, -1);
  lua_pushinteger(L_, lua_Integer(seed));
  lua_call(L_, 1, 0);
  lua_pushinteger(L_, lua_Integer(seed));
  lua_pushinteger(L_, 0);
  lua_pushcclosure(L_, RandomSeed, 3);
  lua_setfield(L_, -2, "randomseed");
  lua_pop(L_, 1);

  // The slots of the table's record, found on the table's thread.
  State& s = *state_;
  auto findSlots = [&s] {
    s.slotsInRow = true;
    for (int i = 0; i < kSlots; ++i) {
      s.slotAt[i] = &(game.*betSlots[i].slot);
      if (s.slotAt[i] != s.slotAt[0] + i) s.slotsInRow = false;
    }
  };
  if (s.thread == nullptr)
    findSlots();
  else if (!s.thread->OnOwner(findSlots))
    throw Fault{file + ": " + kStoppedText};

  // The view: an empty proxy whose reads fall through to the data table and whose writes are refused.
  // The data table fills itself from the fields as the script reads them; its __index knows the number
  // of each name. They stay on the stack, as the view's field names made once as Lua strings (a field set
  // by name would make its string anew).
  lua_newuserdatauv(L_, 0, 0);      // kView: a userdata, so that rawset and rawget cannot reach past it
  lua_createtable(L_, 0, kFields);  // kData
  lua_createtable(L_, kFields, 0);  // kKeys
  lua_createtable(L_, 0, kFields);  // the numbers of the names
  for (int i = 0; i < kFields; ++i) {
    lua_pushstring(L_, i < kPlainFields ? kFieldNames[i] : betSlots[i - kPlainFields].name);
    lua_pushvalue(L_, -1);
    lua_rawseti(L_, kKeys, i + 1);
    lua_pushinteger(L_, i);
    lua_rawset(L_, -3);
  }
  lua_createtable(L_, 0, 1);
  lua_rotate(L_, -2, 1);  // the numbers on top of the data table's metatable
  lua_pushcclosure(L_, ReadField, 1);
  lua_setfield(L_, -2, "__index");
  lua_setmetatable(L_, kData);
  lua_createtable(L_, 0, 3);  // the view's metatable
  lua_pushvalue(L_, kData);
  lua_setfield(L_, -2, "__index");
  lua_pushcfunction(L_, RefuseWrite);
  lua_setfield(L_, -2, "__newindex");
  lua_pushliteral(L_, "read-only");
  lua_setfield(L_, -2, "__metatable");
  lua_setmetatable(L_, kView);

  const int loaded = luaL_loadfilex(L_, file.c_str(), "t");
  if (loaded != LUA_OK) {
    std::string message = lua_type(L_, -1) == LUA_TSTRING ? lua_tostring(L_, -1) : "cannot load the script";
    if (message.compare(0, file.size(), file) != 0 && message.find(file) == std::string::npos)
      message = file + ": " + message;
    throw Fault{message};
  }
  Call(0, 0, "the script");

  // The functions are looked up raw: a metatable the script gave its globals (a "strict" guard against
  // undeclared names, or one that never returns) is not run by the program's own look-ups.
  lua_pushglobaltable(L_);
  lua_pushliteral(L_, "roll");
  lua_rawget(L_, -2);
  lua_pushliteral(L_, "win");
  lua_rawget(L_, -3);
  lua_remove(L_, -3);  // kRoll, kWin
  if (!lua_isfunction(L_, kRoll)) throw Fault{file + ": the script defines no function roll(t)"};
  if (!lua_isnil(L_, -1) && !lua_isfunction(L_, -1)) throw Fault{file + ": win is not a function"};
  hasWin_ = lua_isfunction(L_, -1);
}

void LuaStrategy::Close() {
  State& s = *state_;
  if (L_ != nullptr && !abandoned_) {
    // The finalizers that closing runs are the script's code too: the watchdog counts them as one call.
    ++s.callSerial;
    s.stopping = false;
    State* const outer = tCalling;
    tCalling = s.hasTimer ? &s : outer;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    lua_close(L_);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    tCalling = outer;
  }
  L_ = nullptr;
  if (s.hasTimer) timer_delete(s.timer);
  s.hasTimer = false;
}

LuaStrategy::~LuaStrategy() {
  Close();
}

void LuaStrategy::Call(int arguments, int results, const char* function) {
  State& s = *state_;
  ++s.callSerial;
  s.stopping = false;
  if (s.countAlways) lua_sethook(L_, CountInstructions, LUA_MASKCOUNT, kHookStep);
  State* const outer = tCalling;
  sigjmp_buf* const outerEscape = tEscape;
  sigjmp_buf escape;
  if (s.watchdogEndsCall) {
    if (const int left = sigsetjmp(escape, 1); left != 0) {
      // The watchdog (or the player's stop) left the call midway: the state is abandoned with it (never
      // closed, never called).
      tEscape = outerEscape;
      tCalling = outer;
      abandoned_ = true;
      hasWin_ = false;
      KeepAbandoned(L_);
      throw Fault{left == 2 ? s.file + ": " + kStoppedText : s.watchdogFault};
    }
    tEscape = &escape;
  }
  tCalling = &s;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  const int status = lua_pcall(L_, arguments, results, 0);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  tCalling = outer;
  tEscape = outerEscape;
  // What a tick hooked ends with the call.
  if (s.hooked != 0) {
    s.hooked = 0;
    if (!s.countAlways) lua_sethook(L_, nullptr, 0, 0);
  }
  if (status == LUA_OK) return;
  std::string message = lua_type(L_, -1) == LUA_TSTRING
                            ? std::string(lua_tostring(L_, -1))
                            : std::string("(") + function + " raised a " + luaL_typename(L_, -1) + " value)";
  lua_pop(L_, 1);
  // Every message names the script: Lua's own name it with the line, the rest (memory) are given it.
  if (message.compare(0, s.file.size(), s.file) != 0) message = s.file + ": " + message;
  throw Fault{message};
}

void LuaStrategy::Refresh() {
  State& s = *state_;
  s.acted = false;
  // Only the fields the script has read are in the data table; those that changed are rewritten.
  for (int k = 0; k < s.watchedCount; ++k) {
    const int i = s.watchedList[k];
    const int64_t value = FieldAtStart(s, i);
    if (value == s.shadow[i]) continue;
    s.shadow[i] = value;
    lua_rawgeti(L_, kKeys, i + 1);
    lua_pushinteger(L_, value);
    lua_rawset(L_, kData);
  }
}

void LuaStrategy::CopyView() {
  State& s = *state_;
  for (int i = 0; i < kFields; ++i)
    if (i != kShooterRollsField && i != kRollsField) s.atStart[i] = FieldNow(s, i);
}

void LuaStrategy::BeforeRoll() {
  State& s = *state_;
  if (s.thread != nullptr && s.thread->StopAsked()) throw Fault{s.file + ": " + kStoppedText};
  if (abandoned_) throw Fault{s.watchdogFault};
  // A seven-out on the last roll passes the dice to the next shooter.
  if (s.rolls > 0 && lastPoint_ > 0 && FieldAtStart(s, kTotalField) == 7) s.shooterRolls = 0;
  lastPoint_ = int(FieldAtStart(s, kPointField));
  Refresh();
  lua_pushvalue(L_, kRoll);
  lua_pushvalue(L_, kView);
  s.inRoll = true;
  try {
    Call(1, 0, "roll");
  } catch (...) {
    s.inRoll = false;
    throw;
  }
  s.inRoll = false;
  ++s.rolls;
  ++s.shooterRolls;
}

WinnerChoice LuaStrategy::OnWin(const WinnerShown& winner, WinnerChoice fallback) {
  if (!hasWin_ || !failure_.empty()) return fallback;
  try {
    if (state_->thread != nullptr && state_->thread->StopAsked()) throw Fault{state_->file + ": " + kStoppedText};
    Refresh();
    lua_pushcfunction(L_, CallWin);
    lua_pushvalue(L_, kWin);
    lua_pushvalue(L_, kView);
    lua_pushlightuserdata(L_, const_cast<WinnerShown*>(&winner));
    Call(3, 1, "win");
    WinnerChoice choice = fallback;
    bool known = lua_isnil(L_, -1);
    if (lua_type(L_, -1) == LUA_TSTRING) {
      const std::string answer = lua_tostring(L_, -1);
      for (WinnerChoice c : {WinnerChoice::Parlay, WinnerChoice::Same, WinnerChoice::TakeDown})
        if (answer == ChoiceName(c)) {
          choice = c;
          known = true;
        }
    }
    lua_pop(L_, 1);
    if (!known) throw Fault{state_->file + ": win(t, w) must return \"parlay\", \"same\", \"takedown\" or nil"};
    return choice;
  } catch (const Fault& e) {
    failure_ = e.what;
    return fallback;
  }
}

void LuaStrategy::ThrowIfFailed() {
  if (!failure_.empty()) throw Fault{failure_};
}

}  // namespace sim
