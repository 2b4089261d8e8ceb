// The session's wiring: the current table's listeners, passed on to the record and the script writer.
#include "session/session.h"

#include "model/game_state.h"
#include "model/table_events.h"
#include "session/history_view.h"
#include "session/record.h"
#include "session/script_writer.h"
#include "settlement/settlement.h"

namespace {

// What the session listens as: the owner of its listeners.
constexpr char kSession = 0;

// The script gets each event; the record starts over only on Opened or NewGame.
void OnTableEvent(TableEvent event, int32_t a, int32_t b) {
  ScriptTableEvent(event, a, b);
  if (event == TableEvent::Opened || event == TableEvent::NewGame) {
    StartSessionRecord();
    ForgetBetNote();
  }
}

void OnBetDecision(const BetDecision& d) {
  RecordBetDecided(d.name, d.slot, d.stake, d.net);
}

void OnRollSettled() {
  RecordRollSettled();
  ScriptRollSettled();
}

}  // namespace

Session& CurrentSession() {
  Table& t = CurrentTable();
  // The table owns its session, so the reference returned here belongs to whichever table is
  // current at the call. The cast below is unchecked and relies on t.session holding nothing but a
  // Session.
  if (t.session == nullptr) t.session = std::make_unique<Session>();
  return static_cast<Session&>(*t.session);
}

SessionRecord& CurrentSessionRecord() {
  return CurrentSession().record;
}

SessionScript& CurrentSessionScript() {
  return CurrentSession().script;
}

void InstallSession() {
  // Clears earlier entries first, so installing twice does not write each event to the script
  // twice.
  RemoveSession();
  TableListeners& l = CurrentTable().listeners;
  l.carriedOut.push_back({&kSession, ScriptCarriedOut});
  l.answered.push_back({&kSession, ScriptAnswered});
  l.tableEvent.push_back({&kSession, OnTableEvent});
  l.betDecided.push_back({&kSession, OnBetDecision});
  l.rollSettled.push_back({&kSession, OnRollSettled});
}

void RemoveSession() {
  // The address of kSession is the key that all five entries were added under; the table keeps its
  // record and script.
  CurrentTable().StopListening(&kSession);
}
