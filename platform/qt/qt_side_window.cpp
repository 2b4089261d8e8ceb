// The side window: a top-level widget beside the table, with a close box and no modality.
#include "platform/qt/qt_side_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QScreen>
#include <QShortcut>
#include <algorithm>
#include <vector>

#include "platform/common/placement.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_widgets.h"

namespace {

PlaceRect Place(const QRect& r) {
  return PlaceRect{r.x(), r.y(), r.width(), r.height()};
}

}  // namespace

void QtPlatform::ShowSideWindow(QWidget* window, QSize smallest) {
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
    // be resized may get a handle) is cut back to the screen.
    const QRect shown = window->frameGeometry();
    const int overRight = std::max(0, shown.right() - screen.right()),
              overBottom = std::max(0, shown.bottom() - screen.bottom());
    if (!fixed && (overRight > 0 || overBottom > 0)) window->resize(window->size() - QSize(overRight, overBottom));
  } else {
    window->show();
  }
  window->raise();
  window->activateWindow();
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
