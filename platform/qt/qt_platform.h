// The real window system: the game's platform services on Qt Widgets.
#pragma once

#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QTextBrowser>
#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/pixels.h"
#include "platform/common/random.h"
#include "platform/platform.h"

class QAction;
class QButtonGroup;
class QKeyEvent;
class QMainWindow;
class QPushButton;
class QWidget;
class PictureArea;
class SoundModule;
class TableWidget;

// The one font of the game: DejaVu Sans at 12 pixels, for every widget and for TextOut.
QFont GameFont();
// A new RGB32 image (uninitialised) for the table's pixels, held in large pages where it is large.
QImage NewPixelImage(int width, int height);
// A picture as the table's pixels (RGB32), exactly its colours.
QImage ToPixelImage(const QImage& image);

// The property a message box of Alert carries (the game's own messages, a table message among them): the
// boxes a played script or a strategy answers as the player would. Any other box (the journal's warning)
// waits for the player.
inline constexpr char kAlertBoxProperty[] = "zandekAlertBox";

class QtPlatform : public QObject, public Platform {
 public:
  // Needs a QApplication; sets the game's font as the application font.
  QtPlatform();
  ~QtPlatform() override;
  QtPlatform(const QtPlatform&) = delete;
  QtPlatform& operator=(const QtPlatform&) = delete;

  // ---- events and mouse ----
  void PollEvent() override;
  void SetHandlers(Handler menuHandler, Handler generalHandler) override;
  int32_t MouseButtons() override;
  void MousePosition(int32_t& x, int32_t& y) override;
  void PlacePointer(int32_t x, int32_t y) override {
    placed_ = true;
    placedX_ = x;
    placedY_ = y;
  }
  void WaitForMouseRelease() override;

  // ---- main window ----
  bool OpenMainWindow(int x, int y, int width, int height, const std::string& title) override;
  void CloseMainWindow() override;
  int ClientWidth() override { return TableWidth; }
  int ClientHeight() override { return TableHeight; }
  void EnableMainWindow(bool enabled) override;
  bool MainWindowHasFocus() override;
  void SetCursor(CursorKind cursor) override;

  // ---- menu bar ----
  void BuildMenu(const std::vector<std::string>& menuText, const std::vector<AddedMenuItem>& added = {}) override;
  void EnableMenuItem(int id, bool enabled) override;
  void ModifyMenu(int id, const std::string& text, bool checked) override;
  void SetMenuShortcuts(int id, const std::string& keys) override;
  void SetMenuSwitch(int id) override;

  // ---- numbered dialogs ----
  void OpenDialog(int dialog, int x, int y, int width, int height, const std::string& title) override;
  void AddControl(int dialog, int id, ControlKind kind, const std::string& text, int x, int y, int width,
                  int height) override;
  void ShowDialog(int dialog) override;
  void GiveCloseBox(int dialog) override;
  void CloseDialog(int dialog) override;
  void FocusControl(int dialog, int id) override;
  int FocusedControl(int dialog) override;
  void SetCheck(int dialog, int id, bool checked) override;
  bool IsChecked(int dialog, int id) override;
  std::string ControlText(int dialog, int id) override;
  void SetControlText(int dialog, int id, const std::string& text) override;
  void EnableControl(int dialog, int id, bool enabled) override;
  void SelectControlText(int dialog, int id) override;

  // ---- message box ----
  int Alert(AlertIcon icon, const std::string& text, int defaultButton, const std::string& labels,
            const std::string& caption) override;

  // ---- pictures and drawing ----
  Picture LoadPicture(const std::string& resourceName) override;
  void DeletePicture(Picture picture) override;
  Picture CapturePicture(int x1, int y1, int x2, int y2) override;
  void PutPicture(int x, int y, Picture picture, RasterOp op) override;
  void PutPicturePart(Picture picture, int x, int y, int width, int height) override;
  void DrawOnMainWindow() override;
  void DrawOnControl(int dialog, int id) override;
  Colour PixelColour(int x, int y) override;
  void SetTextColour(Colour colour) override { textColour_ = colour; }
  void SetBackColour(Colour colour) override { backColour_ = colour; }
  void TextOut(int x, int y, const std::string& text) override;
  void SetPen(Colour colour) override { pen_ = colour; }
  void SetBrush(Colour colour, bool hollow) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  int AverageCharWidth() override;
  int LineHeight() override;
  int TextWidth(const std::string& text) override;

