// Pictures and drawing on the Qt platform: raster operations, captures, text, lines, rectangles, surfaces.
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <algorithm>
#include <random>

#include "tests/platform_qt/qt_test_support.h"

namespace {

// The generator is seeded and the pixels are filled row by row, so the same size and seed give the
// same picture on each call. Noise makes neighbouring pixels differ, so a picture drawn one pixel
// off or with the wrong operation shows up in the comparison.
QImage Noise(int width, int height, unsigned seed) {
  std::mt19937 generator(seed);
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, 0xFF000000u | (generator() & 0xFFFFFFu));
  return image;
}

// The alpha byte is cut off, so a pixel stored as 0xFFC00000 compares equal to the plain colour
// 0xC00000.
Colour At(const QImage& image, int x, int y) {
  return image.pixel(x, y) & 0xFFFFFFu;
}

}  // namespace

// Each test starts with noise over the whole 640 x 480 table and keeps the same noise in table,
// which is therefore the expected value of any pixel a test has not drawn on.
class DrawingTest : public QtPlatformTest {
 protected:
  // The base class has to set up first, since the platform is used right after it.
  void SetUp() override {
    QtPlatformTest::SetUp();
    table = Noise(640, 480, 7);
    tablePicture = platform->AddPicture(table);
    PutPicture(0, 0, tablePicture, SRCCOPY);
  }
  QImage table;
  Picture tablePicture = 0;
};

TEST_F(DrawingTest, RasterOperationsArePixelExact) {
  const QImage source = Noise(37, 29, 11);
  const Picture picture = platform->AddPicture(source);
  struct Case {
    const char* rule;
    RasterOp op;
    int x, y;
    // Works on colours without alpha, as At returns them. The cases' lambdas capture nothing, so
    // they convert to this plain function pointer.
    Colour (*combine)(Colour destination, Colour source);
  };
  // The last two cases check clipping of the 37 x 29 source: at (620, 465) only its first 20
  // columns and 15 rows land on the table, and at (-10, -5) its first 10 columns and 5 rows are
  // cut off.
  const Case cases[] = {
      {"copy replaces", SRCCOPY, 100, 50, [](Colour, Colour s) { return s; }},
      {"paint ors", SRCPAINT, 101, 53, [](Colour d, Colour s) { return d | s; }},
      {"and ands", SRCAND, 99, 47, [](Colour d, Colour s) { return d & s; }},
      {"clipped at the far corner", SRCPAINT, 620, 465, [](Colour d, Colour s) { return d | s; }},
      {"clipped at the origin", SRCAND, -10, -5, [](Colour d, Colour s) { return d & s; }},
  };
  for (const Case& c : cases) {
    // The table is laid down afresh because the case before left its picture there, and the OR and
    // AND results depend on what lies below.
    PutPicture(0, 0, tablePicture, SRCCOPY);
    PutPicture(c.x, c.y, picture, c.op);
    const QImage& after = platform->Backing();
    int wrong = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const bool inside = x >= c.x && x < c.x + source.width() && y >= c.y && y < c.y + source.height();
        // The source is read only for pixels inside the picture, which keeps its coordinates in
        // range. In the case at (-10, -5), table pixel (0, 0) combines with source pixel (10, 5).
        const Colour expected = inside ? c.combine(At(table, x, y), At(source, x - c.x, y - c.y)) : At(table, x, y);
        if (At(after, x, y) != expected) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << c.rule;
  }
}

// Follows one table pixel, say 0x123456. Outside the disc, OR with black and AND with white both
// leave it alone. Inside, OR with white makes it 0xFFFFFF and AND with the chip then makes it
// 0xC00000.
TEST_F(DrawingTest, MaskedDrawingLeavesTheTableOutsideTheDisc) {
  // The chip's way: the mask (white disc on black) with OR, then the picture (disc on white) with AND.
  QImage mask(22, 22, QImage::Format_RGB32), chip(22, 22, QImage::Format_RGB32);
  mask.fill(Qt::black);
  chip.fill(Qt::white);
  for (int y = 6; y < 16; ++y)
    for (int x = 6; x < 16; ++x) {
      mask.setPixel(x, y, 0xFFFFFFFF);
      chip.setPixel(x, y, 0xFFC00000);
    }
  // The mask has to go first: with the AND before it, the OR would turn the disc white and the
  // chip's colour would be lost.
  PutPicture(300, 200, platform->AddPicture(mask), SRCPAINT);
  PutPicture(300, 200, platform->AddPicture(chip), SRCAND);
  const QImage& after = platform->Backing();
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 22; ++x) {
      const bool disc = x >= 6 && x < 16 && y >= 6 && y < 16;
      ASSERT_EQ(At(after, 300 + x, 200 + y), disc ? 0xC00000u : At(table, 300 + x, 200 + y)) << x << "," << y;
    }
}

