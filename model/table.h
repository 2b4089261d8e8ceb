// One table: the record and everything else a table is (its platform and event, its listeners, how its
// dialogs are answered), made current on its thread as one.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "model/bet_history.h"
#include "model/command.h"
#include "model/game_state.h"
#include "model/table_events.h"
#include "model/table_rules.h"
#include "platform/platform.h"

// One bet decided by a roll: won (through its winner dialog or paid straight to cash), lost, or returned.
struct BetDecision {
  const char* name;  // as its winner dialog titles it ("Pass Line", "Six"); the bets paid straight to cash
                     // are "Come", "Don't Come", "Passline Odds", "Come Odds" and "Don't Odds"
  int slot;          // its slot: the index into betSlots
  int32_t stake;     // what stood on the bet when the roll decided it
  int64_t net;       // what the player gained by it: +winnings, -stake when lost, 0 when returned
  int32_t total;     // the dice total
  bool returned;     // it came back to the player undecided (odds left behind no bet); net is 0
};

// How a table's winner dialogs and bet dialogs are answered.
enum class Answering : uint8_t {
  Shown,       // built on its platform and answered there: the window's player, a test's responder
  ByStrategy,  // answered unseen by the table's strategy (the simulator's runs); nobody sees the table
  TakenDown,   // every winner answered "Take Winnings and Bet Back" unseen (the edge engine); nobody sees it
};

// Who hears what a table tells, in the order they started listening. Each listener is kept with its
// owner, which stops listening with StopListening(owner).
template <typename Call>
struct Listener {
  const void* owner;
  std::function<Call> call;
};
struct TableListeners {
  std::vector<Listener<void(TableEvent event, int32_t a, int32_t b)>> tableEvent;  // the player's acts
  // Each command as the executor carries it out, before the rules take it (a roll's faces are told by its
  // settling): the session writes these.
  std::vector<Listener<void(const Command& command)>> carriedOut;
  // A dialog's answer, told with the command it answers: a bet item's menu command with the amount the
  // dialog was given ("" for a take-back with the field empty or 0) and whether it took the bet back; a
  // winner dialog's, as the winner command of its one button (101 parlay, 102 same, 103 takedown).
  std::vector<Listener<void(const Command& answered)>> answered;
  std::vector<Listener<void(const BetDecision&)>> betDecided;  // by each settler where it decides a bet
  std::vector<Listener<void()>> rollSettled;                   // once at the end of SettleRoll
  std::vector<Listener<void()>> repainted;  // at the end of every RepaintTable: what a layer above keeps drawn
  std::vector<Listener<void(const std::string& note)>> betNoted;  // what the table did with an offer ("" clears)
  // A winner dialog as it is shown (the numbers of its message, the bet's name of its title), and a table
  // message (its TableMessage kind) as it is shown: what the table says, told as it says it.
  std::vector<Listener<void(int32_t total, int32_t bet, int32_t winnings, const std::string& name)>> winnerShown;
  std::vector<Listener<void(int kind)>> messageShown;
};

// What a layer above the game keeps with a table (the session: the record and script of the game played
// at it), made by that layer when it first needs it. The game never looks inside.
struct TableAttachment {
  virtual ~TableAttachment() = default;
};

struct Table : platform_detail::TableCore {
  GameState record;
  // The rules the table plays by: the classic table unless another was chosen.
  std::shared_ptr<const TableRules> rules = ClassicRules();
  TableListeners listeners;
  Answering answering = Answering::Shown;
  // The menu item of the command the executor is carrying out, or carried out last (what a bet dialog answers).
  int32_t menuItemCarriedOut = 0;
  // The button a winner dialog takes unseen (kWinnerParlay, kWinnerSameBet or kWinnerTakeAll; 0 shows the
  // dialog after all): a strategy's answer, or one the player gave before a roll was resumed. ByStrategy:
  // what is typed into the bet dialog (false shows it).
  std::function<int(int32_t total, int32_t bet, int32_t winnings, const char* name)> strategyWinner;
  std::function<bool(std::string& amountText, bool& takeBack)> strategyBet;
  // What the items added to the menu beyond the game's own do (installed by the modules above the shell).
  std::array<void (*)(), 16> addedCommands{};
  // What the roll being settled won beyond the most the cash can hold ($2,147,483,647): told at its end.
  int64_t cashNotPaid = 0;
  // The steps Undo and Redo go through, and the bets Bet Again puts back.
  BetHistory betHistory;
  // The tumbling frames of the next roll a command gives its faces (each such roll tumbles its own way).
  uint32_t tumble = 0;
  // The session of the game played at this table (null until the session module first reaches it).
  std::unique_ptr<TableAttachment> session;

  // Whether anybody sees or hears the table: if not, the drawing operations return before they start,
  // leaving only the state the game's rules read (the puck's place), and a roll throws its tumbling
  // frames without showing or pacing them.
  bool Seen() const { return answering == Answering::Shown; }
  void StopListening(const void* owner);
};

static_assert(sizeof(Table) <= platform_detail::kTableBytes, "a table fits the thread's place for it");

// The table current on this thread (one must be: the program's, a shard's, the engine's, a test's).
inline Table& CurrentTable() {
  return *std::launder(reinterpret_cast<Table*>(platform_detail::currentTable.bytes));
}

// The current table's record, read and written as a variable (as errno is): every operation of the
// game works on the record of the table that is current on its thread.
#define game (CurrentTable().record)

// The current table's rules, and one row of them.
inline const TableRules& Rules() {
  return *CurrentTable().rules;
}
inline const BetRules& RulesOf(RuleRow row) {
  return CurrentTable().rules->rows[row];
}
// The least bet the table takes: the configured minimum, or the table's own where it sets a higher one.
inline int32_t TableMinimum() {
  const int32_t own = CurrentTable().rules->minimumBet;
  return own != 0 && own > game.minimumBet ? own : game.minimumBet;
}

// Tells the current table's listeners what the player did; with none, it costs a test of one list.
void TellTableEventListeners(TableEvent event, int32_t a, int32_t b);
inline void TellTableEvent(TableEvent event, int32_t a = 0, int32_t b = 0) {
  if (!CurrentTable().listeners.tableEvent.empty()) TellTableEventListeners(event, a, b);
}

// Tells the current table's listeners the command an answer completes (a dialog's choice, a table chosen).
inline void TellAnswered(const Command& answered) {
  for (const auto& l : CurrentTable().listeners.answered) l.call(answered);
}

// Makes a table current on this thread for the scope's life, then puts the one before back: all of a
// table at once, so that a computation on another table cannot touch or forget any part of the player's.
// The table is swapped into the thread's place for the current table and back out at the end: while the
// scope lives, reach it through CurrentTable() (the object given holds the table it displaced), so set a
// table up before making it current or through CurrentTable() after.
class CurrentTableScope {
 public:
  explicit CurrentTableScope(Table& table) : given_(table) {
    platform_detail::CurrentTableSlot& slot = platform_detail::currentTable;
    if (!slot.held) {
      new (slot.bytes) Table();  // the place's first table: none, until the last scope ends
      slot.held = true;
      first_ = true;
    }
    std::swap(CurrentTable(), given_);
  }
  ~CurrentTableScope() {
    std::swap(CurrentTable(), given_);
    if (first_) {
      CurrentTable().~Table();
      platform_detail::currentTable.held = false;
    }
  }
  CurrentTableScope(const CurrentTableScope&) = delete;
  CurrentTableScope& operator=(const CurrentTableScope&) = delete;

 private:
  Table& given_;
  bool first_ = false;
};