  // ---- random numbers, tone ----
  // A new seed: the draws start over from it, any scripted ones dropped.
  void SeedRandom(uint32_t seed) override {
    random_.Seed(seed);
    scriptedDraws_.clear();
  }
  // A seed from the time of day, and the dice seeded with one: the player's own, different on every run.
  static uint32_t ClockSeed();
  void SeedFromClock() { SeedRandom(ClockSeed()); }
  uint32_t RandomState() const override { return random_.State(); }
  int32_t RandomBelow(int32_t n) override;
  void RandomBelowMany(int32_t n, int32_t* out, int count) override;
  void SkipRandom(int32_t n, int count) override;
  // Numbers the next draws give before the generator's (a played script's roll showing its faces).
  void ScriptDraws(const int32_t* draws, int count) override {
    scriptedDraws_.insert(scriptedDraws_.end(), draws, draws + count);
  }
  void Tone(int frequency, int length) override;
  void SetToneVolume(int percent) override;

  // ---- settings file and help ----
  int GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                           const std::string& file) override;
  void WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                                 const std::string& file) override;
  bool WritePrivateProfileStrings(const std::string& section,
                                  const std::vector<std::pair<std::string, std::string>>& entries,
                                  const std::string& file, std::string& error) override;
  bool FileExists(const std::string& file) override;
  void WinHelp() override;

  // ---- for tests: what the player would see and touch ----
  static constexpr int TableWidth = 640;
  static constexpr int TableHeight = 480;
  // The folder of the settings file: $XDG_CONFIG_HOME/zandek, by default ~/.config/zandek.
  static std::string SettingsFolder();
  QMainWindow* MainWindow() const { return mainWindow_; }
  QWidget* Table() const;
  const QImage& Backing() const { return backing_; }
  QAction* MenuAction(int id) const;
  // While held, the menu items' changes are kept and shown once, at the release (a stretch of rolls
  // nobody watches changes them thousands of times); MenuItemEnabled tells an item's state meanwhile.
  void HoldMenuChanges(bool hold);
  bool MenuItemEnabled(int id) const;
  QWidget* DialogWindow(int dialog) const;
  QWidget* Control(int dialog, int id) const;
  QTextBrowser* HelpWindow() const { return help_; }
  // What each help page's text goes through before it is shown (the table's own payouts filled in); none by default.
  std::function<std::string(const std::string& page)> helpFilter;
  QWidget* HelpFrame() const { return helpFrame_; }  // the help's own window: its buttons and the browser
  // How wide a dialog must be for the window manager to show this title whole: the title in a bold
  // caption font, with room for the window's icon and one button.
  static int TitleWidth(const QString& title);
  Picture AddPicture(const QImage& image);  // a picture made by a test
  const QImage* FindPicture(Picture picture) const;
  size_t PendingRecords() const { return queue_.size(); }
  // Of those, the player's input for the main window (no repaint the game asked for itself).
  size_t PendingInputRecords() const {
    return size_t(
        std::count_if(queue_.begin(), queue_.end(), [](const EventRecord& r) { return IsMainWindowInput(r); }));
  }
  // A drawing surface of a window outside the numbered dialogs (a modeless window of a module above
  // the shell, qt_side_window.h): DrawOnControl(dialog, id) draws on it. nullptr takes it away.
  void SetDrawingSurface(int dialog, int id, PictureArea* area);
  // Shows a side window of the game (Help, History, Bet Odds) in proportion to the table's zoom and brings
  // it to the front: the first time on the table's screen where no other window of the game is, cut to the
  // room there if need be (not below `smallest`, nor at all when its size is fixed), and closed by Escape
  // from then on; after that where the player left it.
  void ShowSideWindow(QWidget* window, QSize smallest);
  // Puts a side window in proportion to the table's zoom (fonts, size, drawing areas); ShowSideWindow does.
  void ScaleSideWindow(QWidget* window);
  // Whether the main window takes the player's input now (see PollEvent in platform.h).
  bool MainWindowTakesInput() const;
  // Whether the game is idle, waiting for the player: asleep in PollEvent with nothing queued, no
  // button held and the main window taking input. Input given now is taken, never dropped; input
  // given while the game is busy with a click or a roll may be dropped by a dialog it brings up.
  bool AwaitsInput() const;
  // How many records of the player's input for the main window were dropped so far (see Queue).
  int64_t DroppedInput() const { return droppedInput_; }
  // Tones last no time (the roll's frames are still drawn): for tests whose subject is not the pace.
  void SetInstantTones(bool instant) { instantTones_ = instant; }

  // ---- the table's scale ----
  // The game draws and is told everything in the table's 640 x 480 pixels; at a zoom of 150, 200 or 300 %
  // the platform draws each picture as the artwork was drawn for that size (no picture is resampled) and
  // maps every point. A zoom is device pixels per table pixel: at 200 % a screen whose device pixel ratio
  // is 2 shows the table at 640 x 480 of its logical pixels.
  static constexpr int kZooms[] = {100, 150, 200, 300};
  // Sets the zoom (one of kZooms): the loaded pictures are loaded again for it, the backing image is made
  // anew (black) and the window takes its size. The game then draws the table again (the app's to ask).
  void SetZoom(int percent);
  int Zoom() const { return zoom_; }
  // Logical pixels of the table widget per table pixel: the zoom over the screen's device pixel ratio.
  double WidgetScale() const;
  QPoint TableToWidget(QPointF tablePoint) const;  // the widget pixel a table point falls on (+0.5: a pixel's middle)
  QRect TableToWidget(const QRect& tableRect) const;
  QPoint WidgetToTable(QPointF widgetPoint) const;  // the table pixel under a point of the widget
  QPoint TableToGlobal(QPointF tablePoint) const;
  QRect TableToGlobal(const QRect& tableRect) const;

  // ---- the table played from the keyboard ----
  // The places of the table the focus stops at and what the keys do there, given by the executable's
  // start-up (the platform knows nothing of what the places are).
  struct TableKeyboard {
    std::vector<QRect> marks;    // each place's focus mark, in table pixels
    std::vector<QPoint> clicks;  // where a click on each place is made (Enter)
    // The place a key moves the focus to from a place; -1 when the key moves nothing.
    std::function<int(int from, int key)> move;
    std::map<int, QPoint> keyClicks;               // keys that click a point of the table: the rack's chips and reset
    std::map<int, std::function<void()>> keyAsks;  // keys that ask the table something and change nothing
  };
  void SetTableKeyboard(TableKeyboard keyboard);
  int TableFocus() const { return tableFocus_; }  // the place the focus stands on
  void SetTableFocus(int place);
  // The focused place's mark and the point a click on it is made at, in table pixels (empty, (-1, -1)
  // while the table has no places).
  QRect TableFocusMark() const;
  QPoint TableFocusPoint() const;
  // Whether the table takes this key itself (a move of the focus, Enter, a chip, RESET), not the menus.
  bool TableTakesKey(int key, Qt::KeyboardModifiers modifiers) const;
  // Whether the focus mark is drawn while the table has the focus: always, unless put away.
  bool FocusMarkShown() const { return focusMarkShown_; }
  void ShowFocusMark(bool shown);
  // A left click at a point of the table, as the mouse makes one there: a press and a release.
  void ClickTableAt(QPoint tablePoint);
  // Told after the table's keys have moved the focus or clicked (the accessibility layer listens).
  std::function<void()> tableFocusMoved;
  // Told each time the game has gone idle, waiting for the player (AwaitsInput() has become true): what
  // the player's last act did is told then (the accessibility layer listens).
  std::function<void()> awaitingInput;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Dialog {
    QWidget* window = nullptr;
    int clientWidth = 0;
    int clientHeight = 0;
    std::map<int, QWidget*> controls;
    QButtonGroup* radioGroup = nullptr;  // the group that new radio buttons join
    QPoint origin;                       // where the game put it, relative to the main window's corner
    std::string title;
    bool focusGiven = false;  // the game chose the control with the focus
    int grownBy = 0;          // how much wider its edit fields made it
    // Its default push buttons in the order given: the one with the keyboard focus is drawn as the
    // default (Enter presses it), the first of them while the focus is on no such button.
    std::vector<QPushButton*> defaultButtons;
    // Its widget pixels per table pixel: in proportion to the table when the zoom is not the screen's own.
    double scale = 1.0;
  };
  // Where drawing goes: the backing image of the table or a picture-area control's surface.
  struct Target {
    QImage* image = nullptr;
    PictureArea* control = nullptr;  // nullptr: the main window
    double scale = 1.0;              // its pixels per table pixel: the zoom, or its dialog's proportion
  };

  // events
  // A wait of the platform (a tone, the wait for the mouse, a message box): while one runs the main
  // window takes no input.
  class Waiting {
   public:
    explicit Waiting(QtPlatform& platform) : platform_(platform) { ++platform_.waits_; }
    ~Waiting() { --platform_.waits_; }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

   private:
    QtPlatform& platform_;
  };
  bool Queue(const EventRecord& record);                 // false: dropped
  void QueueDialogCommand(int dialog, int32_t command);  // Enter or Escape (or its close box) in a dialog
  void QueueControlEvent(int dialog, int id);            // a click, a typed change, a changed mark
  void ShowDefaultButton(QWidget* focus);                // the default look follows the focus among default buttons
  void DropMainWindowInput();                            // what is queued for the main window, when a dialog comes up
  void QueuePaint();
  void ProcessPending();  // Qt events into records; no handler runs
  int DialogOf(const QObject* object) const;
  bool FilterMouse(QObject* watched, QEvent* event);
  bool FilterKey(QObject* watched, QEvent* event);
  bool FilterTableKey(QKeyEvent* key);

  // dialogs
  Dialog* FindDialog(int dialog) const;
  QWidget* FindControl(int dialog, int id) const;
  void ActivateTopWindow();    // gives the keyboard focus back to the dialog on top, else the table
  QWidget* TopDialog() const;  // the shown dialog opened last, else nullptr
  void BringBackDialog();      // the open dialog back in front of the table (also from minimised)
  void FitDialog(Dialog& d);   // wide enough for its title and its controls
  void ShowFramedAt(QWidget* window, QPoint frameAt);  // shown with its frame's corner there
  // A modal window of the game (a dialog, a message box) put with its frame `offset` from the corner of
  // the table's frame, moved onto the table's screen where that is past an edge; it keeps that offset
  // whenever the table moves, until the player moves the window itself.
  void StandOverTable(QWidget* window, QPoint offset);
  QRect TableScreen() const;               // the available area of the screen the table is on
  void TableMoved();                       // every modal window shown goes with it
  void ModalWindowMoved(QWidget* window);  // by the player (or the window manager), or by StandOverTable
  void RefuseBigTable();                   // a maximised or full-screen table is made normal again

  // drawing
  Target CurrentTarget();
  void Changed(const Target& target, const QRect& rect);  // rect in the target's pixels
  // The device pixel of the target a table coordinate falls on (the main window's is scaled; a picture
  // area's is not), and a rectangle's device pixels from its first corner's to its far edge's.
  int Dev(const Target& target, int logical) const;
  QRect DevRect(const Target& target, int x, int y, int width, int height) const;
  QImage LoadScaled(const std::string& resourceName) const;

  // event queue and handlers
  std::deque<EventRecord> queue_;
  bool sleeping_ = false;  // inside PollEvent's wait for the next event
  int64_t droppedInput_ = 0;
  bool instantTones_ = false;
  Handler menuHandler_ = nullptr;
  Handler generalHandler_ = nullptr;
  // The mouse now (from the latest Qt mouse event), and as the game has seen it (from the latest
  // mouse record taken). While mouse records wait in the queue the game is told the latter, so
  // that a click whose press and release arrive together is still seen held, then released.
  int32_t buttons_ = 0;
  QPointF pointer_;  // global position
  int32_t seenButtons_ = 0;
  QPointF seenPointer_;
  struct RecordPointer {
    QPointF global;
    bool keyed;  // a click of the keyboard: the game is told its point until the next mouse record
  };
  std::deque<RecordPointer> mouseRecordPointers_;  // one per mouse record in the queue
  bool seenKeyed_ = false;
  TableKeyboard keyboard_;
  int tableFocus_ = 0;
  bool focusMarkShown_ = true;  // whenever the table has the focus
  bool closing_ = false;
  int waits_ = 0;

  // windows
  QMainWindow* mainWindow_ = nullptr;
  TableWidget* table_ = nullptr;
  QImage backing_;
  std::map<int, QAction*> menuItems_;
  std::map<std::pair<int, int>, PictureArea*> surfaces_;  // (dialog, id) of SetDrawingSurface
  // Each menu's texts as the game gave them, which the bar shows with unique mnemonics; the bar's own
  // titles are the first group.
  struct MenuGroup {
    std::vector<int> ids;
    std::vector<std::string> texts;
  };
  std::vector<MenuGroup> menuGroups_;
  std::map<int, size_t> groupOf_;
  struct HeldItem {
    bool modified = false;  // ModifyMenu came: its text and check mark, and the item enabled
    std::string text;
    bool checked = false;
    bool enabled = true;
  };
  bool menuHeld_ = false;
  std::map<int, HeldItem> heldItems_;
  void ShowMenuTexts(const MenuGroup& group);
  std::array<std::unique_ptr<Dialog>, 32> dialogs_;
  QPointer<QTextBrowser> help_;
  QPointer<QWidget> helpFrame_;
  std::vector<int> dialogOrder_;                   // open dialogs, the latest last
  std::map<const QObject*, QPoint> framePending_;  // windows whose frame is to be moved once it is known
  struct OverTable {
    QPoint offset;                // of its frame from the table's frame
    std::vector<QPoint> placing;  // frame corners asked for whose move has not come back yet
  };
  std::map<const QObject*, OverTable> overTable_;  // the modal windows that go with the table
  QPoint tableAt_;                                 // the corner of the table's frame as last seen
  bool tableSeen_ = false;
  bool waitCursor_ = false;

  // pictures and the drawing state
  std::map<Picture, QImage> pictures_;
  std::map<Picture, std::string> pictureNames_;  // the loaded ones, loaded again at a new zoom
  int zoom_ = 100;
  QFont scaledTextFont_;  // the text font at the zoom, for the table
  Picture nextPicture_ = 32;
  Picture backingCopiedFrom_ = 0;  // the picture last put over the whole backing image, the capture's candidate
  // The pictures put whole onto the backing image and not drawn over since, each at its place in device
  // pixels: the next picture put at one of those places copies only the rows where the two differ (a roll's
  // frames change a die's pips, not its face).
  struct PutWhole {
    Picture picture;
    QRect place;
  };
  std::vector<PutWhole> putWhole_;
  std::map<std::pair<Picture, Picture>, ChangedRows> pictureDifferences_;  // rows of pictures of one size
  ChangedRows PictureDifference(Picture from, Picture to);
  // The pictures of the screen's zoom, read and converted on a thread of their own from the platform's
  // start on, while the window and its fonts are set up; LoadPicture takes them from there.
  struct Preloaded {
    int zoom = 0;
    std::map<std::string, QImage> images;
  };
  std::future<Preloaded> preload_;
  Preloaded preloaded_;
  void StartPreload();
  QImage TakePreloaded(const std::string& resourceName);
  int targetDialog_ = -1;  // -1: the main window
  int targetControl_ = 0;
  Colour textColour_ = 0x000000;
  Colour backColour_ = 0xFFFFFF;
  Colour pen_ = 0x000000;
  Colour brush_ = 0xFFFFFF;
  bool hollowBrush_ = false;
  int penX_ = 0, penY_ = 0;
  QFont textFont_;

  DiceRandom random_;
  std::deque<int32_t> scriptedDraws_;
  // A point PlacePointer gave, read by the next MousePosition in place of the pointer's.
  bool placed_ = false;
  int32_t placedX_ = 0, placedY_ = 0;
  std::unique_ptr<SoundModule> sound_;
};
