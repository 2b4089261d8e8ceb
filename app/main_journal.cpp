// The journal in the window: the session script mirrored to disk line by line, and the resume at start-up.
#include "app/main_journal.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "app/window_owner.h"
#include "betting/betting.h"
#include "display/display.h"
#include "model/dialogs.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/version.h"
#include "platform/qt/qt_platform.h"
#include "runner/headless_game.h"
#include "session/checkpoint.h"
#include "session/history_view.h"
#include "session/journal.h"
#include "session/play_time.h"
#include "session/record.h"
#include "session/script_command.h"
#include "session/script_reader.h"
#include "session/script_writer.h"
#include "session/session.h"
#include "session/statistics.h"
#include "shell/shell.h"
#include "sim/replay.h"

namespace {

using Lost = WindowOwner::JournalPart::Lost;

// The journal's part of the window's state.
WindowOwner::JournalPart& J() {
  return TheWindow().journal;
}

// The note on the line under the status line, over what stood there.
void DrawNote() {
  DrawTableLine(J().resumeNote);
}

std::string Stamp() {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss")).toStdString();
}

std::string SessionsFolder() {
  return JournalFolder() + "/sessions";
}

// A message of the journal's; then the keyboard focus goes back to the game's window on top, as nobody
// hands it back by itself (and the right button rolls only while the table has it).
void Warn(const QString& title, const QString& text) {
  QMessageBox::warning(J().parentWindow, title, text);
  QWidget* top = QApplication::activeModalWidget();
  if (top == nullptr) top = J().parentWindow;
  if (top != nullptr && top->isVisible()) top->activateWindow();
}

// Once, and after the event in progress: the journal has failed, and the game goes on without it.
void TellFailure() {
  if (J().failureTold || J().journal.Failure().empty()) return;
  J().failureTold = true;
  const QString text = QString::fromStdString(J().journal.Failure()) + QStringLiteral(".\n\nThe game goes on.");
  QTimer::singleShot(0, [text] { Warn(QStringLiteral("Session Journal"), text); });
}

// After a failure the journal is kept again by itself once the disk takes it: the file goes on from the
// whole lines it holds (a write that failed), or starts with `lostStart` (a start that failed), the game
// it held kept in sessions/ first when `lostArchive`. Never a second copy of what the file holds.

// After a start of the journal with `text`: kept, or to be started again.
void StartedWith(const std::string& text, bool archive) {
  if (J().journal.Open()) {
    J().lost = Lost::No;
    return;
  }
  J().lost = Lost::Starting;
  J().lostStart = text;
  J().lostArchive = archive;
}

// After a write: kept, or to be gone on with from the lines the file holds.
void Appended() {
  if (!J().journal.Open() && J().lost == Lost::No) J().lost = Lost::Appending;
}

// The script's new lines into the journal; a settled roll's are synced to the disk.

// The journal holds the script's text as it stands.
void MarkWritten() {
  J().written = sessionScript.writer.text.size();
  J().writtenStart = sessionScript.starts;
  J().rollsWritten = sessionScript.writer.rolls;
  J().playsWritten = sessionScript.writer.plays;
}

std::string ScriptText();

// The journal starts over with `text`; the game it held, when one was played there, is kept in sessions/
// first. The name it is kept under, or "".
std::string StartJournalOver(const std::string& text) {
  std::string aside;
  if (J().journal.Open() || J().lost != Lost::No) {
    J().journal.Close();
    const bool archive = J().gamePlayed || (J().lost == Lost::Starting && J().lostArchive);
    if (archive) aside = ArchiveJournal(CurrentJournalPath(), SessionsFolder(), Stamp(), 100);
    J().journal.Start(CurrentJournalPath(), text);
    StartedWith(text, archive && aside.empty());
  }
  J().gamePlayed = false;
  MarkWritten();
  TellFailure();
  return aside;
}

// The script's new whole lines into the journal, in one write; synced to the disk when they hold a roll,
// unless the syncs are held. While they are held the lines wait for WriteHeldJournal (`even` is false).
void KeepAgain();

void Mirror(bool even = false) {
  KeepAgain();
  const std::string& lines = sessionScript.writer.text;
  if (sessionScript.starts != J().writtenStart) {
    // The script started over (the table opened again): the journal starts over with it, never goes on
    // from where the old text ended.
    StartJournalOver(ScriptText());
    return;
  }
  if (!J().journal.Open() || lines.size() == J().written || (J().syncsHeld && !even)) return;
  const size_t last = lines.rfind('\n');
  if (last == std::string::npos || last < J().written) return;
  const std::string_view block = std::string_view(lines).substr(J().written, last + 1 - J().written);
  // What the block holds, as the writer counted its lines.
  const bool rolled = sessionScript.writer.rolls != J().rollsWritten;
  J().gamePlayed = J().gamePlayed || sessionScript.writer.plays != J().playsWritten;
  J().journal.AppendLines(block, !J().syncsHeld && rolled);
  if (J().journal.Open()) {
    J().written = last + 1;
    J().rollsWritten = sessionScript.writer.rolls;
    J().playsWritten = sessionScript.writer.plays;
  } else {
    Appended();  // the block is written again once the disk takes it
  }
  TellFailure();
}

// A journal that failed, tried again: kept from here when the disk takes it, with the lines played
// meanwhile, and said under the status line; a later failure is told again.
void KeepAgain() {
  if (J().lost == Lost::No || J().syncsHeld) return;
  const std::string path = CurrentJournalPath();
  if (J().lost == Lost::Appending) {
    if (!J().journal.Continue(path)) return;
  } else {
    if (J().lostArchive && !ArchiveJournal(path, SessionsFolder(), Stamp(), 100).empty()) J().lostArchive = false;
    if (!J().journal.Start(path, J().lostStart)) return;
  }
  J().lost = Lost::No;
  J().lostStart.clear();
  J().failureTold = false;
  Mirror(true);
  if (!J().journal.Open()) return;
  J().resumeNote = "The session is kept again in " + path;
  J().noteShown = true;
  DrawNote();
}

std::string ScriptText() {
  return SessionScriptText(QDateTime::currentDateTime().toString(Qt::ISODate).toStdString());
}

// The session's lines were cut at a checkpoint: the game in play is now the lines from where it began, or
// all of them when it began before the cut; the journal starts again with them, short as they are now.
void LinesCut() {
  const SessionScript& s = sessionScript;
  if (J().gameFrom < s.cutFrom) {
    J().gameHead.clear();
    J().gameFrom = 0;
  } else {
    J().gameFrom = J().gameFrom - s.cutFrom + s.cutTo;
  }
  if (!J().journal.Open() && J().lost == Lost::No) return;  // not started yet
  const std::string text = CurrentGameScript();
  J().journal.Close();
  J().journal.Start(CurrentJournalPath(), text);
  StartedWith(text, false);
  MarkWritten();
  TellFailure();
}

// A new journal from the session as it stands.
void StartAnew() {
  J().gameHead.clear();
  J().gameFrom = 0;
  const std::string text = ScriptText();
  J().journal.Start(CurrentJournalPath(), text);
  StartedWith(text, false);
  MarkWritten();
  J().gamePlayed = false;
  TellFailure();
}

// A new game at the table (New, the configuration dialog, a script's "menu 1", a table chosen): the game that ended is
// kept in sessions/ under a dated name, and the journal starts again with the new game alone: the five
// settings, the switches and the standing winner answer the session's lines leave, and "menu 1".
void NewGameJournal() {
  SessionScript& s = sessionScript;
  std::string text = SessionScriptHeading(QDateTime::currentDateTime().toString(Qt::ISODate).toStdString());
  // The new game's time counts from now; its table shows the last roll's dice and puck until it rolls.
  if (s.clock != nullptr) text += TimeStampLine(s.clock(), false) + "\n";
  if (game.diceTotal != 0) text += TableShownLine({game.die1 + 1, game.die2 + 1, game.puckX}) + "\n";
  // The journal's own writer, from no setting said: every setting the session's lines leave.
  ScriptWriter w;
  w.Settings(s.writer.Said());
  if (game.allBetsOff == 1) w.Write(Command::MenuItem(kMenuAllBetsOff));
  if (s.writer.StandingAnswer() != kWinnerSameBet) w.Winner({s.writer.StandingAnswer()});
  w.Write(Command::MenuItem(kMenuNew));
  text += w.text;
  // The game in play is this one from here, kept or not.
  J().gameHead = text;
  J().gameFrom = sessionScript.writer.text.size();
  if (!J().journal.Open() && J().lost == Lost::No) return;  // not started yet
  const std::string aside = StartJournalOver(text);         // the new game's first lines are those above
  if (!aside.empty()) {
    J().resumeNote = "Last game kept as " + aside;
    J().noteShown = true;  // drawn by the repaint that follows the new game
  }
}

// The play of `from` (a table the journal was played on) into the window's record; the window's pictures,
// its screen and its sound stay its own.
void TakePlay(const GameState& from) {
  GameState& to = game;
  to.startingCash = from.startingCash;
  to.minimumBet = from.minimumBet;
  to.oddsMultiple = from.oddsMultiple;
  to.betsWorkOnComeOut = from.betsWorkOnComeOut;
  to.soundOn = from.soundOn;
  to.cash = from.cash;
  to.rackAmount = from.rackAmount;
  to.point = from.point;
  to.puckX = from.puckX;  // an OFF puck stays where the last point was
  to.die1 = from.die1;
  to.die2 = from.die2;
  to.diceTotal = from.diceTotal;
  to.allBetsOff = from.allBetsOff;
  to.rideAmount = from.rideAmount;
  for (const BetSlot& s : betSlots) to.*s.slot = from.*s.slot;
  to.pointsMade = from.pointsMade;
  to.pointsLost = from.pointsLost;
  for (size_t i = 0; i < std::size(to.rollCounts); ++i) to.rollCounts[i] = from.rollCounts[i];
  SumTableBets();
  // The menus as the play leaves them.
  ModifyMenu(kMenuDontPass, to.point > 0 ? "&Don't Come" : "&Don't Pass", false);
  if (to.allBetsOff == 1)
    ModifyMenu(kMenuAllBetsOff,
               game.menuText.size() > kMenuAllBetsOff ? game.menuText[kMenuAllBetsOff] : "All Bets &Off", true);
  SetWorkingMark();
  RefreshOddsMenuItems();
}

// Plays the journal's lines on a table of its own with the session listening, so that the session's record
// and script come back with them; false with what was wrong.
bool PlayBack(const std::vector<std::string>& lines, std::string& fault) {
  GameState played;
  std::shared_ptr<const TableRules> playedRules;  // the table the journal's lines left
  SessionRecord playedRecord;                     // the session of the play, taken to the window's table with it
  SessionScript playedScript;
  int64_t faultLine = 0;
  {
    HeadlessGame table(TableSettings{}, 1);
    table.keepWinners = false;
    InstallSession();
    TellTableEvent(TableEvent::Opened);
    const bool ok = sim::PlayLines(lines, table, true, faultLine, fault);
    RemoveSession();
    if (!ok) {
      fault = "line " + std::to_string(faultLine) + ": " + fault;
      return false;
    }
    played = game;
    playedRules = CurrentTable().rules;
    playedRecord = std::move(sessionRecord);
    playedScript = std::move(sessionScript);
  }
  sessionRecord = std::move(playedRecord);
  playedScript.clock = sessionScript.clock;  // the window's wall clock stamps the lines that follow
  sessionScript = std::move(playedScript);
  // A journal started over by a new game says which dice and puck were on show: until a roll shows its own
  // dice, and a point puts the puck on its number (never at its start), the table shows them.
  TableShown shown;
  for (const std::string& line : lines)
    if (ReadTableShown(line, shown)) {
      if (played.diceTotal == 0) {
        played.die1 = uint8_t(shown.face1 - 1);
        played.die2 = uint8_t(shown.face2 - 1);
        played.diceTotal = shown.face1 + shown.face2;
      }
      if (played.puckX == TableShown{}.puckX) played.puckX = shown.puckX;
    }
  CurrentTable().rules = playedRules;
  TakePlay(played);
  // The session goes on from the journal's own lines, as they were written (its first line, the heading
  // with its date, is written anew).
  sessionScript.writer.text.clear();
  sessionScript.writer.lines = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i == 0 && lines[i].rfind("# ZANDEK! version ", 0) == 0) continue;
    sessionScript.writer.text += lines[i];
    sessionScript.writer.text += '\n';
    ++sessionScript.writer.lines;
  }
  ResumeSessionScript(lines);
  StampSessionStart();  // the time from the journal's last stamp to now was not played
  J().gameHead.clear();
  J().gameFrom = 0;
  return true;
}

