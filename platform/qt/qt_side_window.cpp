// Where the game's windows stand: side windows beside the table, modal windows over it; and the side window.
#include "platform/qt/qt_side_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/common/placement.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_widgets.h"

namespace {

PlaceRect Place(const QRect& r) {
  return PlaceRect{r.x(), r.y(), r.width(), r.height()};
}

}  // namespace

namespace {

QFont Scaled(QFont font, double by) {
  if (font.pixelSize() > 0)
    font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * by))));
  else if (font.pointSizeF() > 0)
    font.setPointSizeF(font.pointSizeF() * by);
  return font;
}

}  // namespace

void QtPlatform::ScaleSideWindow(QWidget* window) {
  // In proportion to the table: at a zoom other than the screen's own scale its fonts, its size and the
  // areas the game draws on go with the table's.
  const double scale = WidgetScale();
  const QVariant kept = window->property("zandekScale");
  const double was = kept.isValid() ? kept.toDouble() : 1.0;
  if (std::abs(scale - was) < 1e-9) return;
  window->setProperty("zandekScale", scale);
  const double by = scale / was;
  // The widgets with a font of their own first (a fixed-pitch text), then the window's, which the rest inherit.
  for (QWidget* child : window->findChildren<QWidget*>())
    if (child->testAttribute(Qt::WA_SetFont)) child->setFont(Scaled(child->font(), by));
  window->setFont(Scaled(window->font(), by));
  for (const auto& [key, area] : surfaces_)
    if (area != nullptr && window->isAncestorOf(area)) area->SetScale(scale);
  const QSize size(int(std::lround(window->width() * by)), int(std::lround(window->height() * by)));
  if (window->minimumSize() == window->maximumSize())
    window->setFixedSize(size);
  else
    window->resize(size);
}

void QtPlatform::ShowSideWindow(QWidget* window, QSize smallest) {
  ScaleSideWindow(window);
  const double scale = WidgetScale();
  smallest = QSize(int(std::lround(smallest.width() * scale)), int(std::lround(smallest.height() * scale)));
  if (!window->property("zandekPlaced").toBool()) {
    window->setProperty("zandekPlaced", true);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
    // The table's frame first, then every other window of the game that is up.
    std::vector<PlaceRect> taken{Place(mainWindow_->frameGeometry())};
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != window && w != mainWindow_ && w->isVisible() &&
          (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
        taken.push_back(Place(w->frameGeometry()));
    // A window not yet shown has no frame: the table's frame tells how much the window manager adds.
    const QRect table = mainWindow_->geometry(), tableFrame = mainWindow_->frameGeometry();
    const QMargins frame(table.left() - tableFrame.left(), table.top() - tableFrame.top(),
                         tableFrame.right() - table.right(), tableFrame.bottom() - table.bottom());
    const bool fixed = window->minimumSize() == window->maximumSize();
    const QSize least = fixed ? window->size() : smallest;
    QRect screen = tableFrame;
    if (QScreen* s = mainWindow_->screen()) screen = s->availableGeometry();
    const QSize extra(frame.left() + frame.right(), frame.top() + frame.bottom());
    const PlaceRect placed = PlaceSideWindow(Place(screen), taken, Place(QRect(QPoint(), window->size() + extra)),
                                             Place(QRect(QPoint(), least + extra)));
    if (!fixed) window->resize(QSize(placed.width, placed.height) - extra);
    ShowFramedAt(window, QPoint(placed.x, placed.y));
    // Framed now (where a window manager frames it): a frame wider than the table's (a window that can
    // be resized may get a handle) is cut back to the place it was given, clear of the others and on the
    // screen.
    const QRect shown = window->frameGeometry();
    const QRect given(placed.x, placed.y, placed.width, placed.height);
    const int overRight = std::max(0, shown.right() - given.right()),
              overBottom = std::max(0, shown.bottom() - given.bottom());
    if (!fixed && (overRight > 0 || overBottom > 0)) window->resize(window->size() - QSize(overRight, overBottom));
  } else {
    window->show();
  }
  window->raise();
  window->activateWindow();
}

QRect QtPlatform::TableScreen() const {
  if (QScreen* s = mainWindow_->screen()) return s->availableGeometry();
  if (QScreen* s = QGuiApplication::primaryScreen()) return s->availableGeometry();
  return mainWindow_->frameGeometry();
}

void QtPlatform::StandOverTable(QWidget* window, QPoint offset) {
  auto [it, added] = overTable_.try_emplace(window);
  if (added) QObject::connect(window, &QObject::destroyed, this, [this, window] { overTable_.erase(window); });
  it->second.offset = offset;
  // A window not framed yet: as much frame as the table has.
  QSize frame = window->frameGeometry().size();
  if (window->frameGeometry() == window->geometry())
    frame = window->size() + mainWindow_->frameGeometry().size() - mainWindow_->size();
  const QRect table = mainWindow_->frameGeometry(), screen = TableScreen();
  const PlaceRect placed =
      PlaceOverTable(Place(screen), Place(table), offset.x(), offset.y(), frame.width(), frame.height());
  const QPoint at(placed.x, placed.y);
  if (window->isVisible() && window->frameGeometry().topLeft() == at) return;
  it->second.placing.push_back(at);
  window->move(at);
}

void QtPlatform::TableMoved() {
  const QPoint was = tableAt_, now = mainWindow_->frameGeometry().topLeft();
  const bool seen = tableSeen_;
  tableAt_ = now;
  tableSeen_ = true;
  if (!seen || was == now) return;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == mainWindow_ || !w->isVisible() || !w->isModal()) continue;
    auto it = overTable_.find(w);
    StandOverTable(w, it != overTable_.end() ? it->second.offset : w->frameGeometry().topLeft() - was);
  }
}