TEST_F(DrawingTest, CapturePictureIncludesBothCorners) {
  struct Case {
    const char* rule;
    int x1, y1, x2, y2;
    int left, top, width, height;
  };
  // Both corners belong to the capture, so each side is the difference plus one: columns 10 to 13
  // make 4 and rows 20 to 22 make 3.
  const Case cases[] = {
      {"corners in order", 10, 20, 13, 22, 10, 20, 4, 3},
      {"corners the other way round", 13, 22, 10, 20, 10, 20, 4, 3},
      {"a single pixel", 5, 6, 5, 6, 5, 6, 1, 1},
      {"the whole client area and one more row and column", 0, 0, 640, 480, 0, 0, 641, 481},
  };
  for (const Case& c : cases) {
    const Picture picture = CapturePicture(c.x1, c.y1, c.x2, c.y2);
    const QImage* image = platform->FindPicture(picture);
    ASSERT_NE(image, nullptr) << c.rule;
    EXPECT_GE(picture, 32u) << c.rule;
    ASSERT_EQ(image->size(), QSize(c.width, c.height)) << c.rule;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const int tx = c.left + x, ty = c.top + y;
        // Column 640 and row 480 lie outside the table, so the capture must hold black there. The
        // bounds test comes first so that At does not read past the table's edge.
        const Colour expected = tx < 640 && ty < 480 ? At(table, tx, ty) : 0;
        ASSERT_EQ(At(*image, x, y), expected) << c.rule << " at " << x << "," << y;
      }
    platform->DeletePicture(picture);
    EXPECT_EQ(platform->FindPicture(picture), nullptr) << c.rule;
  }
}

// Width and height are passed as the far corner, so the capture is one column and one row larger
// than the table; when it is put back, that surplus falls outside and is clipped.
TEST_F(DrawingTest, SavedScreenPutBackRestoresTheTable) {
  const Picture saved = CapturePicture(0, 0, platform->ClientWidth(), platform->ClientHeight());
  platform->SetBrush(RGB(255, 0, 0), false);
  platform->Rectangle(0, 0, 639, 479);
  PutPicture(0, 0, saved, SRCCOPY);
  EXPECT_EQ(platform->Backing(), table);
}

TEST_F(DrawingTest, PutPicturePartCopiesOneRectangleToItsOwnPlace) {
  const QImage clean = Noise(640, 480, 99);
  const Picture cleanPicture = platform->AddPicture(clean);
  // Only 40 x 10 pixels of this rectangle lie on the table. That is why the check below needs no
  // upper limit for this part.
  platform->PutPicturePart(cleanPicture, 600, 470, 100, 100);  // reaches beyond the client area
  platform->PutPicturePart(cleanPicture, 20, 30, 5, 4);
  const QImage& after = platform->Backing();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const bool restored = (x >= 600 && y >= 470) || (x >= 20 && x < 25 && y >= 30 && y < 34);
      ASSERT_EQ(At(after, x, y), restored ? At(clean, x, y) : At(table, x, y)) << x << "," << y;
    }
}