// The roll the game died in, played again at the table once it waits for the player: its dice land as they
// did, the winner dialogs answered then take those answers again, and the one that was open asks again.
void RollAgain(const PendingRoll& roll) {
  if (!roll.pending) return;
  QTimer::singleShot(0, [roll] {
    auto* platform = dynamic_cast<QtPlatform*>(&CurrentPlatform());
    QAction* action = platform != nullptr ? platform->MenuAction(kMenuRoll) : nullptr;
    if (action == nullptr || !action->isEnabled()) return;
    int32_t draws[kRollDraws];
    RollDrawsShowing(roll.face1, roll.face2, 1, draws);
    platform->ScriptDraws(draws, kRollDraws);
    J().answersBefore = roll.answers;
    J().answersTaken = 0;
    J().answeringBefore = true;
    CurrentTable().strategyWinner = [](int32_t, int32_t, int32_t, const char*) {
      return J().answersTaken < J().answersBefore.size() ? J().answersBefore[J().answersTaken++] : 0;
    };
    action->trigger();
  });
}

void StopAnsweringBefore() {
  if (!J().answeringBefore) return;
  J().answeringBefore = false;
  CurrentTable().strategyWinner = nullptr;
  J().answersBefore.clear();
}

int64_t RollsIn(const std::vector<std::string>& lines, const PendingRoll& pending) {
  int64_t rolls = pending.pending ? 1 : 0;
  for (const std::string& line : lines) {
    rolls += line.rfind("roll ", 0) == 0 ? 1 : 0;
    Command c;
    std::string fault;
    // A checkpoint says the rolls before it.
    if (line.rfind("checkpoint ", 0) == 0 && ParseScriptLine(line, c, fault))
      rolls = c.checkpoint->rolls + (pending.pending ? 1 : 0);
  }
  return rolls;
}

