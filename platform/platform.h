// The services the game needs of the window system: one interface, one current instance.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <utility>
#include <vector>

// ---- Events -------------------------------------------------------------

enum EventKind : uint8_t {
  EventNone,
  EventKey,
  EventMouse,
  EventClose,  // the system menu's Close; the window stays open
  EventSize,
  EventScroll,
  EventMenu,     // a menu item, or a dialog's default command (Enter: eventItem 1) or cancel (Escape: 2)
  EventControl,  // a control of a dialog was pressed
  EventPaint,
};

// Mouse button bits of eventButtons and MouseButtons().
constexpr int32_t ButtonLeft = 1;
constexpr int32_t ButtonRight = 2;
constexpr int32_t ButtonMiddle = 4;
constexpr int32_t ButtonDoubleClick = 16;  // set on the second press of a double click

struct EventRecord {
  EventKind eventKind = EventNone;
  int32_t eventItem = 0;     // menu item, or control id; 1 = a dialog's default command, 2 = its cancel
  int32_t eventDialog = 0;   // dialog of a control event or of a default command; 0 = main window
  int32_t eventControl = 0;  // control of a control event
  int32_t eventWindow = 0;   // window concerned (1 = main window)
  int32_t eventButtons = 0;  // buttons down at the latest mouse message
};

// The commands a dialog gets from the keyboard: Enter and Escape.
constexpr int32_t DialogDefaultCommand = 1;
constexpr int32_t DialogCancelCommand = 2;

// Whether a record is the player's input for the main window: its menu commands, its mouse and keys.
// Repaints, close requests and everything of a dialog are not.
constexpr bool IsMainWindowInput(const EventRecord& e) {
  if (e.eventKind == EventMenu) return e.eventDialog == 0;
  return (e.eventKind == EventMouse || e.eventKind == EventKey) && e.eventWindow == 1;
}

class Platform;

// What the platform knows of the table current on this thread: its platform and the event its latest
// PollEvent took. The game's table (model/table.h) is built on it, and is held in the one thread-local
// `currentTable`: making a table current swaps the whole of it in (and back out at the end), so that
// the game reaches the current record at a fixed place, as fast as it reached one global record.
namespace platform_detail {
struct TableCore {
  Platform* platform = nullptr;
  EventRecord event{};
};
inline constexpr size_t kTableBytes = 4096;  // room for a whole table (model/table.h checks it)
struct CurrentTableSlot {
  alignas(64) unsigned char bytes[kTableBytes];
  bool held;  // a table stands in it (from the first one made current on the thread to the last one's end)
};
// Every program of the game is one executable with the game linked in: its thread-locals are the
// executable's own, reached at a fixed offset in one instruction. Constant-initialised: no guard.
extern thread_local constinit CurrentTableSlot currentTable __attribute__((tls_model("local-exec")));
inline TableCore& CurrentCore() {
  return *std::launder(reinterpret_cast<TableCore*>(currentTable.bytes));
}
}  // namespace platform_detail

// The event taken by the latest PollEvent of the current table, read and written as a variable (as
// errno is).
#define Event (::platform_detail::CurrentCore().event)

using Handler = void (*)();

// ---- Pictures -------------------------------------------------------------

using Picture = uint32_t;  // 0 = none; real handles are 32 or above
using Colour = uint32_t;   // 0x00RRGGBB

enum RasterOp : uint8_t { SRCCOPY = 0, SRCPAINT = 1, SRCAND = 2 };

constexpr Colour RGB(int r, int g, int b) {
  return (Colour(r & 0xFF) << 16) | (Colour(g & 0xFF) << 8) | Colour(b & 0xFF);
}
constexpr int RedOf(Colour c) {
  return int((c >> 16) & 0xFF);
}
constexpr int GreenOf(Colour c) {
  return int((c >> 8) & 0xFF);
}
constexpr int BlueOf(Colour c) {
  return int(c & 0xFF);
}

// ---- Dialogs ----------------------------------------------------------------

enum ControlKind : uint8_t {
  ControlStatic,         // "static", left-aligned simple text
  ControlStaticCentred,  // "static", centred text
  ControlPictureArea,    // "static" without text that receives drawing
  ControlEdit,           // "edit" with border
  ControlPushButton,     // "button"
  ControlDefaultPushButton,
  ControlRadioGroupStart,  // automatic radio button that starts a group
  ControlRadioButton,      // automatic radio button in the current group
  ControlCheckBox,         // automatic check box
  ControlGroupBox,
  ControlPercent,  // a whole percentage, 0 to 100, typed or stepped; its text is the number in decimal
};

