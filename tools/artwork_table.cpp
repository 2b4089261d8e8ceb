// The table picture: felt and rail, every bet area with its print, the title, the chip rack and status labels.
#include <QFontMetrics>

#include "artwork.h"

namespace art {

const std::array<Area, kAreaCount> kAreas = {{
    {44, 408, 342, 378, "Pass Line"},
    {130, 408, 276, 330, "Field"},
    {66, 408, 240, 272, "Don't Pass"},
    {216, 408, 173, 236, "Come"},
    {94, 148, 136, 161, "Four"},
    {150, 207, 136, 161, "Five"},
    {209, 266, 136, 161, "Six"},
    {268, 323, 136, 161, "Eight"},
    {325, 381, 136, 161, "Nine"},
    {383, 438, 136, 161, "Ten"},
    {450, 627, 96, 129, "Seven"},
    {540, 627, 300, 344, "Eleven"},
    {450, 537, 300, 344, "Twelve"},
    {540, 627, 256, 297, "Three"},
    {450, 537, 256, 297, "Two"},
    {450, 627, 348, 378, "Horn"},
    {450, 627, 132, 165, "Any Craps"},
    {540, 627, 213, 253, "Hard Four"},
    {450, 537, 168, 209, "Hard Six"},
    {450, 537, 213, 253, "Hard Eight"},
    {540, 627, 168, 209, "Hard Ten"},
    {66, 128, 276, 338, "Big 6 and 8"},
    {411, 446, 173, 378, "C and E"},
    {94, 148, 47, 86, "Don't 4"},
    {150, 207, 47, 86, "Don't 5"},
    {209, 266, 47, 86, "Don't 6"},
    {268, 323, 47, 86, "Don't 8"},
    {325, 381, 47, 86, "Don't 9"},
    {383, 438, 47, 86, "Don't 10"},
    {44, 408, 382, 418, "Pass Line Odds"},
    {94, 148, 98, 140, "Come Four"},
    {150, 207, 98, 140, "Come Five"},
    {209, 266, 98, 140, "Come Six"},
    {268, 323, 98, 140, "Come Eight"},
    {325, 381, 98, 140, "Come Nine"},
    {383, 438, 98, 135, "Come Ten"},
    // the number boxes as drawn: a come area over a place area
    {94, 148, 98, 161, "box 4"},
    {150, 207, 98, 161, "box 5"},
    {209, 266, 98, 161, "box SIX"},
    {268, 323, 98, 161, "box 8"},
    {325, 381, 98, 161, "box NINE"},
    {383, 438, 98, 161, "box 10"},
}};

const std::vector<Anchor> kAnchors = {
    {230, 350, "pass line"},
    {230, 385, "pass line odds"},
    {250, 300, "field"},
    {75, 250, "don't pass"},
    {245, 250, "don't come"},
    {300, 200, "come"},
    {455, 105, "seven"},
    {545, 310, "eleven"},
    {455, 310, "twelve"},
    {545, 265, "three"},
    {455, 265, "two"},
    {455, 355, "horn"},
    {455, 140, "any craps"},
    {545, 222, "hard four"},
    {455, 177, "hard six"},
    {455, 222, "hard eight"},
    {545, 177, "hard ten"},
    {65, 280, "big six"},
    {85, 315, "big eight"},
    {412, 230, "c and e"},
    {95, 139, "place 4"},
    {150, 139, "place 5"},
    {210, 139, "place 6"},
    {270, 139, "place 8"},
    {326, 139, "place 9"},
    {385, 139, "place 10"},
    {95, 62, "don't 4"},
    {150, 62, "don't 5"},
    {210, 62, "don't 6"},
    {270, 62, "don't 8"},
    {326, 62, "don't 9"},
    {385, 62, "don't 10"},
    {100, 54, "lay odds 4"},
    {155, 54, "lay odds 5"},
    {215, 54, "lay odds 6"},
    {275, 54, "lay odds 8"},
    {331, 54, "lay odds 9"},
    {390, 54, "lay odds 10"},
    {95, 113, "come 4"},
    {150, 113, "come 5"},
    {210, 113, "come 6"},
    {270, 113, "come 8"},
    {326, 113, "come 9"},
    {385, 113, "come 10"},
    {100, 105, "come odds 4"},
    {160, 105, "come odds 5"},
    {220, 105, "come odds 6"},
    {280, 105, "come odds 8"},
    {336, 105, "come odds 9"},
    {395, 105, "come odds 10"},
    {155, 105, "come odds 5 (repaint)"},
    {215, 105, "come odds 6 (repaint)"},
    {275, 105, "come odds 8 (repaint)"},
    {331, 105, "come odds 9 (repaint)"},
    {390, 105, "come odds 10 (repaint)"},
};

bool InStack(int x, int y, const Anchor& a, int chips) {
  for (int j = 1; j <= chips; ++j)
    if (InChipDisc(x - (a.x + 3 * j - 1), y - a.y)) return true;
  return false;
}

namespace {

// Fills a box with rounded corners, corners included in the box (logical coordinates and radius).
void RoundBox(QImage& img, int x1, int y1, int x2, int y2, double r, int colour) {
  y2 = Dev(y2 + 1) - 1, x2 = Dev(x2 + 1) - 1, y1 = Dev(y1), x1 = Dev(x1), r *= Scale();
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      const double fx = x + 0.5, fy = y + 0.5;
      const double dx = std::max({x1 + r - fx, 0.0, fx - (x2 + 1 - r)});
      const double dy = std::max({y1 + r - fy, 0.0, fy - (y2 + 1 - r)});
      if (dx * dx + dy * dy <= r * r) img.setPixel(x, y, Rgb(colour));
    }
}

// Every pixel of `inside` colour with a 4-neighbour of another colour (a line's weight away at the scale)
// becomes `edge`; `within` is logical.
void OutlineColour(QImage& img, QRect within, int inside, int edge) {
  within = QRect(QPoint(Dev(within.left()), Dev(within.top())),
                 QPoint(Dev(within.right() + 1) - 1, Dev(within.bottom() + 1) - 1));
  const int t = Thick();
  const QImage src = img.copy();
  for (int y = within.top(); y <= within.bottom(); ++y)
    for (int x = within.left(); x <= within.right(); ++x) {
      if (src.pixel(x, y) != Rgb(inside)) continue;
      const int nx[] = {x - t, x + t, x, x};
      const int ny[] = {y, y, y - t, y + t};
      for (int k = 0; k < 4; ++k) {
        const bool out = !within.contains(nx[k], ny[k]) || src.pixel(nx[k], ny[k]) != Rgb(inside);
        if (out) {
          img.setPixel(x, y, Rgb(edge));
          break;
        }
      }
    }
}

// Draws a chip as the game's masked drawing leaves it: its disc only.
void PutChip(QImage& img, int x, int y, int value) {
  const QImage chip = DrawChip(value);
  x = Dev(x), y = Dev(y);
  for (int j = 0; j < chip.height(); ++j)
    for (int i = 0; i < chip.width(); ++i)
      if (InChipDisc(i, j)) img.setPixel(x + i, y + j, chip.pixel(i, j));
}

void AreaFrame(QImage& img, int a) {
  const Area& r = kAreas[a];
  Frame(img, r.x1, r.y1, r.x2, r.y2, kLine);
}

}  // namespace