void Resume(bool fresh) {
  const std::string path = CurrentJournalPath();
  JournalText before = ReadJournal(path);
  bool kept = !before.lines.empty() || before.tornLineDropped || !before.error.empty();
  if (kept && fresh) {
    const std::string aside = ArchiveJournal(path, SessionsFolder(), Stamp(), 100);
    if (!aside.empty()) J().resumeNote = "Last game kept as " + aside;
    J().noteShown = !aside.empty();
    StartAnew();
    if (J().noteShown) DrawNote();
    return;
  }
  if (!kept) {
    StartAnew();
    return;
  }
  std::string fault = before.error;
  const PendingRoll pending = TakePendingRoll(before.lines);
  if (fault.empty() && PlayBack(before.lines, fault)) {
    const int64_t rolls = RollsIn(before.lines, pending);
    J().resumeNote = "Resumed: " + std::to_string(rolls) + " rolls, Cash $" + std::to_string(game.cash) +
                     (before.tornLineDropped ? " (a line cut short was dropped)" : "");
    // The journal goes on from its whole lines (a cut last line is written over).
    const std::string text = ScriptText();
    J().journal.Start(path, text);
    StartedWith(text, false);
    MarkWritten();
    J().gamePlayed = true;
    TellFailure();
    J().noteShown = true;
    RepaintTable();  // the note with it
    if (HistoryWindowOpen()) DrawHistoryWindow();
    RollAgain(pending);
    return;
  }
  // A journal that cannot be played back is kept with the games kept, where Recent Sessions lists it,
  // and a new game starts.
  const std::string aside = ArchiveJournal(path, SessionsFolder(), Stamp() + "-unreadable", 100);
  TellTableEvent(TableEvent::Opened);  // the session starts over with the new game
  StartAnew();
  const QString text =
      QStringLiteral("The last game could not be resumed (%1).\n\nIt is kept as %2; a new game starts.")
          .arg(QString::fromStdString(fault), QString::fromStdString(aside.empty() ? path : aside));
  QTimer::singleShot(0, [text] { Warn(QStringLiteral("Resume"), text); });
}