void QtPlatform::ModalWindowMoved(QWidget* window) {
  auto it = overTable_.find(window);
  if (it == overTable_.end() || !window->isVisible()) return;
  const QPoint at = window->frameGeometry().topLeft();
  std::vector<QPoint>& placing = it->second.placing;
  if (auto asked = std::find(placing.begin(), placing.end(), at); asked != placing.end()) {
    placing.erase(placing.begin(), asked + 1);  // a move of ours come back
    return;
  }
  // Moved by someone else (the player, or the window manager as it frames it): it stays there, as far
  // from the table as it is now.
  placing.clear();
  it->second.offset = at - mainWindow_->frameGeometry().topLeft();
}

void QtPlatform::RefuseBigTable() {
  constexpr Qt::WindowStates big = Qt::WindowMaximized | Qt::WindowFullScreen;
  if (!(mainWindow_->windowState() & big)) return;
  // The table is 640 x 480 pixels and nothing else: asked to fill the screen, it stays as it was.
  QTimer::singleShot(0, mainWindow_, [this, big] { mainWindow_->setWindowState(mainWindow_->windowState() & ~big); });
}

void QtPlatform::SetDrawingSurface(int dialog, int id, PictureArea* area) {
  if (area == nullptr)
    surfaces_.erase({dialog, id});
  else
    surfaces_[{dialog, id}] = area;
}

SideWindow::SideWindow(QtPlatform& platform, int dialog, int id, int width, int height, const std::string& title,
                       std::function<void()> closed)
    : QWidget(nullptr, Qt::Window),
      platform_(platform),
      dialog_(dialog),
      id_(id),
      area_(new PictureArea(QSize(width, height), Qt::white, this)),
      closed_(std::move(closed)) {
  setWindowTitle(QString::fromStdString(title));
  setAttribute(Qt::WA_QuitOnClose, false);
  setFixedSize(width, height);
  platform_.SetDrawingSurface(dialog_, id_, area_);
}

SideWindow::~SideWindow() {
  platform_.SetDrawingSurface(dialog_, id_, nullptr);
}

void SideWindow::closeEvent(QCloseEvent* event) {
  event->accept();  // hidden, kept for the next time
  if (closed_) closed_();
}
