// The table widget, the picture-area control and the centred message box.
#include "platform/qt/qt_widgets.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

TableWidget::TableWidget(const QImage* backing, QWidget* parent) : QWidget(parent), backing_(backing) {
  setFixedSize(backing->size());
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel comes from the backing image
  setMouseTracking(true);                 // so that the pointer position stays current
  setFocusPolicy(Qt::StrongFocus);
}

void TableWidget::SetScale(double scale) {
  scale_ = scale;
  setFixedSize(int(std::lround(640 * scale)), int(std::lround(480 * scale)));
  updateGeometry();
}

void TableWidget::paintEvent(QPaintEvent* event) {
  // Only the dirty part is copied, a backing pixel to a device pixel of the screen. No smoothing: no
  // pixel is ever resampled when the scales agree.
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const double k = width() > 0 ? double(backing_->width()) / width() : 1.0;  // backing pixels per widget pixel
  // In strips of at most 64 rows: Qt's raster engine hands a copy of more rows to its thread pool, whose
  // wake-ups cost more than the copy of a die or a stack (at 300 % a roll's frames took three times as long).
  constexpr int kStrip = 64;
  // A backing pixel per device pixel (the zoom is the screen's scale): drawn in device pixels, a plain copy
  // rather than Qt's scaling of an image (six times as fast at 300 %, the same pixels).
  const bool devicePixels = k != 1.0 && std::abs(k - devicePixelRatioF()) < 1e-9;
  if (devicePixels) painter.setWorldTransform(QTransform::fromScale(1 / k, 1 / k));
  // Each strip is clipped to itself: a dirty region of several rectangles (the two dice) clips the paint to
  // a region, and through a region Qt's raster engine blends the image span by span instead of copying its
  // rows (a roll's frames took half as long again at 300 %). Inside the region the pixels are the same.
  const bool severalRects = event->region().rectCount() > 1;
  for (const QRect& rect : event->region()) {
    for (int top = rect.top(); top <= rect.bottom(); top += kStrip) {
      const QRect strip(rect.left(), top, rect.width(), std::min(kStrip, rect.bottom() - top + 1));
      if (k == 1.0) {
        if (severalRects) painter.setClipRect(strip);
        painter.drawImage(strip, *backing_, strip);
      } else if (devicePixels) {
        const QRect device(
            QPoint(int(std::floor(strip.left() * k)), int(std::floor(strip.top() * k))),
            QPoint(int(std::ceil((strip.right() + 1) * k)) - 1, int(std::ceil((strip.bottom() + 1) * k)) - 1));
        if (severalRects) painter.setClipRect(device);  // in the device pixels the transform leaves
        painter.drawImage(device.topLeft(), *backing_, device);
      } else {
        if (severalRects) painter.setClipRect(strip);
        painter.drawImage(QRectF(strip), *backing_,
                          QRectF(strip.x() * k, strip.y() * k, strip.width() * k, strip.height() * k));
      }
    }
  }
  if (severalRects) painter.setClipping(false);
  if (devicePixels) painter.setWorldTransform(QTransform());
  if (!mark_.isEmpty() && hasFocus()) {
    painter.setClipRegion(event->region());
    PaintFocusMark(painter, mark_, scale_);
  }
}

void TableWidget::PaintFocusMark(QPainter& painter, QRect mark, double scale) {
  // A solid outline two pixels wide, inward from the mark's edge, in magenta: a colour of neither the felt,
  // the table's lines and figures nor the chips, seen at a glance on every area.
  const QColor magenta(255, 0, 255);
  if (scale == 1.0) {
    QPen pen(magenta, 0, Qt::SolidLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(mark);
    painter.drawRect(mark.adjusted(1, 1, -1, -1));
    return;
  }
  // At a zoom the same two table pixels of frame, as wide as the table shows them: the box the outline
  // covers at 100 % (its width and height one more than the mark's) less the box two pixels inside it.
  const double w = mark.width() + 1, h = mark.height() + 1;
  painter.save();
  painter.scale(scale, scale);
  painter.translate(mark.topLeft());
  painter.fillRect(QRectF(0, 0, w, 2), magenta);
  painter.fillRect(QRectF(0, h - 2, w, 2), magenta);
  painter.fillRect(QRectF(0, 2, 2, h - 4), magenta);
  painter.fillRect(QRectF(w - 2, 2, 2, h - 4), magenta);
  painter.restore();
}

QRect TableWidget::MarkArea() const {
  if (mark_.isEmpty()) return {};
  const QRect r(int(std::floor((mark_.left() - 1) * scale_)), int(std::floor((mark_.top() - 1) * scale_)),
                int(std::ceil((mark_.width() + 3) * scale_)), int(std::ceil((mark_.height() + 3) * scale_)));
  return r;
}

void TableWidget::SetFocusMark(QRect mark, double scale) {
  if (mark == mark_ && scale == scale_) return;
  // The old outline is copied back from the backing image: no dot stays behind.
  update(MarkArea());
  mark_ = mark;
  scale_ = scale;
  update(MarkArea());
}

void TableWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update(MarkArea());
}

void TableWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update(MarkArea());
}

void TableWidget::mousePressEvent(QMouseEvent* event) {
  event->accept();
}
void TableWidget::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
}
void TableWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
}

PictureArea::PictureArea(QSize size, QColor background, QWidget* parent)
    : QWidget(parent), surface_(size, QImage::Format_RGB32), size_(size), background_(background) {
  surface_.fill(background);
  setFixedSize(size);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureArea::SetScale(double scale) {
  if (scale == scale_) return;
  scale_ = scale;
  const QSize size(int(std::lround(size_.width() * scale)), int(std::lround(size_.height() * scale)));
  surface_ = QImage(size, QImage::Format_RGB32);
  surface_.fill(background_);
  setFixedSize(size);
  update();
}

void PictureArea::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  for (const QRect& rect : event->region()) painter.drawImage(rect, surface_, rect);
}

void CentredMessageBox::showEvent(QShowEvent* event) {
  QMessageBox::showEvent(event);  // fixes the box's size
  if (place_) place_(this);
}

void FocusMarkButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  // Shown once the keyboard has moved the focus (or from the start in a dialog that marks it so).
  if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange)) return;
  QPainter painter(this);
  painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect().adjusted(4, 4, -5, -5));
}
