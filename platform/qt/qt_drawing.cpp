// The Qt platform's pictures and drawing on RGB32 images: the shared pixel operations, and text by QPainter.
#include <sys/mman.h>

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/common/pixels.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_widgets.h"

namespace {

QRgb Opaque(Colour colour) {
  return 0xFF000000u | (colour & 0x00FFFFFFu);
}

// The pixels of an RGB32 image (every one opaque, 0xFFRRGGBB) for the shared pixel operations.
PixelView View(QImage& image) {
  return PixelView{reinterpret_cast<uint32_t*>(image.bits()), image.width(), image.height(),
                   int(image.bytesPerLine() / 4)};
}
ConstPixelView View(const QImage& image) {
  return ConstPixelView{reinterpret_cast<const uint32_t*>(image.constBits()), image.width(), image.height(),
                        int(image.bytesPerLine() / 4)};
}

}  // namespace

// ---- pictures ---------------------------------------------------------------------------

QImage NewPixelImage(int width, int height) {
  // A table's worth of pixels (4.9 MB at 200 %, 11 MB at 300 %) in 2 MB pages where the kernel offers them:
  // each fresh 4 kB page costs about a microsecond to hand over, which made up most of the first paint at a
  // zoom, and the roll's frames copy rows that lie a page apart.
  constexpr size_t kHuge = size_t(2) << 20;
  const size_t bytesPerLine = size_t(width) * 4;
  const size_t bytes = bytesPerLine * size_t(std::max(height, 0));
  if (bytes < kHuge) return QImage(width, height, QImage::Format_RGB32);
  void* memory = nullptr;
  if (posix_memalign(&memory, kHuge, (bytes + kHuge - 1) / kHuge * kHuge) != 0)
    return QImage(width, height, QImage::Format_RGB32);
#ifdef MADV_HUGEPAGE
  madvise(memory, (bytes + kHuge - 1) / kHuge * kHuge, MADV_HUGEPAGE);  // a hint: 4 kB pages without it
#endif
  return QImage(
      static_cast<uchar*>(memory), width, height, qsizetype(bytesPerLine), QImage::Format_RGB32,
      [](void* pixels) { std::free(pixels); }, memory);
}

QImage ToPixelImage(const QImage& image) {
  if (image.format() == QImage::Format_RGB32) return image;
  if (image.format() != QImage::Format_Indexed8 || image.sizeInBytes() * 4 < qsizetype(2) << 20)
    return image.convertToFormat(QImage::Format_RGB32);
  // A large 16-colour picture (the table) is converted straight into its own pixels, one look-up a pixel.
  QImage pixels = NewPixelImage(image.width(), image.height());
  QList<QRgb> colours = image.colorTable();
  colours.resize(256, 0);
  for (QRgb& colour : colours) colour |= 0xFF000000u;
  const QRgb* colour = colours.constData();
  const int width = image.width(), height = image.height();
  for (int y = 0; y < height; ++y) {
    const uchar* from = image.constScanLine(y);
    auto* to = reinterpret_cast<QRgb*>(pixels.scanLine(y));
    for (int x = 0; x < width; ++x) to[x] = colour[from[x]];
  }
  return pixels;
}

Picture QtPlatform::AddPicture(const QImage& image) {
  const Picture handle = nextPicture_++;
  pictures_[handle] = ToPixelImage(image);
  return handle;
}

const QImage* QtPlatform::FindPicture(Picture picture) const {
  auto it = pictures_.find(picture);
  return it == pictures_.end() ? nullptr : &it->second;
}

QImage QtPlatform::LoadScaled(const std::string& resourceName) const {
  // The artwork drawn for the zoom: at 100 % the table's own pictures, else those of its folder.
  const QString name = QString::fromStdString(resourceName);
  if (zoom_ == 100) return QImage(QStringLiteral(":/bitmaps/%1.bmp").arg(name));
  return QImage(QStringLiteral(":/bitmaps/%1/%2.bmp").arg(zoom_).arg(name));
}

