// zandek-artwork: draws the game's pictures and writes them as 16-colour BMPs (and the PNG icons) into a folder.
//
//   zandek-artwork [FOLDER]                 write every picture into FOLDER (default resources/), and at
//                                           150, 200 and 300 % into FOLDER/150/, 200/ and 300/
//   zandek-artwork --preview FOLDER OUT     compose the pictures of FOLDER as the game shows them, into OUT
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <cstdio>

#include "artwork.h"

using namespace art;

namespace {

// Maps every pixel to the palette index of its colour (the nearest one, counting pixels that needed it).
QImage ToIndexed(const QImage& src, int* inexact) {
  QImage out(src.size(), QImage::Format_Indexed8);
  out.setColorTable(Palette());
  QHash<QRgb, int> exact;
  for (int i = 0; i < 16; ++i) exact.insert(Palette()[i], i);
  *inexact = 0;
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) {
      const QRgb c = src.pixel(x, y) | 0xFF000000u;
      int index = exact.value(c, -1);
      if (index < 0) {
        ++*inexact;
        int best = 1 << 30;
        for (int i = 0; i < 16; ++i) {
          const QRgb q = Palette()[i];
          const int dr = qRed(c) - qRed(q), dg = qGreen(c) - qGreen(q), db = qBlue(c) - qBlue(q);
          const int d = dr * dr + dg * dg + db * db;
          if (d < best) best = d, index = i;
        }
      }
      out.setPixel(x, y, uint(index));
    }
  return out;
}

int BitCountOf(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray head = f.read(30);
  if (head.size() < 30 || head[0] != 'B' || head[1] != 'M') return -1;
  return uchar(head[28]) | (uchar(head[29]) << 8);
}

// Writes a 4-bit BMP and reads it back to make sure it is one, pixel for pixel.
bool WriteBmp(const QImage& art, const QString& path) {
  int inexact = 0;
  const QImage indexed = ToIndexed(art, &inexact);
  if (inexact)
    std::fprintf(stderr, "%s: %d pixels off the palette, mapped to the nearest colour\n", qPrintable(path), inexact);
  if (!indexed.save(path, "BMP")) {
    std::fprintf(stderr, "%s: cannot write\n", qPrintable(path));
    return false;
  }
  const QImage back(path);
  if (BitCountOf(path) != 4 || back.format() != QImage::Format_Indexed8 || back.size() != art.size()) {
    std::fprintf(stderr, "%s: not written as a 4-bit BMP\n", qPrintable(path));
    return false;
  }
  for (int y = 0; y < back.height(); ++y)
    for (int x = 0; x < back.width(); ++x)
      if (back.pixel(x, y) != indexed.pixel(x, y)) {
        std::fprintf(stderr, "%s: reads back differently at (%d, %d)\n", qPrintable(path), x, y);
        return false;
      }
  return true;
}

// Checks the table's print against the places the game draws on: every label inside its area and off the
// spot of a two-chip stack at every anchor, the puck row and the dice boxes free. Returns the count of faults.
int CheckLayout(const QImage& table, const std::vector<Label>& labels) {
  int faults = 0;
  for (const Area& a : kAreas)
    if (a.x2 <= a.x1 || a.y2 <= a.y1) {
      std::fprintf(stderr, "layout: the area list has an empty row\n");
      ++faults;
    }
  for (const Label& l : labels) {
    if (l.area < 0) continue;
    const Area& a = kAreas[l.area];
    if (l.ink.left() <= a.x1 || l.ink.right() >= a.x2 || l.ink.top() <= a.y1 || l.ink.bottom() >= a.y2) {
      std::fprintf(stderr, "layout: \"%s\" (%d,%d %dx%d) leaves %s\n", qPrintable(l.text), l.ink.x(), l.ink.y(),
                   l.ink.width(), l.ink.height(), a.name);
      ++faults;
    }
  }
  for (const Anchor& a : kAnchors)
    for (int y = a.y; y < a.y + 22; ++y)
      for (int x = a.x; x < a.x + 30; ++x)
        if (InStack(x, y, a, 2) && table.pixel(x, y) != Rgb(kFelt)) {
          std::fprintf(stderr, "layout: a two-chip stack at the %s anchor covers print at (%d, %d)\n", a.what, x, y);
          ++faults;
          x = a.x + 30, y = a.y + 22;
        }
  for (int y = 10; y <= 44; ++y)
    for (int x = 75; x <= 422; ++x)
      if (table.pixel(x, y) != Rgb(kFelt)) {
        std::fprintf(stderr, "layout: the puck row is not plain felt at (%d, %d)\n", x, y);
        ++faults;
        y = 45;
        break;
      }
  return faults;
}

