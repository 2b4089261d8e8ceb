// The Qt platform's pictures and drawing on RGB32 images: the shared pixel operations, and text by QPainter.
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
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

Picture QtPlatform::AddPicture(const QImage& image) {
  const Picture handle = nextPicture_++;
  pictures_[handle] = image.convertToFormat(QImage::Format_RGB32);
  return handle;
}

const QImage* QtPlatform::FindPicture(Picture picture) const {
  auto it = pictures_.find(picture);
  return it == pictures_.end() ? nullptr : &it->second;
}

Picture QtPlatform::LoadPicture(const std::string& resourceName) {
  const QImage image(QStringLiteral(":/bitmaps/%1.bmp").arg(QString::fromStdString(resourceName)));
  if (image.isNull()) return 0;
  return AddPicture(image);
}

void QtPlatform::DeletePicture(Picture picture) {
  pictures_.erase(picture);
}

Picture QtPlatform::CapturePicture(int x1, int y1, int x2, int y2) {
  // Both corners belong to the picture; what lies outside the table comes out black.
  const QRect rect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
  QImage picture(rect.size(), QImage::Format_RGB32);
  picture.fill(Qt::black);
  CopyPixels(View(picture), 0, 0, View(std::as_const(backing_)), rect.left(), rect.top(), rect.width(), rect.height(),
             SRCCOPY);
  return AddPicture(picture);
}

void QtPlatform::PutPicture(int x, int y, Picture picture, RasterOp op) {
  const QImage* source = FindPicture(picture);
  const Target target = CurrentTarget();
  if (source == nullptr || target.image == nullptr) return;
  CopyPixels(View(*target.image), x, y, View(*source), 0, 0, source->width(), source->height(), op);
  Changed(target, QRect(QPoint(x, y), source->size()));
}

void QtPlatform::PutPicturePart(Picture picture, int x, int y, int width, int height) {
  const QImage* source = FindPicture(picture);
  const Target target = CurrentTarget();
  if (source == nullptr || target.image == nullptr) return;
  if (width <= 0 || height <= 0) return;  // nothing (QRect would turn it round)
  const QRect part = QRect(x, y, width, height) & source->rect() & target.image->rect();
  if (part.isEmpty()) return;
  CopyPixels(View(*target.image), x, y, View(*source), x, y, width, height, SRCCOPY);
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
  if (targetDialog_ < 0) return Target{&backing_, nullptr};
  // Only a picture area has a surface; drawing aimed at any other control is dropped.
  auto* area = dynamic_cast<PictureArea*>(FindControl(targetDialog_, targetControl_));
  if (area == nullptr) {
    const auto surface = surfaces_.find({targetDialog_, targetControl_});
    if (surface != surfaces_.end()) area = surface->second;
  }
  if (area == nullptr) return Target{};
  return Target{&area->Surface(), area};
}

void QtPlatform::Changed(const Target& target, const QRect& rect) {
  const QRect dirty = rect & target.image->rect();
  if (dirty.isEmpty()) return;
  if (target.control != nullptr)
    target.control->update(dirty);
  else
    table_->update(dirty);  // marks the dirty part; the paint comes with the next events
}

Colour QtPlatform::PixelColour(int x, int y) {
  const Target target = CurrentTarget();
  if (target.image == nullptr || !target.image->rect().contains(x, y)) return 0;
  return target.image->pixel(x, y) & 0x00FFFFFFu;
}

// ---- text -----------------------------------------------------------------------------------

void QtPlatform::TextOut(int x, int y, const std::string& text) {
  const Target target = CurrentTarget();
  if (target.image == nullptr) return;
  const QString s = QString::fromStdString(text);
  const QFontMetrics metrics(textFont_);
  // The text's cell: its advance wide, a line high, drawn opaque in the background colour.
  const QRect cell(x, y, metrics.horizontalAdvance(s), metrics.height());
  FillPixels(View(*target.image), cell.left(), cell.top(), cell.right(), cell.bottom(), Opaque(backColour_));
  {
    QPainter painter(target.image);
    painter.setFont(textFont_);  // no anti-aliasing: two colours only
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
  DrawLine(View(*target.image), x0, y0, x, y, Opaque(pen_));
  Changed(target, QRect(QPoint(std::min(x0, x), std::min(y0, y)), QPoint(std::max(x0, x), std::max(y0, y))));
}

void QtPlatform::Rectangle(int x1, int y1, int x2, int y2) {
  // Both corners included: an outline in the pen colour around an inside in the brush colour.
  const Target target = CurrentTarget();
  if (target.image == nullptr) return;
  const QRect rect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
  DrawRectangle(View(*target.image), x1, y1, x2, y2, Opaque(pen_), Opaque(brush_), hollowBrush_);
  Changed(target, rect);
}