QImage QtPlatform::TakePreloaded(const std::string& resourceName) {
  if (preload_.valid()) preloaded_ = preload_.get();
  if (preloaded_.zoom != zoom_) {
    preloaded_.images.clear();  // read for a zoom the table did not take
    return QImage();
  }
  auto it = preloaded_.images.find(resourceName);
  if (it == preloaded_.images.end()) return QImage();
  QImage image = std::move(it->second);
  preloaded_.images.erase(it);
  return image;
}

Picture QtPlatform::LoadPicture(const std::string& resourceName) {
  QImage image = TakePreloaded(resourceName);
  if (image.isNull()) image = LoadScaled(resourceName);
  if (image.isNull()) return 0;
  const Picture handle = AddPicture(image);
  pictureNames_[handle] = resourceName;
  return handle;
}

void QtPlatform::DeletePicture(Picture picture) {
  pictures_.erase(picture);
  pictureNames_.erase(picture);
  std::erase_if(putWhole_, [&](const PutWhole& p) { return p.picture == picture; });
  std::erase_if(pictureDifferences_,
                [&](const auto& entry) { return entry.first.first == picture || entry.first.second == picture; });
}

int QtPlatform::Dev(const Target& target, int logical) const {
  if (target.scale == 1.0) return logical;
  return int(std::floor(logical * target.scale + 1e-9));
}

QRect QtPlatform::DevRect(const Target& target, int x, int y, int width, int height) const {
  return QRect(QPoint(Dev(target, x), Dev(target, y)), QPoint(Dev(target, x + width) - 1, Dev(target, y + height) - 1));
}

Picture QtPlatform::CapturePicture(int x1, int y1, int x2, int y2) {
  // Both corners belong to the picture; what lies outside the table comes out black. On the main
  // window the picture holds the device pixels of those table pixels.
  const Target main{&backing_, nullptr, zoom_ / 100.0};
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  const QRect rect = DevRect(main, left, top, std::max(x1, x2) - left + 1, std::max(y1, y2) - top + 1);
  // The whole window still showing exactly the picture last put over it (the clean table): that picture's
  // pixels are shared, not copied again.
  if (const QImage* shown = FindPicture(backingCopiedFrom_);
      shown != nullptr && rect == backing_.rect() && shown->size() == backing_.size() &&
      shown->format() == backing_.format() && shown->bytesPerLine() == backing_.bytesPerLine() &&
      std::memcmp(shown->constBits(), std::as_const(backing_).constBits(), size_t(backing_.sizeInBytes())) == 0)
    return AddPicture(*shown);
  QImage picture = NewPixelImage(rect.width(), rect.height());
  picture.fill(Qt::black);
  CopyPixels(View(picture), 0, 0, View(std::as_const(backing_)), rect.left(), rect.top(), rect.width(), rect.height(),
             SRCCOPY);
  return AddPicture(picture);
}

ChangedRows QtPlatform::PictureDifference(Picture from, Picture to) {
  auto [it, added] = pictureDifferences_.try_emplace({from, to});
  if (!added) return it->second;
  const QImage* a = FindPicture(from);
  const QImage* b = FindPicture(to);
  ChangedRows& rows = it->second;
  if (a == nullptr || b == nullptr || a->size() != b->size() || a->format() != b->format()) {
    rows = ChangedRows{0, b != nullptr ? b->height() - 1 : -1};
    return rows;
  }
  const size_t bytes = size_t(b->width()) * 4;
  for (int y = 0; y < b->height(); ++y) {
    if (std::memcmp(a->constScanLine(y), b->constScanLine(y), bytes) == 0) continue;
    if (rows.None()) rows.first = y;
    rows.last = y;
  }
  return rows;
}

