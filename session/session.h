// The session: the record and the script of the game being played, fed by the current table's listeners.
#pragma once

#include <string>

#include "model/table.h"
#include "session/history_view.h"
#include "session/record.h"
#include "session/script_writer.h"

// What the session keeps of the game played at one table: its record and script (for the History window,
// Save Session As and the journal), the table's line, and the History window's state. Each table has its
// own, made when the session first reaches it; a table made for a computation never has one.
struct Session : TableAttachment {
  SessionRecord record;
  SessionScript script;
  std::string betNote;      // what the table did with the latest offer, when it did not take it as offered
  std::string playingLine;  // how far the script that plays the table is
  bool historyOpen = false;
  HistoryWindowOpener historyWindowOpener = nullptr;  // null: a numbered dialog of the platform
};

// The current table's session, made on first use.
Session& CurrentSession();

// Starts listening to the current table's events, decisions and settled rolls (start-up of the executable).
void InstallSession();
// Stops listening again.
void RemoveSession();
