// The small pictures: chips and their mask, dice faces, the puck and its mask, the logo and the icon; pixel helpers.
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "artwork.h"

namespace art {

// Works out pixels by centre tests and logical-to-device rounding, so each picture is redrawn for
// the current scale instead of being stretched. A caller sets the shared scale first; Canvas then
// sizes the image, and the fill helpers, the dice and Ink convert logical coordinates through that
// same scale. Text is measured on a scratch image before it is placed. Chips and the puck come as
// picture and mask pairs that share one disc test, so their outlines match exactly.
const QVector<QRgb>& Palette() {
  static const QVector<QRgb> palette = {
      qRgb(0x00, 0x00, 0x00), qRgb(0x80, 0x00, 0x00), qRgb(0x00, 0x80, 0x00), qRgb(0x80, 0x80, 0x00),
      qRgb(0x00, 0x00, 0x80), qRgb(0x80, 0x00, 0x80), qRgb(0x00, 0x80, 0x80), qRgb(0xC0, 0xC0, 0xC0),
      qRgb(0x80, 0x80, 0x80), qRgb(0xFF, 0x00, 0x00), qRgb(0x00, 0xFF, 0x00), qRgb(0xFF, 0xFF, 0x00),
      qRgb(0x00, 0x00, 0xFF), qRgb(0xFF, 0x00, 0xFF), qRgb(0x00, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0xFF),
  };
  return palette;
}

// Does no range check: colour must be 0 to 15, a Vga value used as an index, so the enum and the
// table must keep the same order.
QRgb Rgb(int colour) {
  return Palette()[colour];
}

namespace {
// Shared by every drawing call and read at the moment of drawing. Changing it halfway through a
// picture would mix two sizes in one image.
double scale = 1.0;
}  // namespace

void SetScale(double s) {
  scale = s;
}

double Scale() {
  return scale;
}

int Dev(double logical) {
  // The tiny addend keeps a product that lands just under a whole number from dropping a pixel. At
  // 1.5, logical 5 gives 7 and logical 6 gives 9.
  return int(std::floor(logical * scale + 1e-9));
}

int Thick() {
  // Rounds where Dev floors, so 1.5 gives a weight of 2; the minimum of 1 keeps lines visible at
  // small scales.
  return std::max(1, int(std::lround(scale)));
}

QImage Canvas(int width, int height, int colour) {
  QImage img(Dev(width), Dev(height), QImage::Format_RGB32);
  img.fill(Rgb(colour));
  return img;
}

void Crisp(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

QFont Font(int pixelSize, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(int(std::lround(pixelSize * scale)));
  font.setBold(bold);
  // Without antialiasing, text stays in pure palette colours; without merging, no glyph is
  // borrowed from another font.
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
  // Unhinted bold glyphs keep their full weight without antialiasing; plain text stays as the game prints it.
  font.setHintingPreference(bold ? QFont::PreferNoHinting : QFont::PreferDefaultHinting);
  // QFontInfo reports the font really matched, not the one asked for. A substitute would change
  // every text measurement, so the program stops with status 2.
  if (QFontInfo(font).family() != QStringLiteral("DejaVu Sans")) {
    std::fprintf(stderr, "zandek-artwork: DejaVu Sans is not installed (fonts-dejavu-core)\n");
    std::exit(2);
  }
  return font;
}

bool InDisc(int x, int y, double cx, double cy, double r) {
  // The half moves from the pixel's corner to its centre. The boundary itself counts as inside.
  const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
  return dx * dx + dy * dy <= r * r;
}

void FillDisc(QImage& img, double cx, double cy, double r, int colour) {
  // A negative inner radius means no hole. Zero would not do: a pixel centred exactly on (cx, cy)
  // would still count as inside the inner disc and be left out.
  FillRing(img, cx, cy, r, -1.0, colour);
}

void FillRing(QImage& img, double cx, double cy, double rOuter, double rInner, int colour) {
  cx *= scale, cy *= scale, rOuter *= scale, rInner *= scale;
  // The search box is widened by a pixel to absorb rounding, then clipped to the image, so discs
  // that overhang the edge are cut off there.
  const int x1 = std::max(0, int(std::floor(cx - rOuter)) - 1), x2 = std::min(img.width() - 1, int(cx + rOuter) + 1);
  const int y1 = std::max(0, int(std::floor(cy - rOuter)) - 1), y2 = std::min(img.height() - 1, int(cy + rOuter) + 1);
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (InDisc(x, y, cx, cy, rOuter) && (rInner < 0 || !InDisc(x, y, cx, cy, rInner)))
        img.setPixel(x, y, Rgb(colour));
}

void FillBox(QImage& img, int x1, int y1, int x2, int y2, int colour) {
  // The box's logical pixels, corners included, are the device pixels from x1's first to x2's last.
  y2 = Dev(y2 + 1) - 1, x2 = Dev(x2 + 1) - 1, y1 = Dev(y1), x1 = Dev(x1);
  for (int y = std::max(0, y1); y <= std::min(img.height() - 1, y2); ++y)
    for (int x = std::max(0, x1); x <= std::min(img.width() - 1, x2); ++x) img.setPixel(x, y, Rgb(colour));
}

// Each side is a box one logical pixel thick, so its weight follows Dev and not Thick: at 1.5 a
// side is one or two device pixels, depending on its position.
void Frame(QImage& img, int x1, int y1, int x2, int y2, int colour) {
  FillBox(img, x1, y1, x2, y1, colour);
  FillBox(img, x1, y2, x2, y2, colour);
  FillBox(img, x1, y1, x1, y2, colour);
  FillBox(img, x2, y1, x2, y2, colour);
}

// Font metrics include side bearings and empty space above the glyphs, so the text is rendered
// once to find its real ink and then shifted. The painter p should be set with Crisp and have no
// transform, or its glyphs could differ from those measured. Its font and pen stay changed
// afterwards.
QRect Ink(QPainter& p, const QString& text, const QFont& font, int colour, QPoint at, Qt::Alignment align,
          QPoint nudge) {
  at = QPoint(Dev(at.x()), Dev(at.y())) + nudge;
  // Render once on a scratch image to find exactly which pixels the glyphs set.
  const QFontMetrics fm(font);
  // Room for glyphs that reach outside their advance width or line height; the final drawText
  // takes the same offset away again.
  const int pad = 8;
  QImage scratch(fm.horizontalAdvance(text) + 2 * pad, fm.height() + 2 * pad, QImage::Format_RGB32);
  scratch.fill(Rgb(White));
  {
    QPainter s(&scratch);
    Crisp(s);
    s.setFont(font);
    s.setPen(QColor(Rgb(Black)));
    s.drawText(QPoint(pad, pad + fm.ascent()), text);
  }
  // Starts as an inside-out box, so the first ink pixel sets all four edges, and r stays -1 if
  // there is none.
  int l = scratch.width(), t = scratch.height(), r = -1, b = -1;
  for (int y = 0; y < scratch.height(); ++y)
    for (int x = 0; x < scratch.width(); ++x)
      if (scratch.pixel(x, y) != Rgb(White)) {
        l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
      }
  // Blank text draws nothing and returns an empty rectangle, leaving p untouched.
  if (r < 0) return {};
  const int w = r - l + 1, h = b - t + 1;
  // Right alignment puts the last ink pixel on `at`, hence the + 1. Centring matches neither flag:
  // a width of 5 covers at - 2 to at + 2, a width of 4 covers at - 2 to at + 1.
  const int left = (align & Qt::AlignLeft) ? at.x() : (align & Qt::AlignRight) ? at.x() - w + 1 : at.x() - w / 2;
  const int top = (align & Qt::AlignTop) ? at.y() : (align & Qt::AlignBottom) ? at.y() - h + 1 : at.y() - h / 2;
  p.setFont(font);
  p.setPen(QColor(Rgb(colour)));
  p.drawText(QPoint(left - l + pad, top - t + pad + fm.ascent()), text);
  return {left, top, w, h};
}

namespace {

// A rounded square of side `size` at (x, y): is pixel (px, py) inside it?
bool InRoundedSquare(int px, int py, int x, int y, int size, double radius) {
  const double fx = px + 0.5 - x, fy = py + 0.5 - y;
  if (fx < 0 || fy < 0 || fx > size || fy > size) return false;
  // Distance past the inner square that joins the corner centres; it is zero along the straight
  // middle. With size 15 and radius 2.4, pixel (0, 0) gives 1.9 both ways, 7.22 against 5.76, so
  // it is cut, while (1, 0) gives 4.42 and stays.
  const double dx = std::max({radius - fx, 0.0, fx - (size - radius)});
  const double dy = std::max({radius - fy, 0.0, fy - (size - radius)});
  return dx * dx + dy * dy <= radius * radius;
}

// Pip centres of a face, as fractions of the side.
std::vector<QPointF> Pips(int face) {
  const double a = 0.25, m = 0.5, z = 0.75;
  switch (face) {
    case 1:
      return {{m, m}};
    case 2:
      return {{a, a}, {z, z}};
    case 3:
      return {{a, a}, {m, m}, {z, z}};
    case 4:
      return {{a, a}, {z, a}, {a, z}, {z, z}};
    case 5:
      return {{a, a}, {z, a}, {m, m}, {a, z}, {z, z}};
    // Six, and also any face outside 1 to 5.
    default:
      return {{a, a}, {z, a}, {a, m}, {z, m}, {a, z}, {z, z}};
  }
}

}  // namespace

namespace {

// A die drawn in device pixels: its shape follows its size, so every scale draws it afresh.
void DieInDevicePixels(QImage& img, int x, int y, int size, int face) {
  const double radius = std::max(2.0, size * 0.16);
  for (int py = y; py < y + size; ++py)
    for (int px = x; px < x + size; ++px) {
      if (!InRoundedSquare(px, py, x, y, size, radius)) continue;
      const int t = Thick();  // the edge keeps its weight at every scale
      // A pixel belongs to the edge when a step of t left, right, up or down leaves the shape, so
      // the border follows the rounded corners.
      const bool edge =
          !InRoundedSquare(px - t, py, x, y, size, radius) || !InRoundedSquare(px + t, py, x, y, size, radius) ||
          !InRoundedSquare(px, py - t, x, y, size, radius) || !InRoundedSquare(px, py + t, x, y, size, radius);
      img.setPixel(px, py, Rgb(edge ? Maroon : Red));
    }
  // Pips on whole pixels, the middle ones exactly centred: pip and side share their parity.
  int pip = int(std::lround(size * (size >= 30 ? 0.2 : 0.17)));
  // An odd difference could not be halved evenly. Side 50 gives pip 10 and starts 8, 20 and 32;
  // side 23 gives pip 4, raised to 5, so the middle pip has 9 pixels on both sides.
  if ((size - pip) % 2 != 0) ++pip;
  const int margin = int(std::lround(size * 0.16));
  const int at[3] = {margin, (size - pip) / 2, size - margin - pip};
  const double r = pip <= 3 ? 1.5 : pip / 2.0;
  for (const QPointF& c : Pips(face)) {
    // Only the column and row of each pip are taken from the fractions; the exact place comes from
    // `at`.
    const int i = c.x() < 0.4 ? 0 : c.x() < 0.6 ? 1 : 2, j = c.y() < 0.4 ? 0 : c.y() < 0.6 ? 1 : 2;
    // FillDisc multiplies by the scale, so the device values are divided by it first.
    FillDisc(img, (x + at[i] + pip / 2.0) / scale, (y + at[j] + pip / 2.0) / scale, r / scale, White);
  }
}

}  // namespace

void SmallDie(QImage& img, int x, int y, int size, int face) {
  // The side is the distance between two converted edges, so it can vary with x: at 1.5, a 15 wide
  // die is 22 pixels at x = 8 and 23 at x = 137. The height uses the same side, which keeps the
  // die square.
  DieInDevicePixels(img, Dev(x), Dev(y), Dev(x + size) - Dev(x), face);
}

// ---- chips ---------------------------------------------------------------------

bool InChipDisc(int x, int y) {
  return InDisc(x, y, 11.0 * scale, 11.0 * scale, 10.9 * scale);
}

// White is ORed onto the table to clear the disc, then the chip is ANDed in. Black here and white
// around the chip leave the table outside the disc unchanged.
QImage DrawChipMask() {
  QImage img = Canvas(22, 22, Black);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (InChipDisc(x, y)) img.setPixel(x, y, Rgb(White));
  return img;
}

QImage DrawChip(int value) {
  struct Style {
    int body, rim, spot, inlay, digits;
  };
  // Any value other than 1, 5 or 25 gets the style of the 100 chip.
  const Style style = value == 1    ? Style{White, Navy, Blue, White, Blue}
                      : value == 5  ? Style{Red, Maroon, White, White, Maroon}
                      : value == 25 ? Style{Lime, Black, Green, White, Green}
                                    : Style{Black, Black, White, White, Black};
  QImage img = Canvas(22, 22, White);
  const double pi = std::acos(-1.0);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      if (!InChipDisc(x, y)) continue;
      // Measured back in logical units, so the band limits below hold at every scale.
      const double dx = (x + 0.5) / scale - 11.0, dy = (y + 0.5) / scale - 11.0, d = std::hypot(dx, dy);
      int c = style.body;
      if (d > 9.9) {
        c = style.rim;
      } else if (d > 7.5) {
        // six edge spots, 60 degrees apart
        double angle = std::atan2(dy, dx) * 180.0 / pi + 360.0 + 30.0;
        // The added 390 keeps the angle positive for fmod and centres the spots on 0, 60, 120
        // degrees and so on. Angle 0 becomes 390, then 30, the middle of a spot 22 degrees wide.
        angle = std::fmod(angle, 60.0);
        if (std::abs(angle - 30.0) < 11.0) c = style.spot;
      } else if (d > 6.6) {
        c = style.rim;
      } else {
        c = style.inlay;
      }
      img.setPixel(x, y, Rgb(c));
    }
  if (value < 10) {
    QPainter p(&img);
    Crisp(p);
    Ink(p, QString::number(value), Font(9, true), style.digits, QPoint(11, 11), Qt::AlignCenter);
  } else {
    // two or three digits are too small for any outline font: pixel digits, 3 x 5 ("1" is 2 wide)
    static const char* const glyphs[10][5] = {
        {"###", "#.#", "#.#", "#.#", "###"}, {".#", "##", ".#", ".#", ".#"},      {"###", "..#", "###", "#..", "###"},
        {"###", "..#", "###", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
        {"###", "#..", "###", "#.#", "###"}, {"###", "..#", "..#", "..#", "..#"}, {"###", "#.#", "###", "#.#", "###"},
        {"###", "#.#", "###", "..#", "###"},
    };
    const QString text = QString::number(value);
    // Starts at -1 because the last digit has no gap after it: "25" is 7 wide and starts at x = 7,
    // "100" is 10 wide and starts at x = 6.
    int width = -1;
    for (QChar ch : text) width += int(std::strlen(glyphs[ch.digitValue()][0])) + 1;
    int x = 11 - width / 2 - (width % 2), y = 9;
    for (QChar ch : text) {
      const auto& g = glyphs[ch.digitValue()];
      // Columns run to the string's end, so the narrow "1" needs no special case. FillBox takes
      // logical pixels, so the digits grow with the scale.
      for (int row = 0; row < 5; ++row)
        for (int col = 0; g[row][col]; ++col)
          if (g[row][col] == '#') FillBox(img, x + col, y + row, x + col, y + row, style.digits);
      x += int(std::strlen(g[0])) + 1;
    }
  }
  return img;
}

// ---- dice --------------------------------------------------------------------------

QImage DrawDie(int face) {
  // The dice stand in white boxes: the corners round off into white.
  QImage img = Canvas(50, 50, White);
  SmallDie(img, 0, 0, 50, face);
  return img;
}

// ---- the puck ----------------------------------------------------------------------
// The disc keeps to rows 0..34: the game wipes the puck row 35 pixels high.

bool InPuckDisc(int x, int y) {
  // Row 34 has its centre 17 from the middle and is inside; row 35 is 18 away and outside.
  return InDisc(x, y, 18.5 * scale, 17.5 * scale, 17.5 * scale);
}

QImage DrawPuckMask() {
  QImage img = Canvas(37, 37, Black);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (InPuckDisc(x, y)) img.setPixel(x, y, Rgb(White));
  return img;
}

QImage DrawPuck(bool on) {
  QImage img = Canvas(37, 37, White);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      if (!InPuckDisc(x, y)) continue;
      const bool rim = !InDisc(x, y, 18.5 * scale, 17.5 * scale, 15.6 * scale);
      // Outside the disc the canvas stays white, which the AND step needs to keep the table
      // visible there.
      const int c = on ? (rim ? Black : White) : (rim ? Silver : Black);
      img.setPixel(x, y, Rgb(c));
    }
  QPainter p(&img);
  Crisp(p);
  if (on)
    Ink(p, QStringLiteral("ON"), Font(13, true), Black, QPoint(18, 17), Qt::AlignCenter);
  else
    Ink(p, QStringLiteral("OFF"), Font(11, true), White, QPoint(18, 17), Qt::AlignCenter);
  return img;
}

// ---- the logo and the icon ----------------------------------------------------------------

QImage DrawLogo() {
  QImage img = Canvas(160, 38, kRail);
  Frame(img, 0, 0, 159, 37, Black);
  FillBox(img, 3, 3, 156, 34, kFelt);
  Frame(img, 3, 3, 156, 34, Black);
  SmallDie(img, 8, 11, 15, 5);
  QPainter p(&img);
  Crisp(p);
  const QFont font = Font(22, true);
  // The black copy, two pixels right and down, goes first so the yellow one covers it and leaves
  // only a shadow.
  Ink(p, QStringLiteral("ZANDEK!"), font, Black, QPoint(82, 21), Qt::AlignCenter);
  Ink(p, QStringLiteral("ZANDEK!"), font, Yellow, QPoint(80, 19), Qt::AlignCenter);
  // Painting ends before SmallDie writes pixels straight into the image.
  p.end();
  SmallDie(img, 137, 11, 15, 2);
  return img;
}

// The plain form fits its grid only with size 32 and scale 1, because SmallDie follows the shared
// scale and not `size`. The smooth form depends on `size` alone.
QImage DrawIcon(int size, bool smooth) {
  // Designed on a 32 x 32 grid: the rail, the felt and two dice showing a seven.
  QImage img(size, size, smooth ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  img.fill(smooth ? QColor(Qt::transparent) : QColor(Rgb(kRail)));
  QPainter p(&img);
  if (smooth) {
    p.setRenderHint(QPainter::Antialiasing, true);
  } else {
    Crisp(p);
  }
  p.scale(size / 32.0, size / 32.0);
  p.setPen(Qt::NoPen);
  const double r = smooth ? 5.0 : 0.0;
  p.setBrush(QColor(Rgb(kRail)));
  p.drawRoundedRect(QRectF(0, 0, 32, 32), r, r);
  p.setBrush(QColor(Rgb(kFelt)));
  p.drawRoundedRect(QRectF(2.5, 2.5, 27, 27), r * 0.6, r * 0.6);
  // Boxes are in grid units. The red square, inset by one unit, leaves a maroon border, and pips
  // sit at fractions of the box.
  auto die = [&](QRectF box, int face) {
    p.setBrush(QColor(Rgb(Maroon)));
    p.drawRoundedRect(box, 2.5, 2.5);
    p.setBrush(QColor(Rgb(Red)));
    p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 1.8, 1.8);
    p.setBrush(QColor(Rgb(White)));
    for (const QPointF& c : Pips(face)) {
      const QPointF centre(box.x() + c.x() * box.width(), box.y() + c.y() * box.height());
      p.drawEllipse(centre, 1.5, 1.5);
    }
  };
  if (smooth) {
    die(QRectF(3, 4, 15, 15), 5);
    // Overlaps the first die's lower right corner, so it must be drawn second to lie on top.
    die(QRectF(14, 13, 15, 15), 2);
  } else {
    p.end();
    SmallDie(img, 3, 4, 15, 5);
    SmallDie(img, 14, 13, 15, 2);
  }
  return img;
}

}  // namespace art
