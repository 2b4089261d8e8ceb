// What happens at the table that a listener above the shell keeps (the session): the player's actions.
#pragma once

#include <cstdint>

enum class TableEvent : uint8_t {
  Opened,      // start-up has shown the table; the main loop comes next
  Click,       // a: x, b: y of the left click HandleTableClick takes (the session writes the command)
  Menu,        // a: the menu item, before HandleMenuCommand runs it
  NewGame,     // the table has started over (New, or the configuration dialog)
  DiceLanded,  // a, b: the faces (1 to 6) the dice came to rest on, before the roll is settled
};

// TellTableEvent(event, a, b), which tells the current table's listeners, is in model/table.h.
