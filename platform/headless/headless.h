// The headless platform: every service in memory, scripted and recorded, for tests and the simulator.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/common/pixels.h"
#include "platform/common/random.h"
#include "platform/platform.h"

// An RGB32 picture in memory (0x00RRGGBB per pixel).
struct HeadlessImage {
  int width = 0;
  int height = 0;
  std::vector<Colour> pixels;
  Colour At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  Colour& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  const Colour* Row(int x, int y) const { return pixels.data() + size_t(y) * size_t(width) + size_t(x); }
  PixelView View() { return PixelView{pixels.data(), width, height, width}; }
  ConstPixelView View() const { return ConstPixelView{pixels.data(), width, height, width}; }
};

struct HeadlessControl {
  int id = 0;
  ControlKind kind = ControlStatic;
  std::string text;
  int x = 0, y = 0, width = 0, height = 0;
  bool checked = false;
  bool enabled = true;  // false: greyed, and the platform presses it for nobody
  bool textSelected = false;
  int group = 0;          // radio group number within the dialog
  HeadlessImage surface;  // drawing area of a picture-area control
};

struct HeadlessDialog {
  int number = 0;
  int x = 0, y = 0, width = 0, height = 0;
  std::string title;
  bool shown = false;
  int focus = 0;
  std::vector<HeadlessControl> controls;
  HeadlessControl* Find(int id);
};

struct HeadlessAlert {
  AlertIcon icon;
  std::string text;
  int defaultButton;
  std::string labels;
  std::string caption;
};

struct HeadlessMenuItem {
  std::string text;
  bool enabled = true;
  bool checked = false;
  bool separator = false;
  bool popupTitle = false;
  std::string shortcuts;  // as SetMenuShortcuts gave them
  bool isSwitch = false;  // as SetMenuSwitch marked it
  int menu = 0;           // the identifier of the title of its menu
};

// The menu by identifier: a vector indexed by it (identifiers are small numbers), so that enabling and
// greying an item costs an index, with the look-ups of a map for the tests.
class HeadlessMenu {
 public:
  HeadlessMenuItem& operator[](int id);  // the item, made (empty) if there is none yet
  HeadlessMenuItem* find(int id) { return count(id) != 0 ? &items_[size_t(id)] : nullptr; }
  const HeadlessMenuItem* find(int id) const { return count(id) != 0 ? &items_[size_t(id)] : nullptr; }
  const HeadlessMenuItem& at(int id) const;  // throws std::out_of_range when there is no such item
  size_t count(int id) const { return id >= 0 && size_t(id) < present_.size() && present_[size_t(id)] ? 1 : 0; }
  int LastId() const;  // the highest identifier that has an item; -1 when there is none
  void clear() {
    items_.clear();
    present_.clear();
  }

 private:
  std::vector<HeadlessMenuItem> items_;
  std::vector<uint8_t> present_;  // 1 where an item is (bytes: a look-up is one load)
};

// One recorded drawing call: what, where, and which picture or text.
struct DrawCall {
  std::string what;  // "PutPicture", "PutPicturePart", "TextOut", "Rectangle", "LineTo", ...
  int x = 0, y = 0, width = 0, height = 0;
  Picture picture = 0;
  RasterOp op = SRCCOPY;
  std::string text;
  int target = 0;  // 0 main window, else dialog * 1000 + control
};

// A scripted event, with the mouse state that holds once it has been taken.
struct ScriptedEvent {
  EventRecord event;
  int32_t buttonsAfter = 0;
  int32_t x = -1, y = -1;  // -1: position unchanged
  bool takesFocus = true;  // a control event of a press moves the focus there; a change of text or mark does not
};

class HeadlessPlatform : public Platform {
 public:
  // settingsFolder: where "Zandek!.ini" lives; never the player's folder.
  explicit HeadlessPlatform(std::string settingsFolder = "");
  ~HeadlessPlatform() override;

