// The committed artwork: sizes, 4-bit depth, the 16 standard colours, the mask rule and the places the game draws on.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QString>
#include <set>
#include <string>
#include <vector>

#include "platform/qt/qt_platform.h"

namespace {

const QString kFolder = QStringLiteral(ZANDEK_SOURCE_DIR "/resources/");

const QRgb kVga[16] = {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
                       0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
constexpr QRgb kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kFelt = 0xFF008000, kOlive = 0xFF808000;

// The pictures drawn for a zoom: the table's own at 100 %, the others in their folders.
QString PathOf(const char* name, int zoom) {
  return kFolder + (zoom == 100 ? QString() : QString::number(zoom) + QLatin1Char('/')) + QString::fromLatin1(name) +
         QStringLiteral(".bmp");
}

QImage Load(const char* name, int zoom = 100) {
  return QImage(PathOf(name, zoom));
}

int BitCount(const char* name, int zoom) {
  QFile file(PathOf(name, zoom));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray head = file.read(30);
  if (head.size() < 30 || !head.startsWith("BM")) return -1;
  return uchar(head[28]) | (uchar(head[29]) << 8);
}

bool InChipDisc(const QImage& mask, int x, int y) {
  return mask.pixel(x, y) == kWhite;
}

TEST(Artwork, EveryPictureIsAFourBitBmpOfItsSizeInTheStandardColours) {
  const struct {
    const char* name;
    int width, height;
  } pictures[] = {
      {"ZANDEKTAB", 640, 480}, {"ZANDEKLOGO", 160, 38}, {"1", 22, 22},   {"5", 22, 22},   {"25", 22, 22},
      {"100", 22, 22},         {"BG", 22, 22},          {"ONE", 50, 50}, {"TWO", 50, 50}, {"THREE", 50, 50},
      {"FOUR", 50, 50},        {"FIVE", 50, 50},        {"SIX", 50, 50}, {"ON", 37, 37},  {"OFF", 37, 37},
      {"POINTRBG", 37, 37},    {"ICON", 32, 32},
  };
  const std::set<QRgb> vga(std::begin(kVga), std::end(kVga));
  // Every picture also drawn for the larger zooms (the window's icon only at its own size), its size the
  // table pixels' device pixels at that zoom.
  for (int zoom : QtPlatform::kZooms)
    for (const auto& p : pictures) {
      if (zoom != 100 && std::string(p.name) == "ICON") continue;
      SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(zoom) + " %");
      EXPECT_EQ(BitCount(p.name, zoom), 4);
      const QImage img = Load(p.name, zoom);
      ASSERT_FALSE(img.isNull());
      EXPECT_EQ(img.format(), QImage::Format_Indexed8);
      EXPECT_EQ(img.size(), QSize(p.width * zoom / 100, p.height * zoom / 100));
      const QVector<QRgb> table = img.colorTable();
      EXPECT_EQ(std::vector<QRgb>(table.begin(), table.end()), std::vector<QRgb>(std::begin(kVga), std::end(kVga)));
      int offPalette = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) offPalette += vga.count(img.pixel(x, y)) == 0;
      EXPECT_EQ(offPalette, 0);
    }
  for (int size : {48, 64, 128, 256}) {
    const QImage png(kFolder + QStringLiteral("zandek-%1.png").arg(size));
    EXPECT_EQ(png.size(), QSize(size, size)) << "zandek-" << size << ".png";
  }
}