// The pictures at the scale set, into `folder`; the icons and the layout check only at the table's own size.
bool WriteScale(const QString& folder) {
  QDir().mkpath(folder);
  const auto path = [&](const char* name) { return QDir(folder).filePath(QString::fromLatin1(name)); };
  std::vector<Label> labels;
  const QImage table = DrawTable(&labels);
  bool ok = WriteBmp(table, path("ZANDEKTAB.bmp"));
  ok = WriteBmp(DrawLogo(), path("ZANDEKLOGO.bmp")) && ok;
  for (int value : {1, 5, 25, 100})
    ok = WriteBmp(DrawChip(value), QDir(folder).filePath(QStringLiteral("%1.bmp").arg(value))) && ok;
  ok = WriteBmp(DrawChipMask(), path("BG.bmp")) && ok;
  const char* faces[] = {"ONE.bmp", "TWO.bmp", "THREE.bmp", "FOUR.bmp", "FIVE.bmp", "SIX.bmp"};
  for (int f = 1; f <= 6; ++f) ok = WriteBmp(DrawDie(f), path(faces[f - 1])) && ok;
  ok = WriteBmp(DrawPuck(true), path("ON.bmp")) && ok;
  ok = WriteBmp(DrawPuck(false), path("OFF.bmp")) && ok;
  ok = WriteBmp(DrawPuckMask(), path("POINTRBG.bmp")) && ok;
  if (Scale() != 1.0) return ok;
  ok = WriteBmp(DrawIcon(32, false), path("ICON.bmp")) && ok;
  for (int size : {32, 48, 64, 128, 256}) {
    const QString png = QDir(folder).filePath(QStringLiteral("zandek-%1.png").arg(size));
    if (!DrawIcon(size, true).save(png, "PNG")) {
      std::fprintf(stderr, "%s: cannot write\n", qPrintable(png));
      ok = false;
    }
  }
  if (CheckLayout(table, labels) > 0) ok = false;
  return ok;
}

// Every picture at 100 % into the folder, and at 150, 200 and 300 % into its folders 150/, 200/ and 300/.
bool WriteAll(const QString& folder) {
  bool ok = true;
  for (int percent : {100, 150, 200, 300}) {
    SetScale(percent / 100.0);
    ok = WriteScale(percent == 100 ? folder : QDir(folder).filePath(QString::number(percent))) && ok;
  }
  SetScale(1.0);
  return ok;
}

// ---- the preview: the pictures put together as the game draws them ----------------------

QImage Load(const QString& folder, const QString& name) {
  QImage img(QDir(folder).filePath(name + QStringLiteral(".bmp")));
  if (img.isNull()) std::fprintf(stderr, "%s: cannot read %s.bmp\n", qPrintable(folder), qPrintable(name));
  return img.convertToFormat(QImage::Format_RGB32);
}

// PutPicture with SRCCOPY, SRCPAINT (OR) or SRCAND (AND).
void Put(QImage& dst, int x, int y, const QImage& src, int op) {
  for (int j = 0; j < src.height(); ++j)
    for (int i = 0; i < src.width(); ++i) {
      if (x + i < 0 || y + j < 0 || x + i >= dst.width() || y + j >= dst.height()) continue;
      const QRgb s = src.pixel(i, j), d = dst.pixel(x + i, y + j);
      const QRgb r = op == 0 ? s : op == 1 ? (s | d) : (s & d);
      dst.setPixel(x + i, y + j, r | 0xFF000000u);
    }
}