  // ---- scripting and inspection (tests and the simulator) ----
  void PushEvent(const ScriptedEvent& e);
  size_t PendingEvents() const { return events.size(); }
  void PushMenu(int item);                    // a menu command of the main window
  void PushControl(int dialog, int control);  // a button pressed in a dialog (it takes the focus)
  void PushChange(int dialog, int control);   // an edit field's text or a check box's mark changed
  void PushEnter(int dialog);                 // the Enter key in a dialog: its default command
  void PushEscape(int dialog);                // the Escape key in a dialog: its cancel command
  void PushPaint();                           // a repaint request of the main window
  void PushClose();                           // a close request of the main window
  void SetMouse(int32_t buttons, int32_t x, int32_t y);
  void ScriptRandom(std::initializer_list<int32_t> values);  // taken before the generator
  std::deque<int32_t> scriptedRandom;

  // Called when a dialog's loop polls with nothing scripted: it may set marks and texts and push
  // events. If it pushes nothing, the dialog's default push button (else its first button) is pressed;
  // when that one is greyed, the dialog gets Escape.
  std::function<void(HeadlessPlatform&, int dialog)> dialogResponder;
  // Called for every Alert; returns the button number (default: the default button).
  std::function<int(const HeadlessAlert&)> alertResponder;
  // Called after the scripted events of the main loop run out; by default a close request follows.
  bool closeWhenIdle = true;
  // Called at every wait of the platform (each Tone, each wait for the mouse): what it pushes arrives
  // during the wait, and the main window's input among it is dropped as the player's would be.
  std::function<void(HeadlessPlatform&)> duringWait;
  // Whether the main window takes input now (see PollEvent in platform.h).
  bool MainWindowTakesInput() const;
  int droppedInput = 0;  // main-window records dropped so far, on arrival or when taken

  HeadlessDialog* FindDialog(int number);
  const HeadlessImage* FindPicture(Picture picture) const;
  Picture AddPicture(const HeadlessImage& image);  // a picture made by a test
  const HeadlessImage& Window() const { return WindowPixels(); }
  HeadlessImage& Window() { return WindowPixels(); }

  bool drawingEnabled = true;  // false: every drawing call is a no-op and pictures then loaded have no pixels
  bool recordDrawing = false;  // true: every drawing call is appended to drawCalls
  std::vector<DrawCall> drawCalls;
  std::vector<HeadlessAlert> alerts;
  std::vector<std::string> dialogTitlesShown;
  HeadlessMenu menu;  // by identifier
  std::vector<std::string> menuBuiltFrom;
  std::map<int, std::vector<int>> menuOrder;  // by the identifier of a menu's title: its items, top to bottom
  int tones = 0;                              // tones sounded (20 Hz and above)
  std::vector<int> toneVolumes;               // the volume each of them sounded at
  int toneVolume = 100;                       // as SetToneVolume left it
  int helpOpened = 0;
  bool mainWindowOpen = false;
  bool mainWindowEnabled = true;
  bool mainWindowFocused = true;
  std::string mainWindowTitle;
  int mainX = 0, mainY = 0, mainWidth = 0, mainHeight = 0;
  CursorKind cursor = CursorArrow;
  int picturesLoaded = 0;
  int picturesDeleted = 0;
  std::string settingsFolder;
  std::string SettingsPath(const std::string& file) const;