enum AlertIcon : uint8_t {
  AlertExclamation = 1,
  AlertQuestion = 2,
  AlertStop = 3,
  AlertInformation = 4,
  AlertProgramIcon = 5
};

enum CursorKind : uint8_t { CursorArrow, CursorHourglass };

// ---- Menu bar -----------------------------------------------------------------

// An item beyond the menu text list: its identifier, the identifier of the menu title it goes under,
// and the item it follows there: it stands after that item and after the added items already placed
// behind it (at the end of the menu when no such item is in it).
struct AddedMenuItem {
  int id;
  int menu;
  int after;
  std::string text;
};

// ---- The interface --------------------------------------------------------

class Platform {
 public:
  virtual ~Platform() = default;

  // events and mouse
  //
  // The main window takes input only while nothing waits: no dialog or message box is open, the main
  // window is enabled and no wait of the platform (a tone, a wait for the mouse) runs. Its menu
  // commands, clicks and keys that arrive at any other time are dropped, never kept for later, so
  // nothing the player does during a roll or a dialog runs inside it or after it.
  virtual void PollEvent() = 0;  // fills Event with at most one event, calls a handler
  virtual void SetHandlers(Handler menuHandler, Handler generalHandler) = 0;
  virtual int32_t MouseButtons() = 0;
  virtual void MousePosition(int32_t& x, int32_t& y) = 0;  // client coordinates
  // Returns once no mouse button is held, sleeping until the window system has something; no
  // handler runs and input for the main window is dropped meanwhile.
  virtual void WaitForMouseRelease() = 0;
  // The next MousePosition reads this client point: where a command's click lands, whoever gave it.
  virtual void PlacePointer(int32_t x, int32_t y) = 0;

  // main window (window 1)
  virtual bool OpenMainWindow(int x, int y, int width, int height, const std::string& title) = 0;
  virtual void CloseMainWindow() = 0;
  virtual int ClientWidth() = 0;
  virtual int ClientHeight() = 0;
  virtual void EnableMainWindow(bool enabled) = 0;
  virtual bool MainWindowHasFocus() = 0;
  virtual void SetCursor(CursorKind cursor) = 0;

  // menu bar; identifiers are string indexes, then those of the added items
  virtual void BuildMenu(const std::vector<std::string>& menuText, const std::vector<AddedMenuItem>& added = {}) = 0;
  virtual void EnableMenuItem(int id, bool enabled) = 0;
  virtual void ModifyMenu(int id, const std::string& text, bool checked) = 0;  // also enables the item
  // Keys that choose an item as a click on it does, shown beside its text: key names joined by "|"
  // ("Ctrl+R|Space"); the first is the one shown.
  virtual void SetMenuShortcuts(int /*id*/, const std::string& /*keys*/) {}
  // The item is a switch (its check mark shows a flag): a screen reader hears it as checked or not checked
  // even while no mark is drawn.
  virtual void SetMenuSwitch(int /*id*/) {}

  // numbered dialogs (positions: dialog relative to the main window's corner, controls in their dialog)
  virtual void OpenDialog(int dialog, int x, int y, int width, int height, const std::string& title) = 0;
  virtual void AddControl(int dialog, int id, ControlKind kind, const std::string& text, int x, int y, int width,
                          int height) = 0;
  virtual void ShowDialog(int dialog) = 0;
  // A close box in the caption of a dialog not yet shown; its click is the dialog's cancel command.
  virtual void GiveCloseBox(int /*dialog*/) {}
  virtual void CloseDialog(int dialog) = 0;
  virtual void FocusControl(int dialog, int id) = 0;
  virtual int FocusedControl(int dialog) = 0;  // id of the control with the keyboard focus, 0 if none
  virtual void SetCheck(int dialog, int id, bool checked) = 0;
  virtual bool IsChecked(int dialog, int id) = 0;
  virtual std::string ControlText(int dialog, int id) = 0;
  virtual void SetControlText(int dialog, int id, const std::string& text) = 0;
  // A control greyed (false) or usable again; the text of an edit field selected, to be typed over.
  // An edit field tells each change of its text, a check box each change of its mark, as a control event
  // of its own id.
  virtual void EnableControl(int /*dialog*/, int /*id*/, bool /*enabled*/) {}
  virtual void SelectControlText(int /*dialog*/, int /*id*/) {}

  // message box: returns the number (from 1) of the button pressed; "|" breaks lines
  virtual int Alert(AlertIcon icon, const std::string& text, int defaultButton, const std::string& labels,
                    const std::string& caption) = 0;

