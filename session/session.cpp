// The session's wiring: one hook of each kind, passed on to the record and the script writer.
#include "session/session.h"

#include "model/table_events.h"
#include "session/history_view.h"
#include "session/record.h"
#include "session/script_writer.h"
#include "settlement/settlement.h"

SessionListener sessionRollListener = nullptr;

namespace {

void OnTableEvent(TableEvent event, int32_t a, int32_t b) {
  ScriptTableEvent(event, a, b);
  if (event == TableEvent::Opened || event == TableEvent::NewGame) {
    StartSessionRecord();
    ForgetBetNote();
  }
}

void OnBetDecision(const BetDecision& d) {
  RecordBetDecided(d.name, d.stake, d.net);
}

void OnRollSettled() {
  RecordRollSettled();
  ScriptRollSettled();
  if (sessionRollListener != nullptr) sessionRollListener();
}

}  // namespace

void InstallSession() {
  tableEventHook = OnTableEvent;
  betDecisionHook = OnBetDecision;
  rollSettledHook = OnRollSettled;
}

void RemoveSession() {
  tableEventHook = nullptr;
  betDecisionHook = nullptr;
  rollSettledHook = nullptr;
}
