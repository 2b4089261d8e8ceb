// The real game on the real Qt window, driven by a script of player actions that a timer plays while the game runs.
#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform_qt/qt_test_support.h"

class QAction;
class QMessageBox;

// ---- what the player does: one step of a script --------------------------------------------------

// A step waits until `ready` holds (at once when it is empty), then does `act`. A step that is never
// ready fails the test with its name and what `explain` says. An `input` step gives the main window
// the player's input: if the game drops that input (a dialog came up before it was taken), the test
// fails at once with what the game showed, instead of waiting for what the input would have done.
struct Step {
  std::string what;
  std::function<bool()> ready;
  std::function<void()> act;
  std::function<std::string()> explain;
  bool input = false;
};

// What the game shows that keeps it from taking the player's input, "" when it waits for input.
std::string WhatHoldsTheTable(QtPlatform& platform);

// Plays a script from a timer while the game's own loops run (the main loop, a dialog's loop, a
// message box, the roll's frames). When a step fails it gets the game out of every dialog and asks
// the main window to close, so the test ends instead of hanging.
class Player {
 public:
  Player(QtPlatform& platform, std::vector<Step> steps);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;
  bool Finished() const { return next_ == steps_.size() && !escaping_; }

 private:
  void Tick();
  void Escape();

  QtPlatform& platform_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  bool busy_ = false;
  // The input steps done since the last step of another kind, and how many records the platform had
  // dropped when the first of them was done.
  std::string inputGiven_;
  int64_t droppedBefore_ = 0;
  bool escaping_ = false;
  struct Clocks;
  std::unique_ptr<Clocks> clocks_;
};

// Where a player clicks: the rack's reset spot and chips, and two areas of the table; and where those
// areas' chip stacks stand.
constexpr QPoint kReset(60, 430), kChip1(104, 430), kChip5(130, 430), kChip25(155, 430), kChip100(180, 430);
constexpr QPoint kField(300, 300), kPassLine(200, 360);
constexpr QPoint kFieldStack(250, 300), kPassLineStack(230, 350);

// ---- what the player sees ------------------------------------------------------------------------

// The table as it should look, composed from the committed pictures with the screen's own rules:
// copies, masked pictures (the mask ORed, then the picture ANDed), chips stacked 3 pixels apart, and
// the amounts in black in the game's font on the rail colour.
class Reference {
 public:
  explicit Reference(int zoom = 100);  // the bare table, drawn for the zoom; every point below is a table pixel
  void Put(int x, int y, const char* picture);
  void Masked(int x, int y, const char* mask, const char* picture);
  void Dice(int face1, int face2);  // faces 0 to 5, in their two boxes
  void Puck(int x, bool on);
  void Chips(int32_t amount, int x, int y);  // $100 chips first, then $25, $5 and $1, the first at x + 2
  void Text(int x, int y, const std::string& text);
  void Status(int32_t rack, int32_t cash, int32_t total);
  const QImage& Image() const { return image_; }
  // The table as the game shows it at start-up: dice one and six, the OFF puck at 75, the given amounts.
  static Reference StartUp(int32_t cash = 1000, int zoom = 100);

 private:
  int Dev(int logical) const;  // the device pixel of a table coordinate at the zoom
  int zoom_ = 100;
  QImage image_;
};

QImage LoadPicture(const char* name, int zoom = 100);  // a committed picture (drawn for the zoom), as RGB32

// The main window as the screen shows it, and where the table lies in it (in window pixels).
QImage GrabMainWindow(QtPlatform& platform);
// The rolls the table has settled since start-up (the record's count of each total, summed).
int64_t RollsPlayed();
QPoint TableOrigin(QtPlatform& platform);

// Table pixels whose screen pixels (a whole block each at a scale factor) differ from the reference.
struct Difference {
  int pixels = 0;
  QPoint first{-1, -1};
  QRgb shown = 0, expected = 0;
  std::string Describe() const;
};
Difference CompareTable(const QImage& shown, QPoint origin, const QImage& expected);

