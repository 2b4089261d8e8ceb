// The Qt platform's events, mouse, main window, cursor and menu bar.
#include "platform/qt/qt_platform.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QSet>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>
#include <cmath>

#include "platform/common/mnemonics.h"
#include "platform/qt/menu_accessible.h"
#include "platform/qt/qt_sound_module.h"
#include "platform/qt/qt_widgets.h"
#include "platform/qt/x11_window_manager.h"

QFont GameFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

namespace {

int32_t ButtonBits(Qt::MouseButtons buttons) {
  int32_t bits = 0;
  if (buttons & Qt::LeftButton) bits |= ButtonLeft;
  if (buttons & Qt::RightButton) bits |= ButtonRight;
  if (buttons & Qt::MiddleButton) bits |= ButtonMiddle;
  return bits;
}

}  // namespace

QtPlatform::QtPlatform() : backing_(TableWidth, TableHeight, QImage::Format_RGB32), sound_(new SoundModule) {
  QApplication::setFont(GameFont());
  InstallMenuAccessibility();
  textFont_ = GameFont();
  textFont_.setStyleStrategy(QFont::NoAntialias);
  scaledTextFont_ = textFont_;
  backing_.fill(Qt::black);

  // The pictures of the zoom nearest the screen's scale (the one the table most likely opens at) are read
  // meanwhile on a thread of their own; the font is made ready here, the first text drawn does not wait.
  StartPreload();
  (void)QFontMetrics(textFont_).height();

  if (QFile::exists(QStringLiteral(":/bitmaps/ICON.bmp")))
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/bitmaps/ICON.bmp")));

  // A fixed frame with a caption, the system menu, a minimise and a close button; no maximise
  // button and no sizing border.
  mainWindow_ =
      new QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  mainWindow_->setAttribute(Qt::WA_QuitOnClose, false);
  table_ = new TableWidget(&backing_, mainWindow_);  // at 100 % until the app sets the zoom
  mainWindow_->setCentralWidget(table_);
  mainWindow_->layout()->setSizeConstraint(QLayout::SetFixedSize);  // the table and the menu bar, no more

  qApp->installEventFilter(this);
  // A window the modal dialog blocks gets no activation event of its own, but the focus still moves to it.
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
    if (window != nullptr && window == mainWindow_->windowHandle()) BringBackDialog();
  });
}

void QtPlatform::StartPreload() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
  int zoom = 100;
  for (int z : kZooms)
    if (std::abs(z - ratio * 100) < std::abs(zoom - ratio * 100)) zoom = z;
  preload_ = std::async(std::launch::async, [zoom] {
    Preloaded preloaded;
    preloaded.zoom = zoom;
    const QString folder = zoom == 100 ? QStringLiteral(":/bitmaps") : QStringLiteral(":/bitmaps/%1").arg(zoom);
    for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.bmp")}, QDir::Files)) {
      if (file.baseName() == QLatin1String("ICON")) continue;  // the window's icon, not a picture of the table
      const QImage image(file.filePath());
      if (!image.isNull()) preloaded.images[file.baseName().toStdString()] = ToPixelImage(image);
    }
    return preloaded;
  });
}

QtPlatform::~QtPlatform() {
  qApp->removeEventFilter(this);
  sound_.reset();
  if (waitCursor_) QGuiApplication::restoreOverrideCursor();
  for (int d = 0; d < int(dialogs_.size()); ++d) CloseDialog(d);
  delete helpFrame_.data();
  delete mainWindow_;
}

// ---- events and mouse ------------------------------------------------------------------

bool QtPlatform::MainWindowTakesInput() const {
  if (waits_ > 0 || !mainWindow_->isEnabled() || QApplication::activeModalWidget() != nullptr) return false;
  for (const auto& d : dialogs_)
    if (d) return false;  // a dialog is open, shown or about to be
  return true;
}

bool QtPlatform::AwaitsInput() const {
  return sleeping_ && queue_.empty() && buttons_ == 0 && mouseRecordPointers_.empty() && MainWindowTakesInput();
}

