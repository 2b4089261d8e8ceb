// The Qt platform's numbered dialogs, their controls, and the message box.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_widgets.h"

namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

// The old window system counted the caption in a dialog's height; this much of it is caption.
constexpr int OldCaptionHeight = 20;

}  // namespace

QtPlatform::Dialog* QtPlatform::FindDialog(int dialog) const {
  if (dialog < 0 || dialog >= int(dialogs_.size())) return nullptr;
  return dialogs_[size_t(dialog)].get();
}

QWidget* QtPlatform::FindControl(int dialog, int id) const {
  const Dialog* d = FindDialog(dialog);
  if (d == nullptr) return nullptr;
  auto it = d->controls.find(id);
  return it == d->controls.end() ? nullptr : it->second;
}

QWidget* QtPlatform::DialogWindow(int dialog) const {
  const Dialog* d = FindDialog(dialog);
  return d == nullptr ? nullptr : d->window;
}

QWidget* QtPlatform::Control(int dialog, int id) const {
  return FindControl(dialog, id);
}

void QtPlatform::OpenDialog(int dialog, int x, int y, int width, int height, const std::string& title) {
  if (dialog < 0 || dialog >= int(dialogs_.size())) return;
  CloseDialog(dialog);
  // From now until the dialog closes the main window takes no input: what is queued for it is dropped.
  DropMainWindowInput();
  auto d = std::make_unique<Dialog>();
  // A plain top-level widget, not a QDialog: Enter must not click a default button by itself.
  // A caption without a close box; shown without exec(), the game runs its own loop.
  d->window = new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  d->window->setWindowTitle(FromUtf8(title));
  d->window->setWindowModality(Qt::ApplicationModal);
  d->window->setAttribute(Qt::WA_QuitOnClose, false);
  // The game gives the outer size of the old window system, caption included: the client area is
  // width x (height - 20), so every control keeps its place and the room below it.
  d->clientWidth = std::max(1, width);
  d->clientHeight = std::max(1, height - OldCaptionHeight);
  d->window->setFixedSize(d->clientWidth, d->clientHeight);
  // (x, y) is relative to the main window frame's top-left corner, the old screen origin.
  d->window->move(mainWindow_->pos() + QPoint(x, y));
  dialogs_[size_t(dialog)] = std::move(d);
}

void QtPlatform::AddControl(int dialog, int id, ControlKind kind, const std::string& text, int x, int y, int width,
                            int height) {
  Dialog* d = FindDialog(dialog);
  if (d == nullptr) return;
  QWidget* parent = d->window;
  QWidget* control = nullptr;
  QSize size(std::max(0, width), std::max(0, height));
  switch (kind) {
    case ControlStatic:
    case ControlStaticCentred: {
      // One line, no wrapping: what does not fit is clipped.
      auto* label = new QLabel(FromUtf8(text), parent);
      label->setTextFormat(Qt::PlainText);
      label->setWordWrap(false);
      label->setAlignment((kind == ControlStatic ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop);
      control = label;
      break;
    }
    case ControlPictureArea: {
      // Drawing on it is clipped by the dialog's client area, not by the control's nominal size
      // (the results chart reaches below it), so its surface reaches the client area's far edges.
      size = size.expandedTo(QSize(d->clientWidth - x, d->clientHeight - y));
      auto* area = new PictureArea(size, parent->palette().color(QPalette::Window), parent);
      area->lower();  // behind the other controls
      control = area;
      break;
    }
    case ControlEdit:
      control = new QLineEdit(FromUtf8(text), parent);
      break;
    case ControlPushButton:
    case ControlDefaultPushButton: {
      auto* button = new QPushButton(FromUtf8(text), parent);
      button->setAutoDefault(false);
      button->setDefault(kind == ControlDefaultPushButton);  // drawn as the default
      QObject::connect(button, &QPushButton::clicked, this, [this, dialog, id] {
        EventRecord record;
        record.eventKind = EventControl;
        record.eventItem = id;
        record.eventControl = id;
        record.eventDialog = dialog;
        record.eventWindow = dialog;
        Queue(record);
      });
      control = button;
      break;
    }
    case ControlRadioGroupStart:
    case ControlRadioButton: {
      auto* radio = new QRadioButton(FromUtf8(text), parent);
      if (kind == ControlRadioGroupStart || d->radioGroup == nullptr) {
        d->radioGroup = new QButtonGroup(parent);
        d->radioGroup->setExclusive(true);
      }
      d->radioGroup->addButton(radio, id);
      control = radio;
      break;
    }
    case ControlCheckBox:
      control = new QCheckBox(FromUtf8(text), parent);
      break;
    case ControlGroupBox: {
      auto* box = new QGroupBox(FromUtf8(text), parent);
      box->setFocusPolicy(Qt::NoFocus);
      box->lower();  // a plain frame behind the controls it surrounds
      control = box;
      break;
    }
  }
  if (control == nullptr) return;
  control->move(x, y);
  if (kind != ControlPictureArea) control->setFixedSize(size);
  control->show();
  auto old = d->controls.find(id);
  if (old != d->controls.end()) delete old->second;
  d->controls[id] = control;
}

void QtPlatform::ShowDialog(int dialog) {
  Dialog* d = FindDialog(dialog);
  if (d == nullptr) return;
  // Transient for the main window: the window manager keeps it above the table.
  d->window->winId();
  if (QWindow* main = mainWindow_->windowHandle()) d->window->windowHandle()->setTransientParent(main);
  d->window->show();
  d->window->raise();
  d->window->activateWindow();
}

void QtPlatform::CloseDialog(int dialog) {
  if (FindDialog(dialog) == nullptr) return;
  // Records of a dialog that no longer exists mean nothing.
  std::erase_if(queue_, [dialog](const EventRecord& r) {
    return (r.eventKind == EventControl || r.eventKind == EventMenu) && r.eventDialog == dialog &&
           r.eventWindow == dialog;
  });
  if (targetDialog_ == dialog) DrawOnMainWindow();
  // Deleted at once: deleteLater() would wait for an exec() that never runs.
  const bool wasActive = dialogs_[size_t(dialog)]->window->isActiveWindow();
  delete dialogs_[size_t(dialog)]->window;
  dialogs_[size_t(dialog)].reset();
  // Nobody hands the keyboard focus back by itself (without a window manager nobody at all), and
  // the right button rolls only while the table has it.
  if (wasActive) ActivateTopWindow();
}

void QtPlatform::ActivateTopWindow() {
  for (const auto& d : dialogs_) {
    if (d && d->window->isVisible()) {
      d->window->activateWindow();
      return;
    }
  }
  if (mainWindow_->isVisible()) mainWindow_->activateWindow();
}

void QtPlatform::FocusControl(int dialog, int id) {
  if (QWidget* control = FindControl(dialog, id)) control->setFocus(Qt::OtherFocusReason);
}

int QtPlatform::FocusedControl(int dialog) {
  const Dialog* d = FindDialog(dialog);
  if (d == nullptr) return 0;
  ProcessPending();  // a click that gave a button the focus may still be on its way
  const QWidget* focus = d->window->focusWidget();
  for (const auto& [id, control] : d->controls)
    if (control == focus) return id;
  return 0;
}

void QtPlatform::SetCheck(int dialog, int id, bool checked) {
  auto* button = qobject_cast<QAbstractButton*>(FindControl(dialog, id));
  if (button == nullptr || !button->isCheckable()) return;
  QButtonGroup* group = button->group();
  if (!checked && group != nullptr && group->exclusive()) {
    // An exclusive group refuses to clear its checked button; the game may clear it.
    group->setExclusive(false);
    button->setChecked(false);
    group->setExclusive(true);
    return;
  }
  button->setChecked(checked);
}

bool QtPlatform::IsChecked(int dialog, int id) {
  auto* button = qobject_cast<QAbstractButton*>(FindControl(dialog, id));
  return button != nullptr && button->isChecked();
}

std::string QtPlatform::ControlText(int dialog, int id) {
  QWidget* control = FindControl(dialog, id);
  QString text;
  if (auto* label = qobject_cast<QLabel*>(control)) {
    text = label->text();
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    text = edit->text();
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    text = button->text();
  } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
    text = box->title();
  }
  return text.toStdString();
}

