// The executable's Game > Table Rules...: a preset or a rule file chosen, remembered, and named in the caption.
#pragma once

#include <string>

class QtPlatform;

// Installs the menu item and plays the table the settings remember (before StartUp builds the menu bar); a
// remembered file that cannot be read leaves the classic table and is told once the window is up.
void WireTableRules(QtPlatform& platform);
// The caption for the current table: the game's own, with the table's name after it at a chosen table.
std::string TableCaption();
// Opens the choice (the menu item's command; for tests).
void OpenTableRulesDialog();