bool QtPlatform::Queue(const EventRecord& record) {
  // Input for the main window that arrives while something waits is dropped, not kept for later.
  if (IsMainWindowInput(record) && !MainWindowTakesInput()) {
    ++droppedInput_;
    return false;
  }
  queue_.push_back(record);
  return true;
}

void QtPlatform::DropMainWindowInput() {
  droppedInput_ += std::erase_if(queue_, [](const EventRecord& r) { return IsMainWindowInput(r); });
  mouseRecordPointers_.clear();  // every mouse record is the table's
}

void QtPlatform::QueuePaint() {
  for (const EventRecord& r : queue_)
    if (r.eventKind == EventPaint && r.eventWindow == 1) return;  // one pending repaint is enough
  EventRecord record;
  record.eventKind = EventPaint;
  record.eventWindow = 1;
  Queue(record);
}

void QtPlatform::ProcessPending() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtPlatform::PollEvent() {
  Event = EventRecord{};
  // No exec() runs, so objects Qt deletes "later" are deleted here, outside every Qt callback.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ProcessPending();
  // Nothing pending: sleep until the window system has something (an idle game uses no CPU), and
  // return after that one wake-up whether or not it brought a record.
  if (queue_.empty()) {
    sleeping_ = true;
    if (awaitingInput && AwaitsInput()) awaitingInput();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    sleeping_ = false;
  }
  if (queue_.empty()) return;
  Event = queue_.front();
  queue_.pop_front();
  if (Event.eventKind == EventMouse && !mouseRecordPointers_.empty()) {
    seenButtons_ = Event.eventButtons & (ButtonLeft | ButtonRight | ButtonMiddle);
    seenPointer_ = mouseRecordPointers_.front().global;
    seenKeyed_ = mouseRecordPointers_.front().keyed;
    mouseRecordPointers_.pop_front();
  }
  // Taken while something waits (a dialog's own loop): the main window's input is dropped unseen.
  if (IsMainWindowInput(Event) && !MainWindowTakesInput()) {
    ++droppedInput_;
    Event = EventRecord{};
    return;
  }
  if (Event.eventKind == EventMenu) {
    if (menuHandler_ != nullptr) menuHandler_();
  } else if (generalHandler_ != nullptr) {
    generalHandler_();
  }
}

void QtPlatform::SetHandlers(Handler menuHandler, Handler generalHandler) {
  menuHandler_ = menuHandler;
  generalHandler_ = generalHandler;
}

// Both take in what Qt has pending (queueing records, running no handler), so they stay current in
// loops that never poll.
int32_t QtPlatform::MouseButtons() {
  ProcessPending();
  return mouseRecordPointers_.empty() ? buttons_ : seenButtons_;
}

