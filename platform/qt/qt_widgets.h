// The small widgets of the Qt platform: the table, a picture-area control, the centred message box.
#pragma once

#include <QImage>
#include <QMessageBox>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QWidget>
#include <functional>

// The main window's client area: shows the backing image of the table, a device pixel for each of its
// pixels (the backing image is drawn at the table's zoom).
class QPainter;

class TableWidget : public QWidget {
 public:
  TableWidget(const QImage* backing, QWidget* parent);
  // Its logical pixels per table pixel (the zoom over the screen's device pixel ratio): its fixed size, and
  // the scale the focus mark is drawn at.
  void SetScale(double scale);
  // The keyboard focus mark: a two-pixel frame drawn over the screen's copy of the table only (never
  // into the backing image); an empty rectangle draws none. Shown while the table has the focus. The
  // mark is in table pixels, drawn at `scale` of the widget's pixels per table pixel.
  void SetFocusMark(QRect mark, double scale = 1.0);
  static void PaintFocusMark(QPainter& painter, QRect mark, double scale = 1.0);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // The platform's event filter turns these into records; accepting them keeps them off the frame.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QRect MarkArea() const;  // the widget's pixels the mark touches
  const QImage* backing_;
  double scale_ = 1.0;
  QRect mark_;
};

// A dialog control that receives drawing: it keeps its own surface and repaints from it.
class PictureArea : public QWidget {
  Q_OBJECT  // so that findChild<PictureArea*> finds a picture area, not the first widget it meets

 public:
  PictureArea(QSize size, QColor background, QWidget* parent);
  QImage& Surface() { return surface_; }
  // Its pixels per pixel of the game's drawing on it: a side window's area in proportion to the table's
  // zoom. A new scale gives a new blank surface of the size times the scale (the game draws it again).
  double Scale() const { return scale_; }
  void SetScale(double scale);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage surface_;
  QSize size_;  // at scale 1
  QColor background_;
  double scale_ = 1.0;
};

// A dialog's push button that marks the keyboard focus with a dotted frame inside its edge, as the
// old window system did: the style's own mark matches the default button's look.
class FocusMarkButton : public QPushButton {
 public:
  FocusMarkButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A message box that places itself once it knows its own size: `place` is given the box.
class CentredMessageBox : public QMessageBox {
 public:
  explicit CentredMessageBox(std::function<void(QWidget*)> place) : place_(std::move(place)) {}

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::function<void(QWidget*)> place_;
};
