// The application shell: start-up, main loop, menu bar and commands, settings, dialogs, help.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "model/command.h"
#include "model/menu_items.h"
#include "model/table_settings.h"

// start-up and shut-down (startup.cpp)
void StartUp();  // OpenTable, then MainLoop, then ShutDown
// The settings from the file; with none (a first start) the defaults, written into a new file unless
// `writeFirstStart` is false. True on a first start.
bool InitGameState(bool writeFirstStart = true);

// Start-up without the main loop, for the game and everything that plays it: the start values, the
// pictures, the main window, the menu bar, the table picture and its first repaint. The settings come
// from the settings file (InitGameState) or, when given, from `settings` (its rules too), and the file is
// not touched.
// `stepDone`, when given, is told the name of each step as it ends ("settings", "bitmaps", "window",
// "menu", "picture", "repaint"). A main window that cannot be opened ends the program with status 1
// after a message.
// A first start (no settings file, none given) writes the defaults into a new file, or, with
// `firstSettingsLater`, leaves that to the caller, who is told so by the result (true: still to write).
bool OpenTable(const TableSettings* settings = nullptr, void (*stepDone)(const char* step) = nullptr,
               bool firstSettingsLater = false);
[[noreturn]] void ShutDown();

// main loop (main_loop.cpp). `onceShown`, when given, runs after the loop's first wake-up, once the
// window system has had the table to show.
void MainLoop(void (*onceShown)() = nullptr);
void HandleWindowEvent();

// menu bar (menu_bar.cpp)
void BuildMenuBar();
void SetWorkingMark();
extern const std::array<const char*, kMenuEnd + 1> menuDefinition;  // the constant definition list, ending with "*/"

// The items beyond the definition list (menuAdditions in model/menu_items.h) do what a module above the
// shell installs: an item is in the menu bar once its command is installed before BuildMenuBar, and
// HandleMenuCommand calls that command when the item is chosen. nullptr takes the command away.
using MenuCommand = void (*)();
void InstallMenuCommand(int item, MenuCommand command);
MenuCommand InstalledMenuCommand(int item);  // nullptr for none
// Undo, Redo and Bet Again in the Action menu (before BuildMenuBar): the current table keeps the history
// of its bets since the last roll (bet_history_menu.cpp).
void InstallBetHistory();
// A table that never undoes (a strategy's own) keeps no history: no step is kept, no item refreshed.
void RemoveBetHistory();

// menu commands (menu_commands.cpp)
void HandleMenuCommand();

// A roll draws kRollFrames frames of the two dice, die 1 first, each a number below 6; the dice show
// the last frame. A roll "showing" faces draws tumbling frames from `tumble` and then the faces.
constexpr int kRollFrames = 15;
constexpr int kRollDraws = 2 * kRollFrames;
void RollDrawsShowing(int32_t face1, int32_t face2, uint32_t tumble, int32_t (&draws)[kRollDraws]);

// The one executor (execute.cpp): every input of the table is a command, carried out here the same way
// whoever sent it (the window's edge, a script, a strategy, the journal's resume, Statistics). Each kind
// has one way into the rules; nothing else enters them.
void CarryOut(const Command& command);
// A left click released at client point (x, y); `second`: the second press of a double click.
void CarryOutClick(int32_t x, int32_t y, bool second = false);
// The menu item chosen, as the window's menu hands it over on a table waiting for input (nothing queued);
// whether it can be chosen (not greyed) is the caller's to know.
void CarryOutMenu(int item);
// A roll whose last frame shows the faces (1 to 6), or as the dice fall when both are 0.
void CarryOutRoll(int32_t face1 = 0, int32_t face2 = 0);
// A config command's keys, as reading the settings file would set them: 0 to 65535, and the low 8
// bits for the one-byte fields; "cash" is the starting cash, which counts from the next new game.
// "sound" sets the sound switch only `withSound` (a table that never sounds accepts and ignores it).
void CarryOutConfig(const Command& command, bool withSound);
// A config command that sets all five settings (the configuration dialog's choices, the settings file's).
Command ConfigCommand(int32_t cash, int32_t minimum, int32_t odds, int32_t working, int32_t sound);
// The rules a table command gives (the classic table for none), played from the next roll on.
std::shared_ptr<const TableRules> RulesOfCommand(const Command& command);
void CarryOutRules(const Command& command);
// The window's menu handler (PollEvent's): the item chosen, carried out as a command. The Enter key in a
// dialog arrives as command 1 of that dialog: it is no menu item.
void MenuChosen();

// settings file (settings.cpp)
void ReadSettings();
void WriteSettings();
// The table's rules: a preset's key or a rule file's path. Use sets them on the current table; Choose does too,
// remembers the choice in the settings file and starts a new game. Either, when the rules cannot be read, keeps
// the table it had and gives false with why ("FILE, line N, key K: what is wrong; the table stays Classic").
bool UseTableRules(const std::string& keyOrPath, std::string& why);
bool ChooseTableRules(const std::string& keyOrPath, std::string& why);
// Where the settings file keeps the choice: its section and key.
constexpr const char* kTableRulesSection = "Table";
constexpr const char* kTableRulesKey = "rules";
bool SettingsFileExists();

// configuration dialog (config_dialog.cpp), about box (about_box.cpp)
void RunConfigDialog();
void ShowAboutBox();