void QtPlatform::WaitForMouseRelease() {
  Waiting wait(*this);
  ProcessPending();
  // The button now, not as the game has seen it: records still queued do not hold the wait. Each
  // pass sleeps until the window system has something, so a held button costs no CPU.
  while (buttons_ != 0) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void QtPlatform::MousePosition(int32_t& x, int32_t& y) {
  ProcessPending();
  if (placed_) {
    placed_ = false;
    x = placedX_;
    y = placedY_;
    return;
  }
  const QPointF global = mouseRecordPointers_.empty() && !seenKeyed_ ? pointer_ : seenPointer_;
  const QPoint p = WidgetToTable(table_->mapFromGlobal(global));
  x = p.x();
  y = p.y();
}

int QtPlatform::DialogOf(const QObject* object) const {
  if (object == nullptr || !object->isWidgetType()) return -1;
  const QWidget* window = static_cast<const QWidget*>(object)->window();
  for (int d = 0; d < int(dialogs_.size()); ++d)
    if (dialogs_[d] && dialogs_[d]->window == window) return d;
  return -1;
}

bool QtPlatform::FilterMouse(QObject* watched, QEvent* event) {
  // Every mouse event reaches the window first and then its widget; the widget's is the one used. Only a
  // release is taken from the window's, and only to let buttons go: after a press that closed a menu, its
  // release reaches the window alone, and a button left down for ever would hold every wait for a release.
  // (A press the widget never gets, refused or blocked, must press nothing.)
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (!watched->isWidgetType()) {
    if (watched->isWindowType() && event->type() == QEvent::MouseButtonRelease)
      buttons_ &= ButtonBits(mouse->buttons());
    return false;
  }
  pointer_ = mouse->globalPosition();
  if (event->type() == QEvent::MouseMove) return false;
  buttons_ = ButtonBits(mouse->buttons());
  // A disabled widget drops the event after the filters have seen it.
  if (watched == table_ && table_->isEnabled()) {
    EventRecord record;
    record.eventKind = EventMouse;
    record.eventWindow = 1;
    record.eventButtons = buttons_;
    if (event->type() == QEvent::MouseButtonDblClick) record.eventButtons |= ButtonDoubleClick;
    if (Queue(record)) mouseRecordPointers_.push_back({pointer_, false});
  }
  return false;
}

void QtPlatform::QueueDialogCommand(int dialog, int32_t command) {
  EventRecord record;
  record.eventKind = EventMenu;
  record.eventItem = command;
  record.eventDialog = dialog;
  record.eventWindow = dialog;
  Queue(record);
}

bool QtPlatform::FilterKey(QObject* watched, QEvent* event) {
  if (watched == table_) return FilterTableKey(static_cast<QKeyEvent*>(event));
  const int dialog = DialogOf(watched);
  if (dialog < 0) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The dialog's default command; eaten, so that no button clicks itself as well.
      if (!key->isAutoRepeat()) QueueDialogCommand(dialog, DialogDefaultCommand);
      return true;
    case Qt::Key_Escape:
      // The dialog's cancel command; what it means is the dialog's own affair (most ignore it).
      if (!key->isAutoRepeat()) QueueDialogCommand(dialog, DialogCancelCommand);
      return true;
    default:
      return false;
  }
}

bool QtPlatform::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      return FilterMouse(watched, event);
    case QEvent::KeyPress:
      return FilterKey(watched, event);
    case QEvent::FocusIn:
      if (watched->isWidgetType()) ShowDefaultButton(static_cast<QWidget*>(watched));
      return false;
    case QEvent::Close:
      if (watched == mainWindow_ && !closing_) {
        // A close request: the window stays open and the game decides.
        event->ignore();
        EventRecord record;
        record.eventKind = EventClose;
        record.eventWindow = 1;
        Queue(record);
        return true;
      }
      if (const int dialog = DialogOf(watched); dialog >= 0 && static_cast<QWidget*>(watched)->isWindow()) {
        // A window manager that draws a close box anyway: its click is the dialog's cancel command, as
        // Escape is; the dialog stays open unless the game ends it.
        event->ignore();
        QueueDialogCommand(dialog, DialogCancelCommand);
        return true;
      }
      return false;
    case QEvent::Expose:
      // The window system asks for the table: uncovered or shown again. Our own update() calls
      // repaint from the backing image and never come here.
      if (watched == mainWindow_->windowHandle() && mainWindow_->windowHandle()->isExposed()) QueuePaint();
      return false;
    case QEvent::WindowStateChange:
      if (watched == mainWindow_) {
        RefuseBigTable();
        auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if ((change->oldState() & Qt::WindowMinimized) && !(mainWindow_->windowState() & Qt::WindowMinimized))
          QueuePaint();
      }
      return false;
    case QEvent::Move:
    case QEvent::Resize:
      if (watched == mainWindow_) TableMoved();
      if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
        ModalWindowMoved(static_cast<QWidget*>(watched));
      if (auto it = framePending_.find(watched); it != framePending_.end()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->frameGeometry() != window->geometry()) {
          const QPoint frameAt = it->second;
          framePending_.erase(it);
          if (window->frameGeometry().topLeft() != frameAt) window->move(frameAt);
        }
      }
      return false;
    case QEvent::WindowActivate:
      // The table activated (or clicked, which activates it) while a dialog is open: a window manager
      // may have minimised or hidden the dialog; it comes back in front.
      if (watched == mainWindow_) BringBackDialog();
      return false;
    case QEvent::ApplicationDeactivate:
      buttons_ = 0;  // a release that happens elsewhere never reaches us
      return false;
    default:
      return false;
  }
}

