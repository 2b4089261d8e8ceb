// Hover help on the table: a rest timer, a tip that follows the pointer or the keyboard's focus, and everything that
// puts it away.
#include "app/hover_help.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/qt/qt_platform.h"

namespace {

// Where the tip stands: below and to the right of the pointer, clear of the cursor; below the focus mark;
// above either where below would cover the rack or leave the screen.
constexpr QPoint kTipOffset(14, 18);
constexpr int kMarkGap = 4;
// The table's rows from the chip rack down (the rack, the status line and the line under it): a tip never
// covers them.
constexpr int kRackTop = 415;

}  // namespace

HoverHelp::HoverHelp(QtPlatform& platform, HoverTextSource source) : platform_(platform), source_(std::move(source)) {
  tip_ = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
  tip_->setFont(GameFont());
  tip_->setTextFormat(Qt::PlainText);
  tip_->setStyleSheet(
      QStringLiteral("QLabel { background: #ffffe1; color: black; border: 1px solid black; padding: 3px; }"));
  tip_->setAttribute(Qt::WA_ShowWithoutActivating);
  rest_.setSingleShot(true);
  rest_.setTimerType(Qt::PreciseTimer);
  rest_.setInterval(kRestMs);
  connect(&rest_, &QTimer::timeout, this, [this] { Rested(); });
  qApp->installEventFilter(this);
}

HoverHelp::~HoverHelp() {
  qApp->removeEventFilter(this);
  delete tip_;
}

bool HoverHelp::TableAtRest() const {
  // Only while the game waits in its main loop for the player: no dialog, no roll, no message box.
  const QWidget* table = platform_.Table();
  return table != nullptr && table->isVisible() && platform_.MainWindowTakesInput() &&
         QApplication::mouseButtons() == Qt::NoButton;
}

void HoverHelp::Rested() {
  if (!TableAtRest()) return;
  if (!keyed_) {
    ShowAt(pointer_);
  } else if (platform_.Table()->hasFocus() && platform_.FocusMarkShown()) {
    ShowForFocus();
  }
}

void HoverHelp::ShowAt(QPoint tablePoint) {
  const QPoint pointer = platform_.TableToGlobal(tablePoint);
  Show(tablePoint, pointer + kTipOffset, pointer.x() - kTipOffset.x(), pointer.y() - kTipOffset.y() / 3);
}

void HoverHelp::ShowForFocus() {
  // Under the mark, at its left edge; above it where the screen ends below.
  const QRect mark = platform_.TableToGlobal(platform_.TableFocusMark());
  const QPoint below = mark.bottomLeft() + QPoint(0, 1 + kMarkGap);
  Show(platform_.TableFocusPoint(), below, mark.right(), mark.top() - kMarkGap);
}

void HoverHelp::Show(QPoint tablePoint, QPoint at, int rightEdge, int bottomEdge) {
  const std::string text = source_ ? source_(tablePoint.x(), tablePoint.y()) : std::string();
  if (text.empty()) {
    Hide();
    return;
  }
  const QString shown = QString::fromStdString(text);
  // Its text in proportion to the table at a zoom other than the screen's own scale.
  QFont font = GameFont();
  font.setPixelSize(int(std::lround(font.pixelSize() * platform_.WidgetScale())));
  if (tip_->text() != shown || tip_->font() != font) {
    tip_->setFont(font);
    tip_->setText(shown);
    tip_->adjustSize();
  }
  // Turned to the other side where the screen ends, and always on the screen.
  QScreen* screen = QApplication::screenAt(at);
  if (screen == nullptr) screen = platform_.Table()->screen();
  const QRect room = screen->availableGeometry();
  const QSize size = tip_->size();
  const QWidget* table = platform_.Table();
  const QRect rack(table->mapToGlobal(QPoint(0, kRackTop)), QSize(table->width(), table->height() - kRackTop));
  if (at.x() + size.width() > room.x() + room.width()) at.setX(rightEdge - size.width());
  if (at.y() + size.height() > room.y() + room.height() || QRect(at, size).intersects(rack))
    at.setY(bottomEdge - size.height());
  at.setX(std::max(room.x(), std::min(at.x(), room.x() + room.width() - size.width())));
  at.setY(std::max(room.y(), std::min(at.y(), room.y() + room.height() - size.height())));
  tip_->move(at);
  if (!tip_->isVisible()) tip_->show();
}

void HoverHelp::Hide() {
  rest_.stop();
  if (tip_->isVisible()) tip_->hide();
}

bool HoverHelp::eventFilter(QObject* watched, QEvent* event) {
  QWidget* table = platform_.Table();
  switch (event->type()) {
    case QEvent::MouseMove:
      if (watched == table) {
        pointer_ = platform_.WidgetToTable(static_cast<QMouseEvent*>(event)->position());  // table pixels
        keyed_ = false;  // the pointer's tip from now on
        if (tip_->isVisible()) {
          // The tip follows the pointer from area to area, and goes where there is nothing to say.
          if (TableAtRest())
            ShowAt(pointer_);
          else
            Hide();
        } else {
          rest_.start();
        }
      }
      break;
    case QEvent::Leave:
      if (watched == table) Hide();
      break;
    case QEvent::KeyPress:
      Hide();  // a key puts the tip away; one the table takes starts the keyboard's rest on its focus
      if (auto* key = static_cast<QKeyEvent*>(event);
          watched == table && platform_.TableTakesKey(key->key(), key->modifiers())) {
        keyed_ = true;
        rest_.start();
      }
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ShortcutOverride:  // a key the menus take (Space, Ctrl+R) comes as this, not as a press
    case QEvent::Wheel:
    case QEvent::WindowDeactivate:
      Hide();  // a click (a bet, a roll), a key or another window: the tip goes
      break;
    case QEvent::Show:
      // A dialog, a message box or any other window coming up puts the tip away.
      if (watched != tip_ && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) Hide();
      break;
    case QEvent::EnabledChange:
      if (watched == table || (table != nullptr && watched == table->window())) Hide();
      break;
    default:
      break;
  }
  return false;
}