  // pictures and drawing; drawing goes to the current target
  virtual Picture LoadPicture(const std::string& resourceName) = 0;  // 0 when it cannot be loaded
  virtual void DeletePicture(Picture picture) = 0;
  virtual Picture CapturePicture(int x1, int y1, int x2, int y2) = 0;  // of the main window, corners included
  virtual void PutPicture(int x, int y, Picture picture, RasterOp op) = 0;
  virtual void PutPicturePart(Picture picture, int x, int y, int width, int height) = 0;  // same place, SRCCOPY
  virtual void DrawOnMainWindow() = 0;
  virtual void DrawOnControl(int dialog, int id) = 0;
  virtual Colour PixelColour(int x, int y) = 0;
  virtual void SetTextColour(Colour colour) = 0;
  virtual void SetBackColour(Colour colour) = 0;  // text background, drawn opaque
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  virtual void SetPen(Colour colour) = 0;
  virtual void SetBrush(Colour colour, bool hollow) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;  // both corners included
  virtual int AverageCharWidth() = 0;
  virtual int LineHeight() = 0;
  // How far the text reaches when drawn in the text font.
  virtual int TextWidth(const std::string& text) { return int(text.size()) * AverageCharWidth(); }

  // random numbers, tone
  virtual void SeedRandom(uint32_t seed) = 0;
  // Where the generator stands: SeedRandom with it draws on from here.
  virtual uint32_t RandomState() const = 0;
  virtual int32_t RandomBelow(int32_t n) = 0;
  // `count` numbers below n into `out`, the same ones, in the same order, as `count` calls of RandomBelow.
  virtual void RandomBelowMany(int32_t n, int32_t* out, int count) {
    for (int i = 0; i < count; ++i) out[i] = RandomBelow(n);
  }
  // The numbers the next draws give before the generator's (a command's roll showing its faces).
  virtual void ScriptDraws(const int32_t* draws, int count) = 0;
  // Moves the generator on as `count` calls of RandomBelow(n) would, their numbers thrown away.
  virtual void SkipRandom(int32_t n, int count) {
    for (int i = 0; i < count; ++i) RandomBelow(n);
  }
  virtual void Tone(int frequency, int length) = 0;
  // How loud the tones that follow sound, 0 to 100 % of the platform's full loudness.
  virtual void SetToneVolume(int /*percent*/) {}

  // settings file (in the platform's settings folder) and help
  virtual int GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                                   const std::string& file) = 0;
  virtual void WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                                         const std::string& file) = 0;
  // Several keys of one section in one replacement of the file: all of them are written or, on false, none
  // (the file is as it was) and `error` says in words what failed.
  virtual bool WritePrivateProfileStrings(const std::string& section,
                                          const std::vector<std::pair<std::string, std::string>>& entries,
                                          const std::string& file, std::string& error) = 0;
  virtual bool FileExists(const std::string& file) = 0;
  virtual void WinHelp() = 0;  // opens the help at its index, without waiting

  // What the game last made of each menu item through the free functions below, so that enabling or
  // disabling an item that already is so costs nothing (the settlers refresh the odds items on every
  // roll). Building the menu forgets every item, changing an item's text (which enables it) that item.
  bool MenuItemAlready(int id, bool enabled) const {
    return id >= 0 && id < kKnownItems && Bit(enabled ? on_ : off_, id);
  }
  // Whether every one of `count` items already is as asked.
  bool MenuItemsAlready(const int* ids, const bool* enabled, int count) const {
    bool all = true;
    for (int k = 0; k < count; ++k) all &= MenuItemAlready(ids[k], enabled[k]);
    return all;
  }
  // The same for the `count` (at most 32) items from `firstId` on, item k enabled when bit k of
  // `enabledBits` is set: a few instructions, for groups of items that seldom change.
  bool MenuRangeAlready(int firstId, uint32_t enabledBits, int count) const {
    return MenuRangeDiffers(firstId, enabledBits, count) == 0;
  }
  // Of the same items, those not known to be as asked: bit k for item firstId + k. A range outside the
  // items kept (or of more than 32) has every bit set.
  uint32_t MenuRangeDiffers(int firstId, uint32_t enabledBits, int count) const {
    if (firstId < 0 || count < 0 || count > 32 || firstId + count > kKnownItems) return ~0u;
    const uint64_t mask = (uint64_t(1) << count) - 1;
    const uint64_t on = Bits(on_, firstId, mask), off = Bits(off_, firstId, mask);
    return uint32_t(((enabledBits & ~on) | (~uint64_t(enabledBits) & ~off)) & mask);
  }
  void RememberMenuItem(int id, bool enabled) {
    if (id < 0 || id >= kKnownItems) return;
    SetBit(enabled ? on_ : off_, id, true);
    SetBit(enabled ? off_ : on_, id, false);
  }
  void ForgetMenuItem(int id) {
    if (id < 0 || id >= kKnownItems) return;
    SetBit(on_, id, false);
    SetBit(off_, id, false);
  }
  void ForgetMenuItems() { on_ = off_ = {}; }

 private:
  static constexpr int kKnownItems = 128;
  using Known = std::array<uint64_t, 2>;  // a bit an item
  static bool Bit(const Known& w, int id) { return (w[size_t(id >> 6)] >> (id & 63)) & 1; }
  static void SetBit(Known& w, int id, bool value) {
    const uint64_t bit = uint64_t(1) << (id & 63);
    w[size_t(id >> 6)] = value ? w[size_t(id >> 6)] | bit : w[size_t(id >> 6)] & ~bit;
  }
  // The bits of `mask`'s width from `first` on.
  static uint64_t Bits(const Known& w, int first, uint64_t mask) {
    const int word = first >> 6, shift = first & 63;
    uint64_t v = w[size_t(word)] >> shift;
    if (shift != 0 && word == 0) v |= w[1] << (64 - shift);
    return v & mask;
  }
  Known on_{}, off_{};  // known to be enabled, known to be greyed (neither: not known)
};