// ---- main window ---------------------------------------------------------------------------

bool QtPlatform::OpenMainWindow(int x, int y, int /*width*/, int /*height*/, const std::string& title) {
  // The old frame measured 640 x 480 with its caption and menu bar; here the client area is the
  // whole 640 x 480 table and the frame grows around it.
  mainWindow_->setWindowTitle(QString::fromStdString(title));
  // The frame's top-left corner, caption included, from the corner of the screen's available area
  // (which a panel at the top would push down).
  QPoint corner;
  if (QScreen* screen = QGuiApplication::primaryScreen()) corner = screen->availableGeometry().topLeft();
  ShowFramedAt(mainWindow_, corner + QPoint(x, y));
  mainWindow_->raise();
  mainWindow_->activateWindow();
  table_->setFocus(Qt::ActiveWindowFocusReason);  // the keyboard plays the table from the start
  pointer_ = QCursor::pos();
  return true;
}

void QtPlatform::ShowFramedAt(QWidget* window, QPoint frameAt) {
  window->move(frameAt);
  window->show();
  // A window manager may put the client area, not the frame, at that point, which leaves the caption
  // above the screen; once it has framed the window (or after a short while if it does not) the
  // frame is moved there. Without a window manager nothing frames it, so nothing waits; one that
  // draws no frame says so with frame extents of zero, which end the wait as well.
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11::WindowManagerRuns()) return;
  QElapsedTimer clock;
  clock.start();
  QTimer wake;
  wake.start(10);
  bool frameless = false;
  while (window->frameGeometry() == window->geometry() && !frameless && clock.elapsed() < 500) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    frameless = x11::FramedWithoutFrame(window);
  }
  if (frameless) return;  // the client area, with nothing around it, stands where it was put
  if (window->frameGeometry() == window->geometry())
    framePending_[window] = frameAt;  // a slow window manager: moved when its frame comes (eventFilter)
  else if (window->frameGeometry().topLeft() != frameAt)
    window->move(frameAt);
}

void QtPlatform::CloseMainWindow() {
  closing_ = true;
  if (helpFrame_) helpFrame_->close();
  mainWindow_->hide();
  closing_ = false;
}

QWidget* QtPlatform::Table() const {
  return table_;
}

void QtPlatform::EnableMainWindow(bool enabled) {
  if (!enabled) DropMainWindowInput();
  mainWindow_->setEnabled(enabled);
}

bool QtPlatform::MainWindowHasFocus() {
  return QApplication::activeWindow() == mainWindow_;
}

void QtPlatform::SetCursor(CursorKind cursor) {
  if (cursor == CursorHourglass && !waitCursor_) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    waitCursor_ = true;
  } else if (cursor == CursorArrow && waitCursor_) {
    QGuiApplication::restoreOverrideCursor();
    waitCursor_ = false;
  }
}

// ---- menu bar --------------------------------------------------------------------------------