TEST_F(DrawingTest, PicturesPutOverEachOtherInOnePlaceReachTheScreenWhole) {
  // Two frames alike but for rows 10 to 19, as a die's faces are alike but for their pips; between the
  // frames the place is drawn over in the rows they share, or put back from the table.
  const QImage a = Noise(40, 30, 1);
  QImage b = a;
  const QImage pips = Noise(40, 10, 2);
  // A row is 40 pixels of 4 bytes, hence 160 bytes. The copy b shares its pixels with a until
  // scanLine detaches it, so a keeps its own rows.
  for (int y = 0; y < 10; ++y) std::copy_n(pips.constScanLine(y), 160, b.scanLine(10 + y));
  const Picture pictureA = platform->AddPicture(a), pictureB = platform->AddPicture(b);
  QWidget* tableWidget = platform->Table();
  // Checks the place twice, in the backing image and in what the widget paints, because a correct
  // backing image does not prove that the right part was repainted.
  auto expectShown = [&](const QImage& picture, const char* after) {
    SCOPED_TRACE(after);
    QCoreApplication::processEvents();  // the scheduled update paints the dirty part
    const QImage shown = tableWidget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        ASSERT_EQ(At(platform->Backing(), 200 + x, 200 + y), At(picture, x, y)) << x << "," << y;
        ASSERT_EQ(At(shown, 200 + x, 200 + y), At(picture, x, y)) << "shown " << x << "," << y;
      }
  };
  PutPicture(200, 200, pictureA, SRCCOPY);
  expectShown(a, "the first frame");
  PutPicture(200, 200, pictureB, SRCCOPY);
  expectShown(b, "the second frame over the first");
  platform->SetBrush(RGB(255, 0, 0), false);
  // The rectangle crosses rows 0 to 4 of the frame, which both frames share. A put that copied
  // only rows 10 to 19, where they differ, would leave red behind.
  platform->Rectangle(195, 195, 210, 204);
  PutPicture(200, 200, pictureA, SRCCOPY);
  expectShown(a, "a frame over a rectangle drawn across the last one");
  platform->PutPicturePart(tablePicture, 200, 200, 40, 30);
  PutPicture(200, 200, pictureB, SRCCOPY);
  expectShown(b, "a frame over the table put back");
  // This covers columns 20 to 39 of the place with the frame's columns 0 to 19. The next put uses
  // the same picture, so it must not be skipped as already drawn.
  PutPicture(220, 200, pictureA, SRCCOPY);
  PutPicture(200, 200, pictureA, SRCCOPY);
  expectShown(a, "a frame over one that half covers the last");
}

// Number 0 stands for no picture: a failed load returns it, and drawing or deleting it has no
// effect on the table.
TEST_F(DrawingTest, MissingPicturesLoadAsNothing) {
  EXPECT_EQ(platform->LoadPicture("NO SUCH PICTURE"), 0u);
  PutPicture(0, 0, 0, SRCCOPY);  // drawing nothing changes nothing
  platform->DeletePicture(0);
  EXPECT_EQ(platform->Backing(), table);
}

TEST_F(DrawingTest, TextIsTwoColouredOnItsOpaqueCell) {
  EXPECT_EQ(platform->AverageCharWidth(), 6);  // DejaVu Sans at 12 pixels
  EXPECT_EQ(platform->LineHeight(), 14);
  const Colour ink = RGB(0, 0, 0), rail = RGB(128, 128, 0);
  platform->SetTextColour(ink);
  platform->SetBackColour(rail);
  platform->TextOut(315, 418, "1000");
  QFont font = GameFont();
  font.setStyleStrategy(QFont::NoAntialias);
  const int width = QFontMetrics(font).horizontalAdvance("1000");
  const QImage& after = platform->Backing();
  // In the cell each pixel must be exactly the ink or the rail colour; a third colour would come
  // from blended edges or from table noise showing through.
  int inked = 0, other = 0;
  for (int y = 418; y < 418 + platform->LineHeight(); ++y)
    for (int x = 315; x < 315 + width; ++x) {
      const Colour c = At(after, x, y);
      if (c == ink)
        ++inked;
      else if (c != rail)
        ++other;
    }
  // Without this, a cell filled with nothing but rail would pass the next check.
  EXPECT_GT(inked, 20);
  EXPECT_EQ(other, 0) << "anti-aliased or transparent pixels in the text cell";
  EXPECT_EQ(At(after, 315 + width, 418), At(table, 315 + width, 418)) << "the cell ends with the text";
  EXPECT_EQ(At(after, 314, 418), At(table, 314, 418));
  EXPECT_EQ(At(after, 315, 418 + platform->LineHeight()), At(table, 315, 418 + platform->LineHeight()));

  // Blanks wipe the old amount in the background colour.
  platform->TextOut(315, 418, std::string(16, ' '));
  // The reference taken before the second TextOut still shows the live backing image, so the
  // blanks are visible through it.
  for (int y = 418; y < 418 + platform->LineHeight(); ++y)
    for (int x = 315; x < 315 + width; ++x) ASSERT_EQ(At(after, x, y), rail) << x << "," << y;
}

