// The one owner of the window's state beside the table, reached by every module of the window.
#pragma once

#include <QMainWindow>
#include <QMenu>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bet_odds_window.h"
#include "app/main_autoplay.h"
#include "model/table_rules.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_side_window.h"
#include "session/journal.h"

class PictureArea;

// What the window keeps beside the table, each module's part by name; a part is also the owner its module's
// table listeners go by.
struct WindowOwner {
  QPointer<QtPlatform> platform;  // the platform the window's modules were wired to (null once it is gone)

  struct Session {
    SideWindow* history = nullptr;      // the History window, once opened
    std::unique_ptr<QObject> playback;  // the session script playing in the window, if any
  } session;

  struct Statistics {
    QPointer<QWidget> window;  // the Statistics window, once opened, with its text and charts
    QPlainTextEdit* text = nullptr;
    PictureArea* charts = nullptr;
  } statistics;

  struct TableRulesCaption {
    QPointer<QMainWindow> window;       // the window whose caption names the table (gone with its platform)
    const TableRules* rules = nullptr;  // the rules the caption was last written for
  } caption;

  struct AutoplayPart {
    std::unique_ptr<QObject> playing;  // the autoplay in progress, if any
    QPointer<QWidget> summary;         // its summary window while it is open
    AutoplayChoice lastChoice;         // the Autoplay dialog's last choices, offered again
    bool lastChoiceRead = false;       // whether they were read from the settings file yet
    WinnerShown shown;                 // the winner dialog shown last, as the table told it
  } autoplay;

  struct JournalPart {
    JournalWriter journal;
    size_t written = 0;        // how much of the session's script text the journal holds
    int64_t writtenStart = 0;  // of the script's text since which start (SessionScript::starts)
    int64_t rollsWritten = 0;  // the script writer's counts of rolls and of lines of play when `written` was set
    int64_t playsWritten = 0;
    bool resumeWaits = false;  // the journal is wired before the table opens: the resume waits for it
    bool resumeFresh = false;  // the game starts new whatever the journal holds (--new)
    bool gamePlayed = false;   // whether the journal holds more than the start of a game
    bool failureTold = false;  // a journal that failed has been told (once)
    std::string resumeNote;    // the resume's note on the line under the status line
    bool noteShown = false;
    // The game in play, when a new game began during the session: its first lines, and where its own lines
    // begin in the session's script ("" and 0: the game is the whole script).
    std::string gameHead;
    size_t gameFrom = 0;
    QWidget* parentWindow = nullptr;  // the window the journal's messages stand over
    // The roll whose dice have landed and which has not settled: its lines are in the journal alone.
    bool rollPending = false;
    // The answers a resumed roll's winner dialogs were given before the game died, and how many it has taken.
    std::vector<int32_t> answersBefore;
    size_t answersTaken = 0;
    bool answeringBefore = false;
    // After a failure the journal is kept again by itself once the disk takes it (see main_journal.cpp).
    enum class Lost : uint8_t { No, Appending, Starting };
    Lost lost = Lost::No;
    std::string lostStart;
    bool lostArchive = false;
    bool syncsHeld = false;  // autoplay at speed: its rolls are put on the disk once, at its end
  } journal;

  QWidget* lab = nullptr;           // the Strategy Lab window, once opened
  QPointer<QMenu> zoomMenu;         // the View menu's zoom items (gone with its menu bar)
  QPointer<BetOddsWindow> betOdds;  // the Bet Odds window while it is open
};

// The window's owner (one per program: the window is).
WindowOwner& TheWindow();
// The platform the window's modules were wired to; one must have been.
inline QtPlatform& WindowPlatform() {
  return *TheWindow().platform;
}