void QtPlatform::BuildMenu(const std::vector<std::string>& menuText, const std::vector<AddedMenuItem>& added) {
  auto* bar = new QMenuBar;
  bar->setNativeMenuBar(false);  // in the window, above the table
  menuItems_.clear();
  menuGroups_.clear();
  groupOf_.clear();
  const auto addItem = [this](QMenu* popup, const std::string& text, int id, QAction* before) {
    auto* action = new QAction(QString::fromStdString(text), popup);
    popup->insertAction(before, action);  // at the end when before is null
    menuItems_[id] = action;
    QObject::connect(action, &QAction::triggered, this, [this, id] {
      EventRecord record;
      record.eventKind = EventMenu;
      record.eventItem = id;
      record.eventWindow = 1;
      Queue(record);
    });
  };
  // A popup is its title, its items and an empty string that closes it; an empty title or the end
  // of the list ends the bar. Every string's index is its identifier; "-" is a separator.
  size_t i = 0;
  while (i < menuText.size() && !menuText[i].empty()) {
    QMenu* popup = bar->addMenu(QString::fromStdString(menuText[i]));
    menuItems_[int(i)] = popup->menuAction();
    for (++i; i < menuText.size() && !menuText[i].empty(); ++i) {
      if (menuText[i] == "-")
        popup->addSeparator();
      else
        addItem(popup, menuText[i], int(i), nullptr);
    }
    ++i;  // the closing empty string
  }
  QSet<QAction*> addedActions;
  for (const AddedMenuItem& extra : added) {
    QAction* title = MenuAction(extra.menu);
    QMenu* popup = title != nullptr ? title->menu() : nullptr;
    if (popup == nullptr) continue;
    // Right after the item it follows and the items added there before it; else at the end.
    const QList<QAction*> actions = popup->actions();
    qsizetype at = actions.indexOf(MenuAction(extra.after));
    if (at < 0) at = actions.size();
    for (++at; at < actions.size() && addedActions.contains(actions[at]);) ++at;
    QAction* before = at < actions.size() ? actions[at] : nullptr;
    addItem(popup, extra.text, extra.id, before);
    addedActions.insert(MenuAction(extra.id));
  }
  mainWindow_->setMenuBar(bar);  // deletes the previous bar
  // The groups whose keyboard letters must differ: the bar's titles, then each menu's items in the order
  // they stand, with the texts the game gave them.
  std::map<const QAction*, int> idOf;
  for (const auto& [id, action] : menuItems_) idOf[action] = id;
  MenuGroup titles;
  for (QAction* title : bar->actions()) {
    if (!idOf.count(title)) continue;
    titles.ids.push_back(idOf[title]);
    titles.texts.push_back(title->text().toStdString());
    MenuGroup items;
    for (QAction* item : title->menu()->actions()) {
      if (item->isSeparator() || !idOf.count(item)) continue;
      items.ids.push_back(idOf[item]);
      items.texts.push_back(item->text().toStdString());
    }
    menuGroups_.push_back(std::move(items));
  }
  menuGroups_.insert(menuGroups_.begin(), std::move(titles));
  for (size_t g = 0; g < menuGroups_.size(); ++g)
    for (int id : menuGroups_[g].ids) groupOf_[id] = g;
  for (const MenuGroup& group : menuGroups_) ShowMenuTexts(group);
}

void QtPlatform::ShowMenuTexts(const MenuGroup& group) {
  // Within one menu no two items share a keyboard letter: the later of two takes a free one of its own text.
  const std::vector<std::string> shown = UniqueMnemonics(group.texts);
  for (size_t k = 0; k < group.ids.size(); ++k)
    if (QAction* action = MenuAction(group.ids[k])) action->setText(QString::fromStdString(shown[k]));
}

QAction* QtPlatform::MenuAction(int id) const {
  auto it = menuItems_.find(id);
  return it == menuItems_.end() ? nullptr : it->second;
}

void QtPlatform::EnableMenuItem(int id, bool enabled) {
  QAction* action = MenuAction(id);
  if (action == nullptr) return;
  if (menuHeld_) {
    heldItems_[id].enabled = enabled;
    return;
  }
  action->setEnabled(enabled);
}

void QtPlatform::HoldMenuChanges(bool hold) {
  menuHeld_ = hold;
  if (hold) return;
  std::map<int, HeldItem> held;
  held.swap(heldItems_);
  for (const auto& [id, item] : held) {
    if (item.modified) ModifyMenu(id, item.text, item.checked);
    EnableMenuItem(id, item.enabled);
  }
}