TEST_F(DrawingTest, LinesStopBeforeTheirEndAndRectanglesKeepBothCorners) {
  const Colour pen = RGB(0, 0, 255), brush = RGB(255, 0, 0);
  platform->SetPen(pen);
  platform->MoveTo(10, 10);
  platform->LineTo(20, 10);
  // Starts where the last line ended, at (20, 10), and so colours the corner point that the first
  // line left out.
  platform->LineTo(20, 15);
  const QImage& after = platform->Backing();
  for (int x = 10; x < 20; ++x) EXPECT_EQ(At(after, x, 10), pen) << x;
  for (int y = 10; y < 15; ++y) EXPECT_EQ(At(after, 20, y), pen) << y;
  EXPECT_EQ(At(after, 20, 15), At(table, 20, 15)) << "the last point is left out";
  EXPECT_EQ(At(after, 9, 10), At(table, 9, 10));
  platform->MoveTo(0, 0);
  // At x 2 the exact height is 2/3, which rounds to row 1, while at x 1 it is 1/3 and stays in row
  // 0.
  platform->LineTo(3, 1);  // the headless platform colours the same pixels
  EXPECT_EQ(At(after, 2, 1), pen);
  EXPECT_EQ(At(after, 2, 0), At(table, 2, 0));

  platform->SetBrush(brush, false);
  platform->Rectangle(30, 35, 40, 45);
  EXPECT_EQ(At(after, 30, 35), pen);
  EXPECT_EQ(At(after, 40, 45), pen);
  EXPECT_EQ(At(after, 40, 35), pen);
  EXPECT_EQ(At(after, 35, 40), brush);
  EXPECT_EQ(At(after, 41, 40), At(table, 41, 40));
  EXPECT_EQ(At(after, 35, 46), At(table, 35, 46));

  platform->SetBrush(brush, true);
  platform->Rectangle(262, 200, 30, 35);  // the chart frame, corners given the other way round
  EXPECT_EQ(At(after, 262, 200), pen);
  EXPECT_EQ(At(after, 30, 35), pen);
  EXPECT_EQ(At(after, 100, 100), At(table, 100, 100)) << "a hollow brush leaves the inside";

  platform->SetBrush(brush, false);
  platform->Rectangle(300, 300, 300, 300);  // one pixel: all outline
  EXPECT_EQ(At(after, 300, 300), pen);
  EXPECT_EQ(At(after, 301, 300), At(table, 301, 300));
  EXPECT_EQ(platform->PixelColour(300, 300), pen);
  EXPECT_EQ(platform->PixelColour(5, 50), At(table, 5, 50));
}

TEST_F(DrawingTest, DrawingReachesTheScreenPixelForPixel) {
  platform->SetPen(RGB(255, 255, 0));
  platform->SetBrush(RGB(0, 255, 255), false);
  platform->Rectangle(100, 100, 140, 120);
  QCoreApplication::processEvents();  // the scheduled update paints the dirty part
  QWidget* tableWidget = platform->Table();
  QScreen* screen = QGuiApplication::primaryScreen();
  const QImage shown =
      screen->grabWindow(platform->MainWindow()->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const qreal ratio = shown.devicePixelRatio();
  // The table need not begin at the window's corner, so its offset is added before scaling to
  // screen pixels.
  const QPoint origin = tableWidget->mapTo(platform->MainWindow(), QPoint(0, 0));
  // Every table pixel is a whole block of screen pixels (crisp at any scale factor).
  const int scale = int(ratio);
  // With a fractional ratio a table pixel has no whole block of screen pixels to compare, so the
  // test stops here.
  ASSERT_EQ(qreal(scale), ratio);
  const QImage& backing = platform->Backing();
  // The range reaches past the rectangle on all sides, so its outer edge and the untouched table
  // around it are compared as well.
  for (int y = 90; y < 130; ++y)
    for (int x = 90; x < 150; ++x)
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx)
          ASSERT_EQ(At(shown, (origin.x() + x) * scale + dx, (origin.y() + y) * scale + dy), At(backing, x, y))
              << x << "," << y;
}

