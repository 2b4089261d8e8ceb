// The session journal: the session's script kept on disk line by line as it is played, so that the game
// resumes where it stood after an exit or a crash, and the finished games kept under dated names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The journal's folder: $XDG_STATE_HOME/zandek, by default ~/.local/state/zandek (a relative or empty
// $XDG_STATE_HOME is ignored, as the XDG rule says).
std::string JournalFolder();
// The journal of the game being played, in that folder.
std::string CurrentJournalPath();

// One game at a time keeps its journal in a state folder: the first takes a lock on the folder's
// "zandek.lock" and holds it while it runs; the system lets it go however the game ends, so a game that
// was killed never blocks the next. 0 when it is taken (or there is no folder to lock: the journal then
// tells its own failure); else the process id of the game that holds it (-1 when it cannot be read).
long TakeFolderLock(const std::string& folder);

// A journal read back: its lines (without newlines), whether a last line cut short (no newline: a power
// cut while it was written) was dropped, and what made it unreadable ("" when it could be read).
struct JournalText {
  std::vector<std::string> lines;
  bool tornLineDropped = false;
  std::string error;
};
// Reads at most 64 MiB; a file that does not exist (nor its folder) reads as no lines and no error.
JournalText ReadJournal(const std::string& path);

// Appends lines to a journal file, each written whole and flushed to the system as it comes; the lines of
// settled rolls are also synced to the disk. After a failure nothing more is written (the lines already
// there stay as they were) and Failure() says what failed, in words, until a file is started or continued.
class JournalWriter {
 public:
  JournalWriter() = default;
  ~JournalWriter();
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;

  // Starts the file anew with `text` (written beside it and renamed over it, so an older journal is
  // never left half-written), then keeps it open for appending. False on a failure.
  bool Start(const std::string& path, const std::string& text);
  // Keeps appending to an existing journal (once it can be written again), a last line cut short cut off
  // first. False on a failure.
  bool Continue(const std::string& path);
  void Append(const std::string& line, bool sync);
  // Several whole lines, each ending in a newline, in one write; taken back whole on a failure.
  void AppendLines(std::string_view lines, bool sync);
  void Sync();  // what was appended without a sync, on the disk now
  void Close();
  bool Open() const { return fd_ >= 0; }
  const std::string& Failure() const { return failure_; }

 private:
  void Fail(const std::string& what, int error);
  int fd_ = -1;
  std::string path_;
  std::string failure_;
};

// What a table shows that its script cannot bring back when a journal starts over with a new game: a new
// game keeps the last roll's dice in view and the puck where the last point left it, while a table played
// from its start shows a one and a six, and the puck at its start, until it rolls or takes a point.
struct TableShown {
  int face1 = 1, face2 = 6;  // 1 to 6
  int puckX = 75;
};
// As a comment line: "# dice 3 4, puck at 95".
std::string TableShownLine(const TableShown& shown);
// The dice and puck of such a line; false for any other line.
bool ReadTableShown(const std::string& line, TableShown& shown);

// A roll whose dice have landed but which has not settled yet (a winner dialog waits for its answer)
// stands in the journal as "# rolled 6 1", and each answer given since as "# answered parlay": lines
// that only the journal holds, so that a game that dies with the dialog open plays that roll again.
std::string RolledLine(int face1, int face2);
std::string AnsweredLine(int32_t button);
struct PendingRoll {
  bool pending = false;
  int face1 = 0, face2 = 0;      // 1 to 6
  std::vector<int32_t> answers;  // the winner dialogs answered before the game died, in turn
};
// Takes those lines out of a journal's `lines`, and returns the roll they leave unsettled at its end.
PendingRoll TakePendingRoll(std::vector<std::string>& lines);

// "The disk is full", "The folder cannot be written to", ... for an errno value.
std::string FileErrorInWords(int error);

// Moves a journal aside under a dated name in `folder` ("zandek-2026-12-26-081502.zsession", with
// "-2", "-3"... when that exists), creating the folder; returns the new path, "" on a failure (the
// journal is then left where it was). Keeps the newest `keep` dated files of the folder (0 keeps all).
std::string ArchiveJournal(const std::string& path, const std::string& folder, const std::string& stamp, int keep);