void ResumeOnce() {
  if (!J().resumeWaits) return;
  J().resumeWaits = false;
  Resume(J().resumeFresh);
}

}  // namespace

const std::string& ResumeNote() {
  return J().resumeNote;
}

std::string CurrentGameScript() {
  const std::string whole = ScriptText();
  if (J().gameHead.empty()) return whole;
  const std::string& lines = sessionScript.writer.text;
  return J().gameHead + lines.substr(std::min(J().gameFrom, lines.size()));
}

namespace {
void ChooseRecentGame();
}

void WriteHeldJournal() {
  Mirror(true);
}

void HoldJournalSyncs(bool hold) {
  if (J().syncsHeld && !hold) {
    Mirror(true);
    J().journal.Sync();
    Appended();
    TellFailure();
  }
  J().syncsHeld = hold;
}

bool TakeStateFolder(bool inABox) {
  const long holder = TakeFolderLock(JournalFolder());
  if (holder == 0) return true;
  const std::string who = holder > 0 ? "process " + std::to_string(holder) : "another process";
  std::fprintf(stderr, "zandek: another game (%s) is being played with the session journal in %s\n", who.c_str(),
               JournalFolder().c_str());
  if (inABox)
    QMessageBox::critical(nullptr, QStringLiteral("ZANDEK!"),
                          QStringLiteral("Another ZANDEK! game (%1) is being played, and it keeps its session in "
                                         "%2, where only one game at a time can keep one.\n\nThis one does not "
                                         "start: play on in the other window.")
                              .arg(QString::fromStdString(who), QString::fromStdString(JournalFolder())));
  return false;
}