// Saves a picture as a PNG to $ZANDEK_E2E_SHOTS (or, when `always` is false, only if that is set).
void SaveShot(const QImage& image, const std::string& name, bool always = false);

// The visible top-level window with this title, a button or label in it with this text, the message box.
QWidget* ShownWindow(const QString& title);
QWidget* ActiveWindow(const QString& title);                   // shown and with the keyboard focus
bool IsChecked(const QString& window, const QString& button);  // false when there is no such button
QAbstractButton* ButtonIn(QWidget* window, const QString& text);
QLabel* LabelIn(QWidget* window, const QString& text);
QMessageBox* ShownMessageBox();
QAction* MenuItem(QtPlatform& platform, const QString& popup, const QString& item);  // of the real menu bar

// A seed after which the fifteenth frame of a roll shows these faces (0 to 5).
uint32_t SeedForRoll(int face1, int face2);

// The settings file's text, "" when there is none.
std::string ReadSettingsFile();
void WriteSettingsFile(const std::string& text);
extern const char* const kDefaultSettings;  // what a first start writes

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

// For a death test around the game, as a member of its fixture: the child is a fresh process (the
// threadsafe style), and under LeakSanitizer what fontconfig leaves behind when the game ends the
// process through std::exit is not counted against the game.
class ChildProcessSettings {
 public:
  ChildProcessSettings();

 private:
  ScopedEnv lsan_;
};

// ---- the fixture -------------------------------------------------------------------------------

// A fresh game record, a fresh settings folder and a Qt platform whose main window is not open yet.
class E2ETest : public QtPlatformTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // What StartUp does before its main loop (OpenTable): start values, pictures, window, menu bar, table, repaint.
  void OpenGame();
  // Runs the main loop while the script plays, then closes the game as ShutDown does (without ending
  // the process).
  void Play();
  // For a death test: runs the whole StartUp while the script plays; any failed expectation ends the
  // process with status 3. At its end, `atExit` (if any) runs before the child's folders are removed.
  void PlayStartUpInChild(void (*atExit)() = nullptr);

  // ---- the script ----
  void Do(const std::string& what, std::function<void()> act);
  // A step that gives the main window the player's input once the game waits for it (see Step).
  void Give(const std::string& what, std::function<void()> act);
  void WaitUntil(const std::string& what, std::function<bool()> ready);
  void When(const std::string& what, std::function<bool()> ready, std::function<void()> act);
  // A left click on the table (press, then release once the game has taken the press).
  void ClickTable(int x, int y);
  void ClickTable(QPoint at) { ClickTable(at.x(), at.y()); }
  // A right-button press and release on the table: the roll. The dice are seeded to end on these faces.
  void RollTo(int face1, int face2);
  // A popup of the menu bar opened with the mouse and one of its items chosen.
  void ChooseMenu(const QString& title, const QString& item);
  // In the window with this title: a button clicked, text typed, a key pressed.
  void PressButton(const QString& window, const QString& label);
  void TypeInto(const QString& window, const QString& text);
  void PressKey(const QString& window, Qt::Key key);
  void WaitForWindow(const QString& title);
  void WaitUntilClosed(const QString& title);
  // A table message: its heading, text, stop icon and single "  OK  " button, answered with the mouse.
  void AnswerMessage(const QString& heading, const QString& text);
  // Waits until the screen shows the reference exactly.
  void ExpectScreen(const std::string& label, const Reference& reference);
  void CloseMainWindow();

  // The folder and file of this test's settings.
  std::string SettingsPath() const;

 private:
  std::vector<Step> steps_;
  std::unique_ptr<QTemporaryDir> config_;
  std::string baseConfig_;  // the folder test_qt's main made for every test's settings
  std::string oldConfigHome_;
  bool opened_ = false;
};