// The game ORs the mask and then ANDs the picture: the picture must be white wherever the mask is
// black, and its disc must reach the mask's edge, or the table would show through a rim.
TEST(Artwork, EachMaskIsWhiteExactlyOnItsPicturesDisc) {
  const struct {
    const char* mask;
    std::vector<const char*> pictures;
  } sets[] = {{"BG", {"1", "5", "25", "100"}}, {"POINTRBG", {"ON", "OFF"}}};
  for (int zoom : QtPlatform::kZooms)
    for (const auto& s : sets) {
      SCOPED_TRACE(std::to_string(zoom) + " %");
      const QImage mask = Load(s.mask, zoom);
      ASSERT_FALSE(mask.isNull()) << s.mask;
      int white = 0;
      for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
          const QRgb m = mask.pixel(x, y);
          ASSERT_TRUE(m == kWhite || m == kBlack) << s.mask << " at " << x << "," << y;
          white += m == kWhite;
        }
      EXPECT_GT(white, mask.width() * mask.height() / 2) << s.mask << " holds no disc";
      for (const char* name : s.pictures) {
        SCOPED_TRACE(name);
        const QImage pic = Load(name, zoom);
        ASSERT_EQ(pic.size(), mask.size());
        int outside = 0, openEdge = 0;
        for (int y = 0; y < mask.height(); ++y)
          for (int x = 0; x < mask.width(); ++x) {
            if (!InChipDisc(mask, x, y)) {
              outside += pic.pixel(x, y) != kWhite;
              continue;
            }
            const bool edge = x == 0 || y == 0 || x == mask.width() - 1 || y == mask.height() - 1 ||
                              !InChipDisc(mask, x - 1, y) || !InChipDisc(mask, x + 1, y) ||
                              !InChipDisc(mask, x, y - 1) || !InChipDisc(mask, x, y + 1);
            openEdge += edge && pic.pixel(x, y) == kWhite;
          }
        EXPECT_EQ(outside, 0) << "coloured pixels where the mask is black";
        EXPECT_EQ(openEdge, 0) << "white pixels on the edge of the mask's disc";
      }
    }
  // The puck row is wiped 35 pixels high from y 10: the puck's disc keeps to its first 35 rows.
  const QImage puckMask = Load("POINTRBG");
  for (int y = 35; y < 37; ++y)
    for (int x = 0; x < 37; ++x) EXPECT_EQ(puckMask.pixel(x, y), kBlack) << x << "," << y;
  // The two sides of the puck differ at a glance: one mostly light, one mostly dark.
  const QImage on = Load("ON"), off = Load("OFF");
  int onLight = 0, offLight = 0, disc = 0;
  for (int y = 0; y < 37; ++y)
    for (int x = 0; x < 37; ++x)
      if (puckMask.pixel(x, y) == kWhite) {
        ++disc;
        onLight += qGray(on.pixel(x, y)) > 128;
        offLight += qGray(off.pixel(x, y)) > 128;
      }
  EXPECT_GT(onLight, disc / 2);
  EXPECT_LT(offLight, disc / 2);
}

// Each face shows as many pips as its value: white islands that do not touch the picture's border.
TEST(Artwork, EachDieFaceShowsItsNumberOfPips) {
  const char* faces[] = {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX"};
  for (int f = 0; f < 6; ++f) {
    const QImage img = Load(faces[f]);
    ASSERT_EQ(img.size(), QSize(50, 50)) << faces[f];
    std::vector<int> seen(50 * 50, 0);
    int pips = 0;
    for (int start = 0; start < 50 * 50; ++start) {
      if (seen[start] || img.pixel(start % 50, start / 50) != kWhite) continue;
      bool border = false;
      std::vector<int> todo = {start};
      seen[start] = 1;
      while (!todo.empty()) {
        const int p = todo.back();
        todo.pop_back();
        const int x = p % 50, y = p / 50;
        border = border || x == 0 || y == 0 || x == 49 || y == 49;
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : next)
          if (n[0] >= 0 && n[1] >= 0 && n[0] < 50 && n[1] < 50 && !seen[n[1] * 50 + n[0]] &&
              img.pixel(n[0], n[1]) == kWhite) {
            seen[n[1] * 50 + n[0]] = 1;
            todo.push_back(n[1] * 50 + n[0]);
          }
      }
      pips += !border;
    }
    EXPECT_EQ(pips, f + 1) << faces[f];
  }
}

class TablePicture : public ::testing::Test {
 protected:
  void SetUp() override {
    table = Load("ZANDEKTAB").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(table.size(), QSize(640, 480));
  }
  QRgb At(int x, int y) const { return table.pixel(x, y) | 0xFF000000u; }
  QImage table;
};

TEST_F(TablePicture, TheRailColourAtFiveFiftyIsTheColourOfTheBottomStrip) {
  const QRgb rail = At(5, 50);
  EXPECT_EQ(rail, kOlive);
  EXPECT_EQ(At(300, 30), kFelt);
  const QPoint strip[] = {{5, 420}, {20, 470}, {230, 445}, {350, 470}, {520, 440}, {600, 425}, {635, 460}, {196, 416}};
  for (const QPoint& p : strip) EXPECT_EQ(At(p.x(), p.y()), rail) << p.x() << "," << p.y();
}

// The labels end left of where the amounts go, and the blank fields the game prints before each
// amount (in the game's own font) land on plain rail, so no label is wiped.
TEST_F(TablePicture, TheStatusLabelsEndLeftOfTheAmountsAndTheirBlankFieldsAreBareRail) {
  const QRgb rail = At(5, 50);
  const QFontMetrics metrics(GameFont());
  const int height = metrics.height();
  const struct { int x, blanks; } fields[] = {{200, 13}, {315, 16}, {465, 16}};
  for (const auto& f : fields) {
    const int width = metrics.horizontalAdvance(QString(f.blanks, QLatin1Char(' ')));
    for (int y = 418; y < 418 + height; ++y)
      for (int x = f.x; x < f.x + width; ++x) ASSERT_EQ(At(x, y), rail) << "field at " << f.x << ": " << x << "," << y;
  }
  auto inkBetween = [&](int x1, int x2) {
    int ink = 0;
    for (int y = 418; y < 418 + height; ++y)
      for (int x = x1; x <= x2; ++x) ink += At(x, y) == kBlack;
    return ink;
  };
  EXPECT_GT(inkBetween(255, 314), 30) << "no \"Cash = $\" before x 315";
  EXPECT_GT(inkBetween(380, 464), 40) << "no \"Total Bet = $\" before x 465";
}

