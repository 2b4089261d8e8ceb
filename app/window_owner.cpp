// The one owner of the window's state beside the table.
#include "app/window_owner.h"

WindowOwner& TheWindow() {
  static WindowOwner owner;
  return owner;
}