QImage DrawTable(std::vector<Label>* labels) {
  QImage img = Canvas(640, 480, kRail);

  // The felt inside the rail; the rail widens at the bottom into the chip rack strip (y 415 down).
  const int feltLeft = 32, feltTop = 5, feltRight = 634, feltBottom = 414;
  RoundBox(img, feltLeft, feltTop, feltRight, feltBottom, 10.0, kFelt);
  OutlineColour(img, QRect(0, 0, 640, 415), kFelt, Black);
  // A dark seam in the rail, four pixels out from the felt.
  {
    QImage seam = Canvas(640, 480, Black);
    RoundBox(seam, feltLeft - 4, feltTop - 4, feltRight + 4, feltBottom + 4, 14.0, White);
    OutlineColour(seam, QRect(0, 0, 640, 419), White, Grey);
    for (int y = 0; y < Dev(415); ++y)
      for (int x = 0; x < Dev(640); ++x)
        if (seam.pixel(x, y) == Rgb(Grey) && img.pixel(x, y) == Rgb(kRail)) img.setPixel(x, y, Rgb(Black));
  }
  FillBox(img, 0, 415, 639, 479, kRail);
  FillBox(img, 0, 478, 639, 479, Black);  // the table's bottom edge

  // ---- the lines of the layout ------------------------------------------------
  for (int a = kDont4; a <= kDont10; ++a) AreaFrame(img, a);
  for (int a = kPlace4; a <= kPlace10; ++a) {
    const Area& r = kAreas[a];
    Frame(img, r.x1, 98, r.x2, r.y2, kLine);
  }
  AreaFrame(img, kCome);
  AreaFrame(img, kDontPassBar);
  AreaFrame(img, kBigSixEight);
  // The diagonal between Big 6 and Big 8: the pixels x + y = 401 of the rows 277 to 337, drawn at the scale
  // as the device pixels whose centres lie within half a line's weight of that line.
  for (int y = Dev(277); y < Dev(338); ++y)
    for (int x = Dev(67); x < Dev(128); ++x) {
      const double along = (x + 0.5) + (y + 0.5) - 402.0 * Scale();
      if (along >= -Thick() / 2.0 && along < Thick() / 2.0) img.setPixel(x, y, Rgb(kLine));
    }
  AreaFrame(img, kField);
  AreaFrame(img, kPassLine);
  {
    const Area& r = kAreas[kPassOdds];
    FillBox(img, r.x1, r.y1, r.x2, r.y1, kLine);
    FillBox(img, r.x1, r.y1, r.x1, feltBottom - 1, kLine);
    FillBox(img, r.x2, r.y1, r.x2, feltBottom - 1, kLine);
  }
  AreaFrame(img, kCandE);
  for (int a : {kSeven, kAnyCraps, kHardSix, kHardTen, kHardEight, kHardFour, kTwo, kThree, kTwelve, kEleven, kHorn})
    AreaFrame(img, a);

  // the two dice boxes
  for (int x : {101, 157}) {
    Frame(img, x - 1, 179, x + 50, 230, Black);
    FillBox(img, x, 180, x + 49, 229, White);
  }

  // the circles of C and E, above and below the spot of its chips
  const int ceX = 428;
  const int ceRows[] = {188, 215, 268, 296, 324, 352};
  for (int cy : ceRows) FillRing(img, ceX + 0.5, cy + 0.5, 12.0, 10.8, kLine);
  // the circled 2 and 12 of the field
  const int fieldY = 287;
  const int fieldX[] = {146, 187, 228, 269, 310, 351, 392};
  for (int cx : {fieldX[0], fieldX[6]}) FillRing(img, cx + 0.5, fieldY + 0.5, 10.6, 9.4, kLine);

  // dice pictures of the proposition panel: a pair under each price
  struct Pair {
    int area, a, b;
  };
  const Pair pairs[] = {{kHardSix, 3, 3}, {kHardTen, 5, 5}, {kHardEight, 4, 4}, {kHardFour, 2, 2},
                        {kTwo, 1, 1},     {kThree, 1, 2},   {kTwelve, 6, 6},    {kEleven, 5, 6}};
  for (const Pair& pr : pairs) {
    const Area& r = kAreas[pr.area];
    const int cx = r.x1 + 60, top = r.y1 + 16;
    SmallDie(img, cx - 20, top, 19, pr.a);
    SmallDie(img, cx + 1, top, 19, pr.b);
  }
  // the two aces of the bar
  SmallDie(img, 206, 249, 15, 1);
  SmallDie(img, 224, 249, 15, 1);

  // decorative chips under the title
  const int fan[][3] = {{486, 56, 100}, {506, 62, 25}, {528, 65, 5}, {550, 62, 1}, {570, 56, 100}};
  for (const auto& f : fan) PutChip(img, f[0], f[1], f[2]);

  // the chip rack: RESET and the four chips
  Frame(img, 41, 416, 89, 437, Black);
  FillBox(img, 42, 417, 88, 436, Silver);
  FillBox(img, 42, 417, 88, 417, White);
  FillBox(img, 42, 417, 42, 436, White);
  FillBox(img, 43, 436, 88, 436, Grey);
  FillBox(img, 88, 418, 88, 436, Grey);
  PutChip(img, 93, 416, 1);
  PutChip(img, 119, 416, 5);
  PutChip(img, 144, 416, 25);
  PutChip(img, 170, 416, 100);

  // ---- the print ---------------------------------------------------------------------
  QPainter p(&img);
  Crisp(p);
  auto label = [&](const QString& text, const QFont& font, int colour, QPoint at, Qt::Alignment align, int area) {
    const QRect ink = Ink(p, text, font, colour, at, align);
    if (labels) labels->push_back({text, ink, area});
  };
  // red print gets a black edge so it reads on the felt
  auto redLabel = [&](const QString& text, const QFont& font, QPoint at, Qt::Alignment align, int area) {
    const int t = Thick();
    for (int dy = -t; dy <= t; ++dy)
      for (int dx = -t; dx <= t; ++dx)
        if (dx || dy) Ink(p, text, font, Black, at, align, QPoint(dx, dy));
    const QRect ink = Ink(p, text, font, Red, at, align);
    if (labels) labels->push_back({text, ink.adjusted(-1, -1, 1, 1), area});
  };
  const Qt::Alignment centre = Qt::AlignCenter;
  const Qt::Alignment rightMid = Qt::AlignRight | Qt::AlignVCenter;

  // the title
  label(QStringLiteral("ZANDEK!"), Font(30, true), Black, QPoint(542, 28), centre, -1);
  label(QStringLiteral("ZANDEK!"), Font(30, true), Yellow, QPoint(540, 26), centre, -1);

  // the rows on the left: what each row of boxes takes
  const QFont rowFont = Font(9, true);
  label(QStringLiteral("DON'T"), rowFont, White, QPoint(89, 61), rightMid, -1);
  label(QStringLiteral("COME"), rowFont, White, QPoint(89, 72), rightMid, -1);
  label(QStringLiteral("COME"), rowFont, White, QPoint(89, 118), rightMid, -1);
  label(QStringLiteral("PLACE"), rowFont, White, QPoint(89, 148), rightMid, -1);

  // the numbers of the number boxes, right in the box, clear of the come and place chips
  struct Number {
    int area;
    const char* text;
    int size;
  };
  const Number numbers[] = {{kNumber4, "4", 15}, {kNumber5, "5", 15},    {kNumber6, "SIX", 12},
                            {kNumber8, "8", 15}, {kNumber9, "NINE", 12}, {kNumber10, "10", 15}};
  for (const Number& n : numbers) {
    const Area& r = kAreas[n.area];
    label(QString::fromLatin1(n.text), Font(n.size, true), White, QPoint(r.x2 - 2, 140),
          Qt::AlignRight | Qt::AlignBottom, n.area);
  }

  // COME, above the spot of its chips
  redLabel(QStringLiteral("COME"), Font(24, true), QPoint(312, 187), centre, kCome);

  // the bar: Don't Pass, Bar with the aces, Don't Come
  const QFont barFont = Font(12, true);
  label(QStringLiteral("Don't Pass"), barFont, White, QPoint(106, 256), Qt::AlignLeft | Qt::AlignVCenter, kDontPassBar);
  label(QStringLiteral("Bar"), Font(11, true), Yellow, QPoint(203, 256), rightMid, kDontPassBar);
  label(QStringLiteral("Don't Come"), barFont, White, QPoint(346, 256), centre, kDontPassBar);

  // Big 6 and Big 8, each in its half of the square
  redLabel(QStringLiteral("6"), Font(20, true), QPoint(94, 279), Qt::AlignLeft | Qt::AlignTop, kBigSixEight);
  redLabel(QStringLiteral("8"), Font(20, true), QPoint(113, 298), Qt::AlignLeft | Qt::AlignTop, kBigSixEight);

  // the field
  const char* fieldNumbers[] = {"2", "3", "4", "9", "10", "11", "12"};
  for (int i = 0; i < 7; ++i)
    label(QString::fromLatin1(fieldNumbers[i]), Font(12, true), Yellow, QPoint(fieldX[i] + 1, fieldY + 1), centre,
          kField);
  label(QStringLiteral("FIELD"), Font(24, true), White, QPoint(190, 313), centre, kField);
  label(QStringLiteral("2 PAYS DOUBLE"), Font(9, true), Yellow, QPoint(352, 309), centre, kField);
  label(QStringLiteral("12 PAYS TRIPLE"), Font(9, true), Yellow, QPoint(352, 321), centre, kField);

  // the pass line and its odds
  label(QStringLiteral("PASS LINE"), Font(24, true), White, QPoint(137, 360), centre, kPassLine);
  label(QStringLiteral("PASS LINE ODDS"), Font(10, true), Silver, QPoint(137, 398), centre, kPassOdds);

  // C and E
  for (int i = 0; i < 6; ++i) {
    const QPoint at(ceX + 1, ceRows[i] + 1);
    if (i % 2 == 0)
      label(QStringLiteral("C"), Font(13, true), Yellow, at, centre, kCandE);
    else
      redLabel(QStringLiteral("E"), Font(13, true), at, centre, kCandE);
  }

  // the proposition panel
  const QFont priceFont = Font(11, true);
  redLabel(QStringLiteral("SEVEN"), Font(16, true), QPoint(530, 113), centre, kSeven);
  label(QStringLiteral("4 to 1"), priceFont, Yellow, QPoint(599, 113), centre, kSeven);
  redLabel(QStringLiteral("ANY CRAPS"), Font(13, true), QPoint(530, 149), centre, kAnyCraps);
  label(QStringLiteral("7 to 1"), priceFont, Yellow, QPoint(599, 149), centre, kAnyCraps);
  struct Price {
    int area;
    const char* text;
  };
  const Price prices[] = {{kHardSix, "9 to 1"}, {kHardTen, "7 to 1"}, {kHardEight, "9 to 1"}, {kHardFour, "7 to 1"},
                          {kTwo, "30 to 1"},    {kThree, "15 to 1"},  {kTwelve, "30 to 1"},   {kEleven, "15 to 1"}};
  for (const Price& pr : prices) {
    const Area& r = kAreas[pr.area];
    label(QString::fromLatin1(pr.text), Font(10, true), Yellow, QPoint(r.x1 + 60, r.y1 + 9), centre, pr.area);
  }
  label(QStringLiteral("HORN"), Font(14, true), White, QPoint(522, 363), centre, kHorn);
  label(QStringLiteral("2  3  11  12"), Font(10, true), Yellow, QPoint(592, 363), centre, kHorn);

  // the status labels: the same font as the amounts the game prints after them, top at y 418
  const QFont status = Font(12, false);
  const QFontMetrics fm(status);
  p.setFont(status);
  p.setPen(QColor(Rgb(Black)));
  const QString cash = QStringLiteral("Cash = $"), total = QStringLiteral("Total Bet = $");
  const int cashX = Dev(313) - fm.horizontalAdvance(cash), totalX = Dev(463) - fm.horizontalAdvance(total);
  p.drawText(QPoint(cashX, Dev(418) + fm.ascent()), cash);
  p.drawText(QPoint(totalX, Dev(418) + fm.ascent()), total);
  if (labels) {
    labels->push_back({cash, QRect(cashX, 418, fm.horizontalAdvance(cash), fm.height()), -1});
    labels->push_back({total, QRect(totalX, 418, fm.horizontalAdvance(total), fm.height()), -1});
  }
  label(QStringLiteral("RESET"), Font(10, true), Black, QPoint(65, 426), centre, -1);
  return img;
}

}  // namespace art
