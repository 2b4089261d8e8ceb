// The menus' items told to screen readers: the item's name apart from the shortcut its text shows, and a switch
// item as checkable whether or not its mark is drawn.
#pragma once

#include <QString>

class QAction;

// What a screen reader hears of an item's text: "R&oll   R Btn" is the item "Roll" with the shortcut "Right
// button" (the text's part after a run of spaces or a tab, mouse buttons in words); "&Help" is "Help" alone.
struct MenuItemWords {
  QString name;
  QString shortcut;
};
MenuItemWords WordsOfMenuText(const QString& text);

// The item is a switch: a screen reader hears it as checked or not checked, although an unchecked switch
// draws no box (its look stays the table's).
void MarkMenuSwitch(QAction* action);

// Makes every menu item of the application told as above (once; later calls do nothing).
void InstallMenuAccessibility();
