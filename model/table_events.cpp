// The one listener of the table's events (none until a module above the shell installs one).
#include "model/table_events.h"

TableEventHook tableEventHook = nullptr;