void QtPlatform::PutPicture(int x, int y, Picture picture, RasterOp op) {
  const QImage* source = FindPicture(picture);
  const Target target = CurrentTarget();
  if (source == nullptr || target.image == nullptr) return;
  x = Dev(target, x), y = Dev(target, y);
  if (op != SRCCOPY) {
    CopyPixels(View(*target.image), x, y, View(*source), 0, 0, source->width(), source->height(), op);
    Changed(target, QRect(QPoint(x, y), source->size()));
    return;
  }
  // Only the rows that take new pixels are shown again: the window shows the rest already.
  const QRect place(QPoint(x, y), source->size());
  const bool whole = target.image == &backing_ && backing_.rect().contains(place);
  auto over = std::find_if(putWhole_.begin(), putWhole_.end(), [&](const PutWhole& p) { return p.place == place; });
  ChangedRows rows;
  if (whole && over != putWhole_.end()) {
    // Over a picture of the same size and still as it was put: the rows where the two pictures differ.
    rows = PictureDifference(over->picture, picture);
    if (!rows.None()) {
      CopyPixels(View(*target.image), x, y + rows.first, View(*source), 0, rows.first, source->width(),
                 rows.last - rows.first + 1, SRCCOPY);
      rows.first += y, rows.last += y;
    }
  } else {
    rows = CopyChangedPixels(View(*target.image), x, y, View(*source), 0, 0, source->width(), source->height());
  }
  if (!rows.None()) Changed(target, QRect(x, rows.first, source->width(), rows.last - rows.first + 1));
  if (whole) {
    over = std::find_if(putWhole_.begin(), putWhole_.end(), [&](const PutWhole& p) { return p.place == place; });
    if (over != putWhole_.end())
      over->picture = picture;
    else
      putWhole_.push_back({picture, place});
  }
  if (target.image == &backing_ && x == 0 && y == 0 && source->size() == backing_.size()) backingCopiedFrom_ = picture;
}

void QtPlatform::PutPicturePart(Picture picture, int x, int y, int width, int height) {
  const QImage* source = FindPicture(picture);
  const Target target = CurrentTarget();
  if (source == nullptr || target.image == nullptr) return;
  if (width <= 0 || height <= 0) return;  // nothing (QRect would turn it round)
  const QRect device = DevRect(target, x, y, width, height);
  const QRect part = device & source->rect() & target.image->rect();
  if (part.isEmpty()) return;
  CopyPixels(View(*target.image), device.x(), device.y(), View(*source), device.x(), device.y(), device.width(),
             device.height(), SRCCOPY);
  Changed(target, part);
}

// ---- drawing targets --------------------------------------------------------------------------

void QtPlatform::DrawOnMainWindow() {
  targetDialog_ = -1;
  targetControl_ = 0;
}

void QtPlatform::DrawOnControl(int dialog, int id) {
  targetDialog_ = dialog;
  targetControl_ = id;
}

QtPlatform::Target QtPlatform::CurrentTarget() {
  if (targetDialog_ < 0) return Target{&backing_, nullptr, zoom_ / 100.0};
  // Only a picture area has a surface; drawing aimed at any other control is dropped.
  auto* area = dynamic_cast<PictureArea*>(FindControl(targetDialog_, targetControl_));
  if (area == nullptr) {
    const auto surface = surfaces_.find({targetDialog_, targetControl_});
    if (surface != surfaces_.end()) area = surface->second;
  }
  if (area == nullptr) return Target{};
  const Dialog* d = FindDialog(targetDialog_);
  // A dialog's area is in the dialog's proportion; a side window's in its own.
  return Target{&area->Surface(), area, d != nullptr && d->controls.count(targetControl_) ? d->scale : area->Scale()};
}

void QtPlatform::Changed(const Target& target, const QRect& rect) {
  const QRect dirty = rect & target.image->rect();
  if (dirty.isEmpty()) return;
  if (target.image == &backing_)  // the pictures drawn over are no longer as they were put
    std::erase_if(putWhole_, [&](const PutWhole& p) { return p.place.intersects(dirty); });
  if (target.control != nullptr) {
    target.control->update(dirty);
  } else if (zoom_ == 100 && WidgetScale() == 1.0) {
    table_->update(dirty);  // marks the dirty part; the paint comes with the next events
  } else {
    // The backing image's pixels to the widget's.
    const double k = double(table_->width()) / backing_.width();
    table_->update(QRect(QPoint(int(std::floor(dirty.left() * k)), int(std::floor(dirty.top() * k))),
                         QPoint(int(std::ceil((dirty.right() + 1) * k)), int(std::ceil((dirty.bottom() + 1) * k)))));
  }
}

Colour QtPlatform::PixelColour(int x, int y) {
  const Target target = CurrentTarget();
  x = Dev(target, x), y = Dev(target, y);
  if (target.image == nullptr || !target.image->rect().contains(x, y)) return 0;
  return target.image->pixel(x, y) & 0x00FFFFFFu;
}

