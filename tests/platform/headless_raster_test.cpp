// The headless platform's pictures: the three raster operations, captures and partial copies, pixel-exact.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"

namespace {

HeadlessImage Image(int w, int h, std::initializer_list<Colour> pixels) {
  HeadlessImage image;
  image.width = w;
  image.height = h;
  image.pixels.assign(pixels);
  return image;
}

TEST(HeadlessRaster, CopyOrAndArePixelExact) {
  HeadlessPlatform p;
  const Colour a = 0x123456, b = 0xF0F00F;
  const Picture source = p.AddPicture(Image(2, 1, {a, 0xFFFFFF}));
  struct Case {
    const char* name;
    RasterOp op;
    Colour first, second;
  } cases[] = {
      {"SRCCOPY replaces", SRCCOPY, a, 0xFFFFFF},
      {"SRCPAINT ors", SRCPAINT, a | b, 0xFFFFFF},
      {"SRCAND ands", SRCAND, a & b, b},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.Window().At(10, 10) = b;
    p.Window().At(11, 10) = b;
    p.PutPicture(10, 10, source, c.op);
    EXPECT_EQ(p.Window().At(10, 10), c.first);
    EXPECT_EQ(p.Window().At(11, 10), c.second);
  }
}

TEST(HeadlessRaster, MaskThenPictureLeavesTheSurroundUntouched) {
  HeadlessPlatform p;
  // a one-pixel "disc" in the middle of a 3 x 1 chip: white outside, red inside; its mask white inside
  const Picture chip = p.AddPicture(Image(3, 1, {0xFFFFFF, 0xFF0000, 0xFFFFFF}));
  const Picture mask = p.AddPicture(Image(3, 1, {0x000000, 0xFFFFFF, 0x000000}));
  p.Window().At(0, 0) = 0x008000;
  p.Window().At(1, 0) = 0x808000;
  p.Window().At(2, 0) = 0x000080;
  p.PutPicture(0, 0, mask, SRCPAINT);
  p.PutPicture(0, 0, chip, SRCAND);
  EXPECT_EQ(p.Window().At(0, 0), 0x008000u);
  EXPECT_EQ(p.Window().At(1, 0), 0xFF0000u);
  EXPECT_EQ(p.Window().At(2, 0), 0x000080u);
}

TEST(HeadlessRaster, CaptureIncludesBothCornersAndPartsAreClipped) {
  HeadlessPlatform p;
  p.Window().At(5, 6) = 0x111111;
  p.Window().At(7, 8) = 0x222222;
  const Picture shot = p.CapturePicture(5, 6, 7, 8);
  const HeadlessImage* image = p.FindPicture(shot);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 3);
  EXPECT_EQ(image->At(0, 0), 0x111111u);
  EXPECT_EQ(image->At(2, 2), 0x222222u);

  const Picture whole = p.CapturePicture(0, 0, 639, 479);
  p.Window().pixels.assign(p.Window().pixels.size(), 0xABCDEF);
  p.PutPicturePart(whole, 630, 470, 50, 50);  // reaches past the client area: only the inside is copied
  EXPECT_EQ(p.Window().At(639, 479), 0u);
  EXPECT_EQ(p.Window().At(629, 479), 0xABCDEFu);
  p.PutPicture(630, 470, shot, SRCCOPY);  // also clipped, no crash
  p.PutPicture(-1, -1, shot, SRCCOPY);
  EXPECT_EQ(p.Window().At(0, 0), 0x000000u);
}

// A picture loaded while nothing is drawn keeps its size but gets no pixels; drawn once drawing is back,
// it draws nothing rather than reading pixels it does not have. A window nothing has drawn on reads black.
TEST(HeadlessRaster, APictureLoadedWhileNothingIsDrawnHasItsSizeAndDrawsNothing) {
  HeadlessPlatform p;
  p.drawingEnabled = false;
  const Picture table = p.LoadPicture("ZANDEKTAB");
  p.PutPicture(0, 0, table, SRCCOPY);
  EXPECT_EQ(p.PixelColour(5, 50), 0u);
  p.drawingEnabled = true;
  EXPECT_EQ(p.PixelColour(5, 50), 0u);
  const Picture chip = p.LoadPicture("5");
  const HeadlessImage* unseen = p.FindPicture(table);
  ASSERT_NE(unseen, nullptr);
  EXPECT_EQ(unseen->width, 640);
  EXPECT_EQ(unseen->height, 480);
  EXPECT_TRUE(unseen->pixels.empty());
  EXPECT_EQ(p.FindPicture(chip)->pixels.size(), 22u * 22u);
  EXPECT_EQ(p.picturesLoaded, 2);

  p.Window().pixels.assign(p.Window().pixels.size(), 0xABCDEF);
  p.PutPicture(0, 0, table, SRCCOPY);
  p.PutPicturePart(table, 10, 10, 20, 20);
  EXPECT_EQ(p.Window().pixels, std::vector<Colour>(640 * 480, 0xABCDEF));
  p.PutPicture(0, 0, chip, SRCCOPY);  // a picture with pixels still draws
  EXPECT_NE(p.Window().At(0, 0), 0xABCDEFu);
}

TEST(HeadlessRaster, LinesStepAsOnTheWindowAndLeaveOutTheirEnd) {
  HeadlessPlatform p;
  p.SetPen(0x0000FF);
  p.MoveTo(0, 0);
  p.LineTo(3, 1);
  EXPECT_EQ(p.Window().At(1, 0), 0x0000FFu);
  EXPECT_EQ(p.Window().At(2, 1), 0x0000FFu) << "the line steps down at its nearer row";
  EXPECT_EQ(p.Window().At(2, 0), 0u);
  EXPECT_EQ(p.Window().At(3, 1), 0u) << "the end point is left out";
}

}  // namespace
