// The table widget, the picture-area control and the centred message box.
#include "platform/qt/qt_widgets.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>

TableWidget::TableWidget(const QImage* backing, QWidget* parent) : QWidget(parent), backing_(backing) {
  setFixedSize(backing->size());
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel comes from the backing image
  setMouseTracking(true);                 // so that the pointer position stays current
  setFocusPolicy(Qt::StrongFocus);
}

void TableWidget::paintEvent(QPaintEvent* event) {
  // Only the dirty part is copied. No smoothing: at a scale factor of 2 every table pixel becomes
  // a crisp 2 x 2 block.
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  for (const QRect& rect : event->region()) painter.drawImage(rect, *backing_, rect);
  if (!mark_.isEmpty() && hasFocus()) {
    painter.setClipRegion(event->region());
    PaintFocusMark(painter, mark_);
  }
}

void TableWidget::PaintFocusMark(QPainter& painter, QRect mark) {
  // A solid outline two pixels wide, inward from the mark's edge, in magenta: a colour of neither the felt,
  // the table's lines and figures nor the chips, seen at a glance on every area.
  QPen pen(QColor(255, 0, 255), 0, Qt::SolidLine);
  pen.setCosmetic(true);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(mark);
  painter.drawRect(mark.adjusted(1, 1, -1, -1));
}

void TableWidget::SetFocusMark(QRect mark) {
  if (mark == mark_) return;
  // The old outline is copied back from the backing image: no dot stays behind.
  update(mark_.adjusted(-1, -1, 1, 1));
  mark_ = mark;
  update(mark_.adjusted(-1, -1, 1, 1));
}

void TableWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update(mark_.adjusted(-1, -1, 1, 1));
}

void TableWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update(mark_.adjusted(-1, -1, 1, 1));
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
    : QWidget(parent), surface_(size, QImage::Format_RGB32) {
  surface_.fill(background);
  setFixedSize(size);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_TransparentForMouseEvents);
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