// ---- text -----------------------------------------------------------------------------------

void QtPlatform::TextOut(int x, int y, const std::string& text) {
  const Target target = CurrentTarget();
  if (target.image == nullptr) return;
  const QString s = QString::fromStdString(text);
  // On the table the text is drawn in the font at the zoom's size (its layout stays the table's).
  QFont font = target.control == nullptr ? scaledTextFont_ : textFont_;
  if (target.control != nullptr && target.scale != 1.0)
    font.setPixelSize(int(std::lround(textFont_.pixelSize() * target.scale)));
  const QFontMetrics metrics(font);
  x = Dev(target, x), y = Dev(target, y);
  // The text's cell: its advance wide, a line high, drawn opaque in the background colour.
  const QRect cell(x, y, metrics.horizontalAdvance(s), metrics.height());
  FillPixels(View(*target.image), cell.left(), cell.top(), cell.right(), cell.bottom(), Opaque(backColour_));
  {
    QPainter painter(target.image);
    painter.setFont(font);  // no anti-aliasing: two colours only
    painter.setPen(QColor::fromRgb(Opaque(textColour_)));
    painter.drawText(QPoint(x, y + metrics.ascent()), s);
  }
  Changed(target, cell);
}

int QtPlatform::AverageCharWidth() {
  return QFontMetrics(textFont_).averageCharWidth();
}

int QtPlatform::TextWidth(const std::string& text) {
  return QFontMetrics(textFont_).horizontalAdvance(QString::fromStdString(text));
}

int QtPlatform::LineHeight() {
  return QFontMetrics(textFont_).height();
}

// ---- lines and rectangles -----------------------------------------------------------------------

void QtPlatform::SetBrush(Colour colour, bool hollow) {
  brush_ = colour;
  hollowBrush_ = hollow;
}

void QtPlatform::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void QtPlatform::LineTo(int x, int y) {
  // From the pen's place up to, but not including, (x, y), which becomes the pen's place.
  const Target target = CurrentTarget();
  const int x0 = penX_, y0 = penY_;
  penX_ = x;
  penY_ = y;
  if (target.image == nullptr) return;
  // At a zoom the line is as many device pixels thick as a table pixel is wide.
  const int a0 = Dev(target, x0), b0 = Dev(target, y0), a = Dev(target, x), b = Dev(target, y);
  const int weight = std::max(1, Dev(target, 1));
  for (int i = 0; i < weight; ++i)
    for (int j = 0; j < weight; ++j) DrawLine(View(*target.image), a0 + i, b0 + j, a + i, b + j, Opaque(pen_));
  Changed(target, QRect(QPoint(std::min(a0, a), std::min(b0, b)), QPoint(std::max(a0, a), std::max(b0, b)))
                      .adjusted(0, 0, weight, weight));
}

void QtPlatform::Rectangle(int x1, int y1, int x2, int y2) {
  // Both corners included: an outline in the pen colour around an inside in the brush colour.
  const Target target = CurrentTarget();
  if (target.image == nullptr) return;
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  const QRect rect = DevRect(target, left, top, std::max(x1, x2) - left + 1, std::max(y1, y2) - top + 1);
  if (Dev(target, 100) == 100) {
    DrawRectangle(View(*target.image), x1, y1, x2, y2, Opaque(pen_), Opaque(brush_), hollowBrush_);
  } else {
    // The outline a table pixel thick, around the inside.
    const int w = std::max(1, Dev(target, 1));
    if (!hollowBrush_)
      FillPixels(View(*target.image), rect.left(), rect.top(), rect.right(), rect.bottom(), Opaque(brush_));
    FillPixels(View(*target.image), rect.left(), rect.top(), rect.right(), rect.top() + w - 1, Opaque(pen_));
    FillPixels(View(*target.image), rect.left(), rect.bottom() - w + 1, rect.right(), rect.bottom(), Opaque(pen_));
    FillPixels(View(*target.image), rect.left(), rect.top(), rect.left() + w - 1, rect.bottom(), Opaque(pen_));
    FillPixels(View(*target.image), rect.right() - w + 1, rect.top(), rect.right(), rect.bottom(), Opaque(pen_));
  }
  Changed(target, rect);
}