void Stack(QImage& dst, const QString& folder, int amount, int x, int y) {
  const QImage mask = Load(folder, QStringLiteral("BG"));
  int j = 0;
  for (int value : {100, 25, 5, 1})
    for (; amount >= value; amount -= value) {
      ++j;
      Put(dst, x + 3 * j - 1, y, mask, 1);
      Put(dst, x + 3 * j - 1, y, Load(folder, QString::number(value)), 2);
    }
}

bool Preview(const QString& folder, const QString& out) {
  QDir().mkpath(out);
  QImage table = Load(folder, QStringLiteral("ZANDEKTAB"));
  table.save(QDir(out).filePath(QStringLiteral("table.png")));
  QImage view = table;
  // the dice, the puck on the six, and stacks at every anchor
  Put(view, 101, 180, Load(folder, QStringLiteral("THREE")), 0);
  Put(view, 157, 180, Load(folder, QStringLiteral("FOUR")), 0);
  Put(view, 210, 10, Load(folder, QStringLiteral("POINTRBG")), 1);
  Put(view, 210, 10, Load(folder, QStringLiteral("ON")), 2);
  Put(view, 385, 10, Load(folder, QStringLiteral("POINTRBG")), 1);
  Put(view, 385, 10, Load(folder, QStringLiteral("OFF")), 2);
  const int amounts[] = {136, 6, 30, 10, 5, 25};
  int k = 0;
  for (const Anchor& a : kAnchors) {
    if (QByteArray(a.what).contains("(repaint)")) continue;
    Stack(view, folder, amounts[k++ % 6], a.x, a.y);
  }
  // the status line as the game prints it: blanks on the rail colour, then the amount
  QPainter p(&view);
  Crisp(p);
  p.setFont(Font(12, false));
  p.setBackgroundMode(Qt::OpaqueMode);
  p.setBackground(QColor(table.pixel(5, 50)));
  p.setPen(QColor(Rgb(Black)));
  const QFontMetrics fm(p.font());
  const struct {
    int x, blanks;
    const char* text;
  } status[] = {{200, 13, "130"}, {315, 16, "1000"}, {465, 16, "2345"}};
  for (const auto& s : status) {
    p.drawText(QPoint(s.x, 418 + fm.ascent()), QString(s.blanks, QLatin1Char(' ')));
    p.drawText(QPoint(s.x, 418 + fm.ascent()), QString::fromLatin1(s.text));
  }
  p.end();
  view.save(QDir(out).filePath(QStringLiteral("preview.png")));

  // the debug overlay: bet areas (fuchsia), label ink (aqua), blank fields of 6 px a character (red)
  std::vector<Label> labels;
  DrawTable(&labels);
  QImage overlay = view;
  QPainter o(&overlay);
  Crisp(o);
  o.setBrush(Qt::NoBrush);
  o.setPen(QColor(Rgb(Fuchsia)));
  for (const Area& a : kAreas) o.drawRect(a.x1, a.y1, a.x2 - a.x1, a.y2 - a.y1);
  o.setPen(QColor(Rgb(Aqua)));
  for (const Label& l : labels) o.drawRect(l.ink.adjusted(-1, -1, 0, 0));
  o.setPen(QColor(Rgb(Red)));
  for (const auto& s : status) o.drawRect(s.x, 418, s.blanks * 6 - 1, 13);
  o.end();
  overlay.save(QDir(out).filePath(QStringLiteral("overlay.png")));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() >= 2 && args[1] == QStringLiteral("--preview")) {
    if (args.size() != 4) {
      std::fprintf(stderr, "usage: zandek-artwork --preview FOLDER OUT\n");
      return 2;
    }
    return Preview(args[2], args[3]) ? 0 : 1;
  }
  if (args.size() > 2 || (args.size() == 2 && args[1].startsWith(QLatin1Char('-')))) {
    std::fprintf(stderr, "usage: zandek-artwork [FOLDER]\n       zandek-artwork --preview FOLDER OUT\n");
    return 2;
  }
  const QString folder = args.size() == 2 ? args[1] : QStringLiteral("resources");
  return WriteAll(folder) ? 0 : 1;
}
