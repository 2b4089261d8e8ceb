// The side window: a top-level widget beside the table, with a close box and no modality.
#include "platform/qt/qt_side_window.h"

#include <QCloseEvent>

#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_widgets.h"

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
