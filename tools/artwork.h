// The artwork generator's shared pieces: the 16 colours, pixel helpers, the table's geometry and every picture.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QVector>
#include <array>
#include <vector>

namespace art {

// The standard 16-colour VGA palette, in its usual order.
enum Vga : int {
  Black,
  Maroon,
  Green,
  Olive,
  Navy,
  Purple,
  Teal,
  Silver,
  Grey,
  Red,
  Lime,
  Yellow,
  Blue,
  Fuchsia,
  Aqua,
  White,
};
const QVector<QRgb>& Palette();
QRgb Rgb(int colour);

// The felt, the rail and the colours the table is printed in.
constexpr int kFelt = Green;
constexpr int kRail = Olive;
constexpr int kLine = White;

// The scale the pictures are drawn at: 1 for the table's own 640 x 480 pixels, or 1.5, 2 or 3 for larger
// screens. The drawing below takes the table's (logical) coordinates and sizes; the pixels are the scale's.
void SetScale(double scale);
double Scale();
int Dev(double logical);  // the device pixel a logical coordinate falls on: floor(logical * scale)
int Thick();              // a one-pixel line's weight at the scale: round(scale)

// A full-colour canvas of a logical size filled with one palette colour.
QImage Canvas(int width, int height, int colour);
// A painter with every antialiasing hint off.
void Crisp(QPainter& p);
// DejaVu Sans (Bold) at a logical pixel size (drawn at the scale's), glyphs without antialiasing.
QFont Font(int pixelSize, bool bold);

// Pixel helpers: a pixel belongs to a disc when its centre lies within radius r of (cx, cy). InDisc takes a
// device pixel and a device disc; the others take logical coordinates.
bool InDisc(int x, int y, double cx, double cy, double r);
void FillDisc(QImage& img, double cx, double cy, double r, int colour);
void FillRing(QImage& img, double cx, double cy, double rOuter, double rInner, int colour);
void FillBox(QImage& img, int x1, int y1, int x2, int y2, int colour);  // corners included
void Frame(QImage& img, int x1, int y1, int x2, int y2, int colour);    // 1 px outline, corners included

// Text placed by its ink: `align` picks which point of the ink box lies at `at` (left/right/centre,
// top/bottom/centre), `at` logical, `nudge` in device pixels. Returns the ink box in device pixels.
QRect Ink(QPainter& p, const QString& text, const QFont& font, int colour, QPoint at, Qt::Alignment align,
          QPoint nudge = {});

// A die face with 1..6 pips in a square box (red, white pips), as on the table and the dice.
void SmallDie(QImage& img, int x, int y, int size, int face);

// ---- the table's geometry --------------------------------------------------
struct Area {
  int x1, x2, y1, y2;
  const char* name;
};
// The bet areas the artwork draws (a point is inside when strictly between the edges), and the number
// boxes as drawn (a come area over a place area).
enum AreaIndex : int {
  kPassLine,
  kField,
  kDontPassBar,
  kCome,
  kPlace4,
  kPlace5,
  kPlace6,
  kPlace8,
  kPlace9,
  kPlace10,
  kSeven,
  kEleven,
  kTwelve,
  kThree,
  kTwo,
  kHorn,
  kAnyCraps,
  kHardFour,
  kHardSix,
  kHardEight,
  kHardTen,
  kBigSixEight,
  kCandE,
  kDont4,
  kDont5,
  kDont6,
  kDont8,
  kDont9,
  kDont10,
  kPassOdds,
  kCome4,
  kCome5,
  kCome6,
  kCome8,
  kCome9,
  kCome10,
  kNumber4,
  kNumber5,
  kNumber6,
  kNumber8,
  kNumber9,
  kNumber10,
  kAreaCount,
};

extern const std::array<Area, kAreaCount> kAreas;
// Where the game puts chip stacks: every anchor of every area.
struct Anchor {
  int x, y;
  const char* what;
};
extern const std::vector<Anchor> kAnchors;
// The pixels a stack of `chips` chips covers at an anchor (the union of their discs).
bool InStack(int x, int y, const Anchor& a, int chips);

// A printed label and the area it belongs to; filled in while the table is drawn.
struct Label {
  QString text;
  QRect ink;
  int area;  // index into kAreas, -1 for print outside every area
};

// ---- the pictures --------------------------------------------------------------
QImage DrawTable(std::vector<Label>* labels);
QImage DrawChip(int value);  // 1, 5, 25, 100
QImage DrawChipMask();
QImage DrawDie(int face);  // 1..6
QImage DrawPuck(bool on);
QImage DrawPuckMask();
QImage DrawLogo();
QImage DrawIcon(int size, bool smooth);  // smooth: antialiased, transparent corners (the PNG icons)

// The chip disc (22 x 22) and the puck disc (37 x 37), for a device pixel of the picture at the scale.
bool InChipDisc(int x, int y);
bool InPuckDisc(int x, int y);

}  // namespace art
