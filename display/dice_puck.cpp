// The two dice in their boxes and the point puck above the numbers.
#include "display/display.h"
#include "model/game_state.h"

void DrawDice(int face1, int face2) {
  if (!CurrentTable().Seen()) return;
  auto picture = [](int face) { return face >= 0 && face < 6 ? game.dieBitmap[face] : Picture(0); };
  PutPicture(101, 180, picture(face1), SRCCOPY);
  PutPicture(157, 180, picture(face2), SRCCOPY);
}

void DrawPuck(int pointValue) {
  switch (pointValue) {
    case 4:
      game.puckX = 95;
      break;
    case 5:
      game.puckX = 150;
      break;
    case 6:
      game.puckX = 210;
      break;
    case 8:
      game.puckX = 270;
      break;
    case 9:
      game.puckX = 326;
      break;
    case 10:
      game.puckX = 385;
      break;
    default:
      break;  // the puck turns over where it stands
  }
  if (!CurrentTable().Seen()) return;
  PutMasked(game.puckX, 10, game.puckMaskBitmap, pointValue != 0 ? game.puckOnBitmap : game.puckOffBitmap);
}

void ErasePuckRow() {
  if (!CurrentTable().Seen()) return;
  RestoreRect(75, 10, 420, 35);
}
