// The application shell: start-up, main loop, menu bar and commands, settings, dialogs, help.
#pragma once

#include <cstdint>

// start-up and shut-down (startup.cpp)
void StartUp();  // ends by entering MainLoop, then ShutDown
void InitGameState();
[[noreturn]] void ShutDown();

// main loop (main_loop.cpp)
void MainLoop();
void HandleWindowEvent();

// menu bar (menu_bar.cpp)
void BuildMenuBar();
void RefreshOddsMenuItem(int32_t flatBet, int item);
void SetWorkingMark();
extern const char* const menuDefinition[];  // the constant definition list, ending with "*/"

// The items beyond the definition list (menuAdditions in model/menu_items.h) do what a module above the
// shell installs: an item is in the menu bar once its command is installed before BuildMenuBar, and
// HandleMenuCommand calls that command when the item is chosen. nullptr takes the command away.
using MenuCommand = void (*)();
void InstallMenuCommand(int item, MenuCommand command);
MenuCommand InstalledMenuCommand(int item);  // nullptr for none

// menu commands (menu_commands.cpp)
void HandleMenuCommand();

// settings file (settings.cpp)
void ReadSettings();
void WriteSettings();
bool SettingsFileExists();

// configuration dialog (config_dialog.cpp), about box (about_box.cpp)
void RunConfigDialog();
void ShowAboutBox();
