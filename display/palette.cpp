// The standard 16-colour palette the table is painted in, and the nearest entry to any colour.
#include "display/display.h"

namespace {
constexpr Colour kPalette[16] = {
    RGB(0, 0, 0),     RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128), RGB(128, 0, 128),
    RGB(0, 128, 128), RGB(192, 192, 192), RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0), RGB(255, 255, 0),
    RGB(0, 0, 255),   RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
};
}

Colour NearestPaletteColour(int red, int green, int blue) {
  Colour best = kPalette[0];
  long bestDistance = -1;
  for (Colour c : kPalette) {
    const long dr = RedOf(c) - red, dg = GreenOf(c) - green, db = BlueOf(c) - blue;
    const long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = c;
    }
  }
  return best;
}