bool QtPlatform::MenuItemEnabled(int id) const {
  if (auto it = heldItems_.find(id); it != heldItems_.end()) return it->second.enabled;
  const QAction* action = MenuAction(id);
  return action != nullptr && action->isEnabled();
}

void QtPlatform::ModifyMenu(int id, const std::string& text, bool checked) {
  QAction* action = MenuAction(id);
  if (action == nullptr) return;
  if (menuHeld_) {
    HeldItem& item = heldItems_[id];
    item = HeldItem{true, text, checked, true};
    return;
  }
  // The item becomes a plain enabled string item, with a check mark when asked.
  auto it = groupOf_.find(id);
  bool sameText = it == groupOf_.end() && action->text().toStdString() == text;  // a group shows its own letters
  if (it != groupOf_.end()) {
    const MenuGroup& group = menuGroups_[it->second];
    for (size_t k = 0; k < group.ids.size(); ++k)
      if (group.ids[k] == id) sameText = group.texts[k] == text;
  }
  if (sameText && action->isEnabled() && action->isCheckable() == checked && action->isChecked() == checked)
    return;  // as it stands (a roll sets many items again as they were)
  action->setText(QString::fromStdString(text));
  if (it != groupOf_.end()) {
    MenuGroup& group = menuGroups_[it->second];
    for (size_t k = 0; k < group.ids.size(); ++k)
      if (group.ids[k] == id) group.texts[k] = text;
    ShowMenuTexts(group);
  }
  action->setEnabled(true);
  action->setCheckable(checked);
  action->setChecked(checked);
}

void QtPlatform::SetMenuSwitch(int id) {
  MarkMenuSwitch(MenuAction(id));
}

void QtPlatform::SetMenuShortcuts(int id, const std::string& keys) {
  QAction* action = MenuAction(id);
  if (action == nullptr) return;
  QList<QKeySequence> sequences;
  for (const QString& key : QString::fromStdString(keys).split(QLatin1Char('|'), Qt::SkipEmptyParts))
    sequences.push_back(QKeySequence::fromString(key, QKeySequence::PortableText));
  // Only while the table's window is the active one: never while a dialog or message box is up.
  action->setShortcutContext(Qt::WindowShortcut);
  action->setShortcuts(sequences);
}

// ---- the table played from the keyboard ------------------------------------------------------

void QtPlatform::SetTableKeyboard(TableKeyboard keyboard) {
  keyboard_ = std::move(keyboard);
  SetTableFocus(0);
}

void QtPlatform::SetTableFocus(int place) {
  if (place < 0 || place >= int(keyboard_.marks.size())) return;
  tableFocus_ = place;
  table_->SetFocusMark(focusMarkShown_ ? keyboard_.marks[size_t(place)] : QRect(), WidgetScale());
}

void QtPlatform::ShowFocusMark(bool shown) {
  if (focusMarkShown_ == shown) return;
  focusMarkShown_ = shown;
  SetTableFocus(tableFocus_);
}

void QtPlatform::ClickTableAt(QPoint tablePoint) {
  const QPointF global = TableToGlobal(QPointF(tablePoint) + QPointF(0.5, 0.5));
  EventRecord record;
  record.eventKind = EventMouse;
  record.eventWindow = 1;
  record.eventButtons = ButtonLeft;
  if (!Queue(record)) return;
  mouseRecordPointers_.push_back({global, true});
  record.eventButtons = 0;
  if (Queue(record)) mouseRecordPointers_.push_back({global, true});
}

QRect QtPlatform::TableFocusMark() const {
  return keyboard_.marks.empty() ? QRect() : keyboard_.marks[size_t(tableFocus_)];
}

QPoint QtPlatform::TableFocusPoint() const {
  return keyboard_.clicks.empty() ? QPoint(-1, -1) : keyboard_.clicks[size_t(tableFocus_)];
}

