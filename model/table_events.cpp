// The current table tells its listeners what the player did; a table stops a listener by its owner.
#include "model/table_events.h"

#include <algorithm>

#include "model/table.h"

void TellTableEventListeners(TableEvent event, int32_t a, int32_t b) {
  for (const auto& l : CurrentTable().listeners.tableEvent) l.call(event, a, b);
}

void Table::StopListening(const void* owner) {
  auto drop = [owner](auto& list) { std::erase_if(list, [owner](const auto& l) { return l.owner == owner; }); };
  drop(listeners.tableEvent);
  drop(listeners.carriedOut);
  drop(listeners.answered);
  drop(listeners.betDecided);
  drop(listeners.rollSettled);
  drop(listeners.repainted);
  drop(listeners.betNoted);
  drop(listeners.winnerShown);
  drop(listeners.messageShown);
}