void WireJournal(QWidget* parent, bool fresh) {
  J().parentWindow = parent;
  // The session's lines carry the wall clock, from which the Statistics window sums the hours played.
  sessionScript.clock = [] { return int64_t(QDateTime::currentSecsSinceEpoch()); };
  StampSessionStart();
  InstallMenuCommand(kMenuRecentSessions, ChooseRecentGame);
  TableListeners& l = CurrentTable().listeners;
  l.tableEvent.push_back({&J().journal, [](TableEvent event, int32_t a, int32_t b) {
                            Mirror();
                            // The roll is in the journal as soon as its dice land, and so is each answer
                            // its winner dialogs are given, until its own lines come as it settles.
                            if (event == TableEvent::DiceLanded && J().journal.Open() && !J().syncsHeld) {
                              // In the system at once (a game that dies leaves it there), on the disk
                              // with the roll's own lines.
                              J().journal.Append(RolledLine(a, b), false);
                              Appended();
                              J().rollPending = true;
                              TellFailure();
                            }
                            if (event == TableEvent::Opened && J().resumeWaits) QTimer::singleShot(0, ResumeOnce);
                          }});
  // Each answer a pending roll's winner dialogs are given is in the journal as it is given.
  // A new game starts the journal over as the session writes it: New as it is carried out, Configure and a
  // table chosen as they are answered (the session's listeners, wired first, have written its lines).
  l.carriedOut.push_back({&J().journal, [](const Command& c) {
                            if (c.kind == Command::Menu && c.item == kMenuNew) NewGameJournal();
                          }});
  l.answered.push_back({&J().journal, [](const Command& answered) {
                          if ((answered.kind == Command::Menu && answered.item == kMenuConfigure) ||
                              answered.kind == Command::Table)
                            NewGameJournal();
                          if (answered.kind != Command::Winner || answered.choices.empty()) return;
                          if (!J().rollPending || !J().journal.Open()) return;
                          J().journal.Append(AnsweredLine(answered.choices.front()), false);
                          Appended();
                        }});
  l.rollSettled.push_back({&J().journal, [] {
                             J().rollPending = false;
                             StopAnsweringBefore();
                             // Once every listener has taken the roll in (Bet Again's bets too).
                             if (WriteCheckpointWhenDue()) LinesCut();
                             Mirror();
                             J().noteShown = false;  // the roll's own line takes the place
                           }});
  // The resume's note stands on the line under the status line until the next roll.
  l.repainted.push_back({&J().journal, [] {
                           if (J().noteShown) DrawNote();
                         }});
  // The resume plays on the open table. Wired before the table opens (start-up), it waits for that: under
  // a window manager the window's opening runs the event loop while it waits for the frame, before the
  // table has its start values and the session its first lines.
  J().resumeFresh = fresh;
  J().resumeWaits = true;
  if (sessionScript.starts > 0) QTimer::singleShot(0, ResumeOnce);
}

void UnwireJournal() {
  InstallMenuCommand(kMenuRecentSessions, nullptr);
  CurrentTable().StopListening(&J().journal);
  J().journal.Close();
  sessionScript.clock = nullptr;
  sessionScript.startedAt = -1;
  J().written = 0;
  J().writtenStart = 0;
  J().rollsWritten = 0;
  J().playsWritten = 0;
  J().resumeWaits = false;
  J().gamePlayed = false;
  J().failureTold = false;
  J().gameHead.clear();
  J().gameFrom = 0;
  J().resumeNote.clear();
  J().noteShown = false;
  J().rollPending = false;
  StopAnsweringBefore();
  J().lost = Lost::No;
  J().lostStart.clear();
}