void QtPlatform::SetControlText(int dialog, int id, const std::string& text) {
  QWidget* control = FindControl(dialog, id);
  const QString value = FromUtf8(text);
  if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(value);
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(value);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(value);
  } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
    box->setTitle(value);
  }
}

// ---- message box ------------------------------------------------------------------------

int QtPlatform::Alert(AlertIcon icon, const std::string& text, int defaultButton, const std::string& labels,
                      const std::string& caption) {
  // Everything the player did before the box came up is dropped, unseen by the handlers.
  ProcessPending();
  queue_.clear();
  mouseRecordPointers_.clear();
  Waiting wait(*this);

  QPoint centre;
  if (mainWindow_->isVisible()) {
    centre = mainWindow_->frameGeometry().center();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    centre = screen->availableGeometry().center();
  }
  CentredMessageBox box(centre);
  box.setWindowModality(Qt::ApplicationModal);
  box.setWindowTitle(FromUtf8(caption));
  box.setTextFormat(Qt::PlainText);
  box.setText(FromUtf8(text).replace(QLatin1Char('|'), QLatin1Char('\n')));
  switch (icon) {
    case AlertExclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case AlertQuestion:
      box.setIcon(QMessageBox::Question);
      break;
    case AlertStop:
      box.setIcon(QMessageBox::Critical);
      break;
    case AlertInformation:
      box.setIcon(QMessageBox::Information);
      break;
    case AlertProgramIcon:
      if (!QApplication::windowIcon().isNull())
        box.setIconPixmap(QApplication::windowIcon().pixmap(32, 32));
      else
        box.setIcon(QMessageBox::Information);
      break;
  }
  QStringList names = FromUtf8(labels).split(QLatin1Char('|'));
  if (names.size() > 8) names.resize(8);
  std::vector<QPushButton*> buttons;
  for (const QString& name : names) {
    // The action role keeps the buttons in the given order under every platform's button layout.
    buttons.push_back(box.addButton(name, QMessageBox::ActionRole));
  }
  if (defaultButton >= 1 && defaultButton <= int(buttons.size()))
    box.setDefaultButton(buttons[size_t(defaultButton - 1)]);
  box.exec();
  ActivateTopWindow();
  for (size_t i = 0; i < buttons.size(); ++i)
    if (box.clickedButton() == buttons[i]) return int(i) + 1;
  return defaultButton >= 1 && defaultButton <= int(buttons.size()) ? defaultButton : 1;
}
