// The four boxes with which the table refuses an offer; the screen under a box is put back after it.
#include <string>

#include "betting/betting.h"
#include "model/game_state.h"

void ShowTableMessage(int kind) {
  std::string heading;
  switch (kind) {
    case BetTooSmall:
      game.messageText = "The minimum bet on | this table is $" + std::to_string(game.minimumBet) + ".";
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
      return;
  }
  Platform& p = CurrentPlatform();
  if (game.savedScreenBitmap != 0) p.DeletePicture(game.savedScreenBitmap);
  game.savedScreenBitmap = CapturePicture(0, 0, p.ClientWidth() - 1, p.ClientHeight() - 1);
  Alert(AlertStop, game.messageText, 1, "  OK  ", heading);
  p.DrawOnMainWindow();
  PutPicture(0, 0, game.savedScreenBitmap, SRCCOPY);
}