// ---- the games kept: Game > Recent Sessions ----------------------------------------------------------

std::vector<KeptGame> RecentGames(int count) {
  std::vector<KeptGame> games;
  const QDir folder(QString::fromStdString(SessionsFolder()));
  const QStringList names =
      folder.entryList({QStringLiteral("zandek-*.zsession")}, QDir::Files, QDir::Name | QDir::Reversed);
  for (const QString& name : names) {
    if (int(games.size()) == count) break;
    KeptGame g;
    g.path = folder.filePath(name).toStdString();
    // zandek-2026-12-26-081502.zsession: the date and time it was kept
    const QString stamp = name.mid(7, 17);
    const QDateTime when = QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd-HHmmss"));
    g.date = when.isValid() ? when.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString() : stamp.toStdString();
    std::ifstream in(g.path, std::ios::binary);
    SessionStatistics stats;
    std::string error;
    if (CountSessionScript(in, name.toStdString(), stats, error)) {
      g.rolls = stats.rolls;
      g.net = stats.net;
    }
    games.push_back(std::move(g));
  }
  return games;
}

bool OpenKeptGame(const std::string& path) {
  JournalText kept = ReadJournal(path);
  const PendingRoll pending = TakePendingRoll(kept.lines);
  std::string fault = kept.error;
  if (fault.empty() && kept.lines.empty()) fault = "it holds nothing";
  if (fault.empty()) {
    // The game in play is kept first, as a new game keeps it.
    J().journal.Close();
    if (J().gamePlayed) {
      const std::string aside = ArchiveJournal(CurrentJournalPath(), SessionsFolder(), Stamp(), 100);
      if (!aside.empty()) J().resumeNote = "Last game kept as " + aside;
    }
    if (PlayBack(kept.lines, fault)) {
      const int64_t rolls = RollsIn(kept.lines, pending);
      J().resumeNote = "Opened " + QFileInfo(QString::fromStdString(path)).fileName().toStdString() + ": " +
                       std::to_string(rolls) + " rolls, Cash $" + std::to_string(game.cash);
      const std::string text = ScriptText();
      J().journal.Start(CurrentJournalPath(), text);
      StartedWith(text, false);
      // The game goes on as the one in play, kept again when it ends: its old copy goes, so that Recent
      // Sessions and Statistics hold it once.
      QFile::remove(QString::fromStdString(path));
      MarkWritten();
      J().gamePlayed = true;
      TellFailure();
      J().noteShown = true;
      RepaintTable();
      if (HistoryWindowOpen()) DrawHistoryWindow();
      RollAgain(pending);
      return true;
    }
    TellTableEvent(TableEvent::Opened);  // the session starts over with a new game
    StartAnew();
    RepaintTable();
  }
  Warn(QStringLiteral("Recent Sessions"),
       QStringLiteral("%1 cannot be opened: %2").arg(QString::fromStdString(path), QString::fromStdString(fault)));
  return false;
}

namespace {

void ChooseRecentGame() {
  const std::vector<KeptGame> games = RecentGames(10);
  QDialog dialog(J().parentWindow);
  dialog.setWindowTitle(QStringLiteral("Recent Sessions"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(
      games.empty() ? QStringLiteral("No game has been kept yet.") : QStringLiteral("The games kept, newest first:"),
      &dialog);
  auto* list = new QListWidget(&dialog);
  label->setBuddy(list);
  list->setAccessibleName(QStringLiteral("Games kept"));
  for (const KeptGame& g : games) {
    const QString net = g.net >= 0 ? QStringLiteral("+$%1").arg(g.net) : QStringLiteral("-$%1").arg(-g.net);
    const QString rolls = g.rolls == 1 ? QStringLiteral("1 roll") : QStringLiteral("%1 rolls").arg(g.rolls);
    list->addItem(QStringLiteral("%1   %2   %3").arg(QString::fromStdString(g.date), rolls, net));
  }
  if (!games.empty()) list->setCurrentRow(0);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Open)->setEnabled(!games.empty());
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  layout->addWidget(label);
  layout->addWidget(list);
  layout->addWidget(buttons);
  dialog.resize(420, 300);
  if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0 || games.empty()) return;
  OpenKeptGame(games[size_t(list->currentRow())].path);
}

}  // namespace