// The current table's platform, set when the table is made (or by a test). Asking for it when none is
// set ends the program with a message.
namespace platform_detail {
[[noreturn]] void NoPlatform();
}  // namespace platform_detail
inline Platform& CurrentPlatform() {
  Platform* p = platform_detail::CurrentCore().platform;
  if (p == nullptr) [[unlikely]]
    platform_detail::NoPlatform();
  return *p;
}
void SetCurrentPlatform(Platform* platform);
// Sets the current table's platform and returns the one it replaces (null when none was set).
Platform* SwapCurrentPlatform(Platform* platform);

// ---- Free functions with the names the game uses ------------------------------

inline void PollEvent() {
  CurrentPlatform().PollEvent();
}
inline int32_t MouseButtons() {
  return CurrentPlatform().MouseButtons();
}
inline void MousePosition(int32_t& x, int32_t& y) {
  CurrentPlatform().MousePosition(x, y);
}
inline void WaitForMouseRelease() {
  CurrentPlatform().WaitForMouseRelease();
}
inline int Alert(AlertIcon icon, const std::string& text, int defaultButton, const std::string& labels,
                 const std::string& caption = "") {
  return CurrentPlatform().Alert(icon, text, defaultButton, labels, caption);
}
inline void PutPicture(int x, int y, Picture picture, RasterOp op = SRCCOPY) {
  CurrentPlatform().PutPicture(x, y, picture, op);
}
inline Picture CapturePicture(int x1, int y1, int x2, int y2) {
  return CurrentPlatform().CapturePicture(x1, y1, x2, y2);
}
inline int32_t RandomBelow(int32_t n) {
  return CurrentPlatform().RandomBelow(n);
}
inline void RandomBelowMany(int32_t n, int32_t* out, int count) {
  CurrentPlatform().RandomBelowMany(n, out, count);
}
inline void SkipRandom(int32_t n, int count) {
  CurrentPlatform().SkipRandom(n, count);
}
inline void Tone(int frequency, int length) {
  CurrentPlatform().Tone(frequency, length);
}
inline void SetToneVolume(int percent) {
  CurrentPlatform().SetToneVolume(percent);
}
inline void BuildMenu(const std::vector<std::string>& menuText, const std::vector<AddedMenuItem>& added = {}) {
  Platform& p = CurrentPlatform();
  p.BuildMenu(menuText, added);
  p.ForgetMenuItems();
}
inline void EnableMenuItem(int id, bool enabled) {
  Platform& p = CurrentPlatform();
  if (p.MenuItemAlready(id, enabled)) return;
  p.EnableMenuItem(id, enabled);
  p.RememberMenuItem(id, enabled);
}
inline void ModifyMenu(int id, const std::string& text, bool checked) {
  Platform& p = CurrentPlatform();
  p.ModifyMenu(id, text, checked);
  p.ForgetMenuItem(id);
}
inline int GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                                const std::string& file) {
  return CurrentPlatform().GetPrivateProfileInt(section, key, defaultValue, file);
}
inline void WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                                      const std::string& file) {
  CurrentPlatform().WritePrivateProfileString(section, key, value, file);
}
inline bool WritePrivateProfileStrings(const std::string& section,
                                       const std::vector<std::pair<std::string, std::string>>& entries,
                                       const std::string& file, std::string& error) {
  return CurrentPlatform().WritePrivateProfileStrings(section, entries, file, error);
}
inline void WinHelp() {
  CurrentPlatform().WinHelp();
}
