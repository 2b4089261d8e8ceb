// The pictures the game carries, the clean copy of the table, and the two drawing primitives on it.
#include "display/display.h"
#include "model/game_state.h"

// Fills the handles that FreeBitmaps gives back. Die faces are stored from zero, as the dice are,
// so a die holding 2 shows dieBitmap[2], "THREE".
void LoadBitmaps() {
  Platform& p = CurrentPlatform();
  game.chip1Bitmap = p.LoadPicture("1");
  game.chip5Bitmap = p.LoadPicture("5");
  game.chip25Bitmap = p.LoadPicture("25");
  game.chip100Bitmap = p.LoadPicture("100");
  game.logoBitmap = p.LoadPicture("ZANDEKLOGO");
  game.tableBitmap = p.LoadPicture("ZANDEKTAB");
  game.chipMaskBitmap = p.LoadPicture("BG");
  const char* faces[6] = {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX"};
  for (int i = 0; i < 6; ++i) game.dieBitmap[i] = p.LoadPicture(faces[i]);
  game.puckOnBitmap = p.LoadPicture("ON");
  game.puckOffBitmap = p.LoadPicture("OFF");
  game.puckMaskBitmap = p.LoadPicture("POINTRBG");
}

// Needs the pictures loaded first. The table must be drawn before the pixel is read and the window
// captured, since both take what the window then shows.
void PrepareTablePicture() {
  Platform& p = CurrentPlatform();
  p.DrawOnMainWindow();
  PutPicture(0, 0, game.tableBitmap, SRCCOPY);
  game.railColour = p.PixelColour(5, 50);
  game.railRed = uint16_t(RedOf(game.railColour));
  game.railGreen = uint16_t(GreenOf(game.railColour));
  game.railBlue = uint16_t(BlueOf(game.railColour));
  // The clean table is exactly what the screen showed.
  game.tableDC = CapturePicture(0, 0, p.ClientWidth() - 1, p.ClientHeight() - 1);
}

namespace {
// Handles below 32 are cleared without being deleted. Zeroing the field makes a second call
// harmless.
void Free(Picture& picture) {
  if (picture >= 32) CurrentPlatform().DeletePicture(picture);
  picture = 0;
}
}  // namespace

void FreeBitmaps() {
  Free(game.tableDC);
  Free(game.tableBitmap);
  Free(game.logoBitmap);
  Free(game.chip1Bitmap);
  Free(game.chip5Bitmap);
  Free(game.chip25Bitmap);
  Free(game.chip100Bitmap);
  Free(game.chipMaskBitmap);
  for (Picture& face : game.dieBitmap) Free(face);
  Free(game.puckOnBitmap);
  Free(game.puckOffBitmap);
  Free(game.puckMaskBitmap);
  Free(game.savedScreenBitmap);
}

// ORing the mask turns its white parts white on the table and leaves its black parts alone; ANDing
// the picture then fills the whitened shape. Swapping the two steps would whiten the picture
// itself.
void PutMasked(int x, int y, Picture mask, Picture picture) {
  PutPicture(x, y, mask, SRCPAINT);
  PutPicture(x, y, picture, SRCAND);
}

void RestoreRect(int x, int y, int width, int height) {
  Platform& p = CurrentPlatform();
  // The width shrinks before x is zeroed: x = -10 with width 50 becomes x = 0 with width 40.
  if (x < 0) width += x, x = 0;
  if (y < 0) height += y, y = 0;
  if (x + width > p.ClientWidth()) width = p.ClientWidth() - x;
  if (y + height > p.ClientHeight()) height = p.ClientHeight() - y;
  if (width <= 0 || height <= 0) return;
  p.PutPicturePart(game.tableDC, x, y, width, height);
  ForgetStacksUnder(x, y, width, height);
}

void SaveScreen() {
  if (!CurrentTable().Seen()) return;
  Platform& p = CurrentPlatform();
  // Only one saved screen is held, so the previous one is released before its handle is
  // overwritten.
  if (game.savedScreenBitmap != 0) p.DeletePicture(game.savedScreenBitmap);
  game.savedScreenBitmap = CapturePicture(0, 0, p.ClientWidth() - 1, p.ClientHeight() - 1);
}

// The saved picture is kept after drawing, until the next SaveScreen or FreeBitmaps.
void PutBackSavedScreen() {
  if (!CurrentTable().Seen()) return;
  CurrentPlatform().DrawOnMainWindow();
  PutPicture(0, 0, game.savedScreenBitmap, SRCCOPY);
}