bool QtPlatform::TableTakesKey(int key, Qt::KeyboardModifiers modifiers) const {
  if (keyboard_.marks.empty() || (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) return false;
  return (keyboard_.move && keyboard_.move(tableFocus_, key) >= 0) || key == Qt::Key_Return || key == Qt::Key_Enter ||
         keyboard_.keyClicks.count(key) > 0 || keyboard_.keyAsks.count(key) > 0;
}

bool QtPlatform::FilterTableKey(QKeyEvent* key) {
  if (!TableTakesKey(key->key(), key->modifiers())) return false;  // Space and the rest: the menus' shortcuts
  const int place = keyboard_.move ? keyboard_.move(tableFocus_, key->key()) : -1;
  if (place >= 0) {
    focusMarkShown_ = true;
    SetTableFocus(place);
  } else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    // A click at the place's point, with whatever is in the rack: a bet, or a take-back when it is empty.
    if (!key->isAutoRepeat()) ClickTableAt(keyboard_.clicks[size_t(tableFocus_)]);
    ShowFocusMark(true);
  } else if (auto it = keyboard_.keyClicks.find(key->key()); it != keyboard_.keyClicks.end()) {
    if (!key->isAutoRepeat()) ClickTableAt(it->second);
  } else if (auto ask = keyboard_.keyAsks.find(key->key()); ask != keyboard_.keyAsks.end()) {
    if (!key->isAutoRepeat()) ask->second();
    return true;
  }
  if (tableFocusMoved) tableFocusMoved();
  return true;
}

// ---- the table's scale ------------------------------------------------------------------------

double QtPlatform::WidgetScale() const {
  const double ratio = table_->devicePixelRatioF();
  return zoom_ / 100.0 / (ratio > 0 ? ratio : 1.0);
}

QPoint QtPlatform::TableToWidget(QPointF tablePoint) const {
  const QPointF p = tablePoint * WidgetScale();
  return QPoint(int(std::floor(p.x() + 1e-9)), int(std::floor(p.y() + 1e-9)));
}

QRect QtPlatform::TableToWidget(const QRect& tableRect) const {
  const double s = WidgetScale();
  const QPoint topLeft(int(std::floor(tableRect.left() * s)), int(std::floor(tableRect.top() * s)));
  const QPoint end(int(std::ceil((tableRect.right() + 1) * s)), int(std::ceil((tableRect.bottom() + 1) * s)));
  return QRect(topLeft, end - QPoint(1, 1));
}

QPoint QtPlatform::WidgetToTable(QPointF widgetPoint) const {
  const double s = WidgetScale();
  return QPoint(int(std::floor(widgetPoint.x() / s)), int(std::floor(widgetPoint.y() / s)));
}

QPoint QtPlatform::TableToGlobal(QPointF tablePoint) const {
  return table_->mapToGlobal(TableToWidget(tablePoint));
}

QRect QtPlatform::TableToGlobal(const QRect& tableRect) const {
  const QRect local = TableToWidget(tableRect);
  return QRect(table_->mapToGlobal(local.topLeft()), local.size());
}

void QtPlatform::SetZoom(int percent) {
  if (std::find(std::begin(kZooms), std::end(kZooms), percent) == std::end(kZooms)) return;
  zoom_ = percent;
  const double z = percent / 100.0;
  backing_ = NewPixelImage(int(std::floor(TableWidth * z + 1e-9)), int(std::floor(TableHeight * z + 1e-9)));
  backing_.fill(Qt::black);
  putWhole_.clear();
  pictureDifferences_.clear();
  for (auto& [handle, name] : pictureNames_) {
    const QImage image = LoadScaled(name);
    if (!image.isNull()) pictures_[handle] = ToPixelImage(image);
  }
  scaledTextFont_ = textFont_;
  scaledTextFont_.setPixelSize(int(std::lround(textFont_.pixelSize() * z)));
  table_->SetScale(WidgetScale());
  table_->update();
}