TEST_F(DrawingTest, APictureAreaKeepsWhatWasDrawnOnIt) {
  platform->OpenDialog(7, 100, 40, 320, 420, "ZANDEK! Results");
  platform->AddControl(7, 100, ControlDefaultPushButton, "OK", 123, 350, 75, 30);
  // The area asks for 290 x 150 but gets what is left of the client area from its corner: 320 - 10
  // = 310 wide and 400 - 80 = 320 high. That makes it overlap the OK button.
  platform->AddControl(7, 106, ControlPictureArea, "", 10, 80, 290, 150);
  platform->ShowDialog(7);
  QWidget* area = platform->Control(7, 106);
  ASSERT_NE(area, nullptr);
  // Drawing is clipped by the client area (320 x 400), not by the nominal 150 pixels.
  EXPECT_EQ(area->geometry(), QRect(10, 80, 310, 320));
  EXPECT_TRUE(platform->Control(7, 100)->geometry().intersects(area->geometry()));

  // From here until the dialog closes, drawing and PixelColour act on the area, in coordinates
  // counted from its own corner.
  platform->DrawOnControl(7, 106);
  platform->SetPen(RGB(0, 0, 0));
  platform->SetBrush(RGB(255, 0, 0), false);
  platform->Rectangle(34, 180, 51, 200);
  platform->MoveTo(0, 220);
  platform->LineTo(100, 220);  // below the nominal height
  EXPECT_EQ(platform->PixelColour(40, 190), RGB(255, 0, 0));
  EXPECT_EQ(platform->Backing(), table) << "nothing reaches the table";

  QCoreApplication::processEvents();
  const QImage shown = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int r = int(shown.devicePixelRatio());
  EXPECT_EQ(At(shown, 40 * r, 190 * r), RGB(255, 0, 0));
  EXPECT_EQ(At(shown, 50 * r, 220 * r), RGB(0, 0, 0));
  // The surface lies below the button it overlaps (children are listed bottom first).
  const QObjectList& stack = platform->DialogWindow(7)->children();
  // The area was added after the button, so its place below the button does not follow from the
  // order of the AddControl calls.
  EXPECT_LT(stack.indexOf(area), stack.indexOf(platform->Control(7, 100)));

  // When its dialog closes, drawing goes back to the main window.
  platform->CloseDialog(7);
  // The pen and brush chosen for the area are still in force, so (1, 1), inside the black outline,
  // turns red on the table.
  platform->Rectangle(0, 0, 3, 3);
  EXPECT_EQ(At(platform->Backing(), 1, 1), RGB(255, 0, 0));
}

TEST_F(DrawingTest, PicturesLoadFromTheResourcesAsRgb32) {
  ASSERT_TRUE(QFile::exists(":/bitmaps/ZANDEKTAB.bmp")) << "the pictures are linked into every Qt program";
  const Picture tablePic = platform->LoadPicture("ZANDEKTAB");
  const Picture chip = platform->LoadPicture("25");
  ASSERT_GE(tablePic, 32u);
  ASSERT_GE(chip, 32u);
  EXPECT_NE(tablePic, chip);
  const QImage* loaded = platform->FindPicture(tablePic);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->format(), QImage::Format_RGB32);
  EXPECT_EQ(loaded->size(), QSize(640, 480));
  EXPECT_EQ(platform->FindPicture(chip)->size(), QSize(22, 22));
  PutPicture(0, 0, tablePic, SRCCOPY);
  // Images of different formats never compare equal, so the file's picture is converted to RGB32
  // first.
  EXPECT_EQ(platform->Backing(), QImage(":/bitmaps/ZANDEKTAB.bmp").convertToFormat(QImage::Format_RGB32));
}