  // ---- Platform ----
  void PollEvent() override;
  void SetHandlers(Handler menuHandler, Handler generalHandler) override;
  int32_t MouseButtons() override { return buttons_; }
  void PlacePointer(int32_t x, int32_t y) override {
    mouseX_ = x;
    mouseY_ = y;
  }
  // Replaces the draws still scripted.
  void ScriptDraws(const int32_t* draws, int count) override { scriptedRandom.assign(draws, draws + count); }
  void MousePosition(int32_t& x, int32_t& y) override {
    x = mouseX_;
    y = mouseY_;
  }
  void WaitForMouseRelease() override;
  bool OpenMainWindow(int x, int y, int width, int height, const std::string& title) override;
  void CloseMainWindow() override { mainWindowOpen = false; }
  int ClientWidth() override { return 640; }
  int ClientHeight() override { return 480; }
  void EnableMainWindow(bool enabled) override { mainWindowEnabled = enabled; }
  bool MainWindowHasFocus() override { return mainWindowFocused; }
  void SetCursor(CursorKind c) override { cursor = c; }
  void BuildMenu(const std::vector<std::string>& menuText, const std::vector<AddedMenuItem>& added = {}) override;
  void EnableMenuItem(int id, bool enabled) override;
  void ModifyMenu(int id, const std::string& text, bool checked) override;
  void SetMenuShortcuts(int id, const std::string& keys) override;
  void SetMenuSwitch(int id) override;
  void OpenDialog(int dialog, int x, int y, int width, int height, const std::string& title) override;
  void AddControl(int dialog, int id, ControlKind kind, const std::string& text, int x, int y, int width,
                  int height) override;
  void ShowDialog(int dialog) override;
  void CloseDialog(int dialog) override;
  void FocusControl(int dialog, int id) override;
  int FocusedControl(int dialog) override;
  void SetCheck(int dialog, int id, bool checked) override;
  bool IsChecked(int dialog, int id) override;
  std::string ControlText(int dialog, int id) override;
  void SetControlText(int dialog, int id, const std::string& text) override;
  void EnableControl(int dialog, int id, bool enabled) override;
  void SelectControlText(int dialog, int id) override;
  int Alert(AlertIcon icon, const std::string& text, int defaultButton, const std::string& labels,
            const std::string& caption) override;
  Picture LoadPicture(const std::string& resourceName) override;
  void DeletePicture(Picture picture) override;
  Picture CapturePicture(int x1, int y1, int x2, int y2) override;
  void PutPicture(int x, int y, Picture picture, RasterOp op) override;
  void PutPicturePart(Picture picture, int x, int y, int width, int height) override;
  void DrawOnMainWindow() override { target_ = 0; }
  void DrawOnControl(int dialog, int id) override { target_ = dialog * 1000 + id; }
  Colour PixelColour(int x, int y) override;
  void SetTextColour(Colour colour) override { textColour_ = colour; }
  void SetBackColour(Colour colour) override { backColour_ = colour; }
  void TextOut(int x, int y, const std::string& text) override;
  void SetPen(Colour colour) override { pen_ = colour; }
  void SetBrush(Colour colour, bool hollow) override {
    brush_ = colour;
    hollowBrush_ = hollow;
  }
  void MoveTo(int x, int y) override {
    penX_ = x;
    penY_ = y;
  }
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  int AverageCharWidth() override { return 6; }
  int LineHeight() override { return 14; }
  void SeedRandom(uint32_t seed) override { random_.Seed(seed); }
  uint32_t RandomState() const override { return random_.State(); }
  int32_t RandomBelow(int32_t n) override;
  void RandomBelowMany(int32_t n, int32_t* out, int count) override;
  void SkipRandom(int32_t n, int count) override;
  void Tone(int frequency, int length) override;
  void SetToneVolume(int percent) override { toneVolume = percent; }
  int GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                           const std::string& file) override;
  void WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                                 const std::string& file) override;
  bool WritePrivateProfileStrings(const std::string& section,
                                  const std::vector<std::pair<std::string, std::string>>& entries,
                                  const std::string& file, std::string& error) override;
  bool FileExists(const std::string& file) override;
  void WinHelp() override { ++helpOpened; }

 private:
  void PushRecord(EventKind kind, int item, int dialog, int control, int window, bool takesFocus = true);
  void Wait();  // one wait of the platform: the input that arrives meanwhile
  void TakeMouse(const ScriptedEvent& e);
  HeadlessImage* Target();
  HeadlessImage& WindowPixels() const;
  void Record(const DrawCall& call);

  std::deque<ScriptedEvent> events;
  int waits_ = 0;
  Handler menuHandler_ = nullptr;
  Handler generalHandler_ = nullptr;
  int32_t buttons_ = 0, mouseX_ = 0, mouseY_ = 0;
  mutable HeadlessImage window_;  // its pixels are made when first drawn on or looked at (WindowPixels)
  std::map<Picture, HeadlessImage> pictures_;
  Picture nextPicture_ = 32;
  std::map<int, HeadlessDialog> dialogs_;
  int target_ = 0;
  Colour textColour_ = 0, backColour_ = 0xFFFFFF, pen_ = 0, brush_ = 0xFFFFFF;
  bool hollowBrush_ = false;
  int penX_ = 0, penY_ = 0;
  DiceRandom random_;
};