// A click on the rack row acts on x alone: every spot drawn there lies inside its range, and each chip
// range shows that chip, whole.
TEST_F(TablePicture, TheRackChipsAndResetLieInsideTheirRanges) {
  const QRgb rail = At(5, 50);
  const struct {
    int x1, x2;
    const char* chip;
  } ranges[] = {{41, 89, nullptr}, {92, 115, "1"}, {118, 141, "5"}, {144, 166, "25"}, {169, 192, "100"}};
  for (int x = 0; x < 200; ++x)
    for (int y = 415; y < 445; ++y) {
      if (At(x, y) == rail) continue;
      bool inside = false;
      for (const auto& r : ranges) inside = inside || (x >= r.x1 && x <= r.x2);
      ASSERT_TRUE(inside) << "rack print at " << x << "," << y << " outside every range";
    }
  const QImage mask = Load("BG");
  for (const auto& r : ranges) {
    SCOPED_TRACE(r.x1);
    int left = 640, top = 480, drawn = 0;
    for (int y = 415; y < 445; ++y)
      for (int x = r.x1; x <= r.x2; ++x)
        if (At(x, y) != rail) left = std::min(left, x), top = std::min(top, y), ++drawn;
    EXPECT_GT(drawn, 100);
    if (r.chip == nullptr) continue;
    const QImage chip = Load(r.chip);
    ASSERT_LE(left + 21, r.x2);
    int differ = 0;
    for (int j = 0; j < 22; ++j)
      for (int i = 0; i < 22; ++i)
        if (mask.pixel(i, j) == kWhite) differ += At(left + i, top + j) != (chip.pixel(i, j) | 0xFF000000u);
    EXPECT_EQ(differ, 0) << "the rack does not show the " << r.chip << " chip";
  }
}

// Where the game stacks chips, the dice and the puck, the table is bare: a stack of two chips at any
// anchor covers only felt, the puck row is free and the dice boxes are plain.
TEST_F(TablePicture, ChipStacksThePuckAndTheDiceStandOnBareTable) {
  const QImage mask = Load("BG");
  const struct {
    int x, y;
  } anchors[] = {
      {230, 350}, {230, 385}, {250, 300}, {75, 250},  {245, 250}, {300, 200}, {455, 105}, {545, 310}, {455, 310},
      {545, 265}, {455, 265}, {455, 355}, {455, 140}, {545, 222}, {455, 177}, {455, 222}, {545, 177}, {65, 280},
      {85, 315},  {412, 230}, {100, 105}, {160, 105}, {220, 105}, {280, 105}, {336, 105}, {395, 105},
  };
  std::vector<QPoint> all;
  for (const auto& a : anchors) all.emplace_back(a.x, a.y);
  for (int x : {95, 150, 210, 270, 326, 385}) {
    all.emplace_back(x, 139);      // place bets
    all.emplace_back(x, 113);      // come bets
    all.emplace_back(x + 5, 105);  // their odds after a whole-table repaint
    all.emplace_back(x, 62);       // don't come bets
    all.emplace_back(x + 5, 54);   // their lay odds
  }
  for (const QPoint& a : all)
    for (int j = 1; j <= 2; ++j)
      for (int v = 0; v < 22; ++v)
        for (int u = 0; u < 22; ++u)
          if (mask.pixel(u, v) == kWhite) {
            const int x = a.x() + 3 * j - 1 + u, y = a.y() + v;
            ASSERT_EQ(At(x, y), kFelt) << "chip " << j << " at anchor " << a.x() << "," << a.y() << " covers print at "
                                       << x << "," << y;
          }
  for (int y = 10; y < 47; ++y)
    for (int x = 75; x < 385 + 37; ++x) ASSERT_EQ(At(x, y), kFelt) << "puck row at " << x << "," << y;
  for (int left : {101, 157}) {
    const QRgb box = At(left, 180);
    EXPECT_NE(box, kFelt);
    for (int y = 180; y < 230; ++y)
      for (int x = left; x < left + 50; ++x) ASSERT_EQ(At(x, y), box) << "dice box at " << x << "," << y;
  }
}

}  // namespace
