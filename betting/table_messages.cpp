// The table's messages: the four boxes that refuse an offer (the screen put back after), and the notes' listener.
#include <string>

#include "betting/betting.h"
#include "display/display.h"
#include "model/game_state.h"
#include "model/money.h"

// Picks the text and heading for a message kind, tells the current table's listeners, then shows
// the box between saving the screen and putting it back.
void ShowTableMessage(int kind) {
  std::string heading;
  switch (kind) {
    case BetTooSmall:
      game.messageText = "The minimum bet on | this table is " + Dollars(TableMinimum()) + ".";
      heading = "BET TOO SMALL";
      break;
    case OutOfCash:
      game.messageText = "You've run out of money. | Go use the teller machine!";
      heading = "OUT OF CASH";
      break;
    case CannotRemoveBet:
      game.messageText = "Passline bet cannot be removed | while point is established.";
      heading = "CANNOT REMOVE BET";
      break;
    case IncreaseBet:
      game.messageText = "The offered bet is insufficient. |  Increase bet amount.";
      heading = "INCREASE BET";
      break;
    default:
      // An unknown kind leaves here, so no listener hears of it and game.messageText keeps its
      // earlier text.
      return;
  }
  // Listeners run before the box opens, with game.messageText already set.
  for (const auto& l : CurrentTable().listeners.messageShown) l.call(kind);
  // Saved before the alert, so the picture put back does not contain the box.
  SaveScreen();
  Alert(AlertStop, game.messageText, 1, "  OK  ", heading);
  PutBackSavedScreen();
}
