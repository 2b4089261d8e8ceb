// The Qt platform's numbered dialogs, their controls, and the message box.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpacerItem>
#include <QSpinBox>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/common/placement.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_widgets.h"
#include "platform/qt/x11_window_manager.h"

namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

// The old window system counted the caption in a dialog's height; this much of it is caption.
constexpr int OldCaptionHeight = 20;

// A dialog laid out by coordinates, made readable for a screen reader as it is drawn: the buttons inside a
// group box's frame become its children (so the box labels them), a label to the left of (or above) an
// edit field is bound to it, a button is named by its text without the padding spaces, and Tab walks the
// controls row by row, left to right. Nothing moves on the screen.
void MakeReadable(QWidget* window, const std::map<int, QWidget*>& controls) {
  std::vector<QGroupBox*> boxes;
  for (const auto& [id, control] : controls)
    if (auto* box = qobject_cast<QGroupBox*>(control)) boxes.push_back(box);
  for (const auto& [id, control] : controls) {
    if (qobject_cast<QAbstractButton*>(control) == nullptr || control->parentWidget() != window) continue;
    for (QGroupBox* box : boxes)
      if (box->geometry().contains(control->geometry())) {
        const QPoint at = control->pos() - box->pos();
        control->setParent(box);
        control->move(at);
        control->show();
        break;
      }
  }
  const auto place = [window](const QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
  for (const auto& [id, control] : controls) {
    if (qobject_cast<QLineEdit*>(control) == nullptr) continue;
    const QRect field = place(control);
    QLabel* best = nullptr;
    int distance = 0;
    for (const auto& [number, other] : controls) {
      auto* label = qobject_cast<QLabel*>(other);
      if (label == nullptr || label->buddy() != nullptr || label->text().trimmed().isEmpty()) continue;
      const QRect r = place(label);
      const bool left = r.right() < field.left() && r.top() <= field.bottom() && r.bottom() >= field.top();
      const bool above = r.bottom() < field.top() && r.left() <= field.right() && r.right() >= field.left();
      const int d = left ? field.left() - r.right() : above ? field.top() - r.bottom() : -1;
      if (d >= 0 && (best == nullptr || d < distance)) {
        best = label;
        distance = d;
      }
    }
    if (best != nullptr) best->setBuddy(control);
  }
  std::vector<QWidget*> stops;
  for (const auto& [id, control] : controls) {
    if (auto* button = qobject_cast<QPushButton*>(control);
        button != nullptr && button->text().trimmed() != button->text())
      button->setAccessibleName(button->text().trimmed());
    if (control->focusPolicy() != Qt::NoFocus) stops.push_back(control);  // a radio group's unchecked ones too
  }
  // Rows: a control whose top stands above the middle of the row's first one is in that row.
  std::stable_sort(stops.begin(), stops.end(),
                   [&place](QWidget* a, QWidget* b) { return place(a).center().y() < place(b).center().y(); });
  for (size_t row = 0; row < stops.size();) {
    size_t end = row + 1;
    while (end < stops.size() && place(stops[end]).top() <= place(stops[row]).center().y()) ++end;
    std::stable_sort(stops.begin() + long(row), stops.begin() + long(end),
                     [&place](QWidget* a, QWidget* b) { return place(a).left() < place(b).left(); });
    row = end;
  }
  for (size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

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
  // A dialog's caption with no close box and no minimise or maximise button either, which tells the
  // window manager it cannot be closed or minimised; shown without exec(), the game runs its own loop.
  d->window = new QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  d->window->setWindowTitle(FromUtf8(title));
  d->window->setWindowModality(Qt::ApplicationModal);
  d->window->setAttribute(Qt::WA_QuitOnClose, false);
  // The game gives the outer size of the old window system, caption included: the client area is
  // width x (height - 20), so every control keeps its place and the room below it.
  // At a zoom other than the screen's own scale the dialog, its controls and its font are in proportion
  // to the table.
  const double s = WidgetScale();
  d->scale = s;
  if (s != 1.0) {
    QFont font = GameFont();
    font.setPixelSize(int(std::lround(font.pixelSize() * s)));
    d->window->setFont(font);
  }
  d->clientWidth = std::max(1, int(std::lround(width * s)));
  d->clientHeight = std::max(1, int(std::lround((height - OldCaptionHeight) * s)));
  d->window->setFixedSize(d->clientWidth, d->clientHeight);
  // (x, y) is relative to the main window frame's top-left corner, the old screen origin.
  d->origin = QPoint(int(std::lround(x * s)), int(std::lround(y * s)));
  d->title = title;
  StandOverTable(d->window, d->origin);
  dialogs_[size_t(dialog)] = std::move(d);
  std::erase(dialogOrder_, dialog);
  dialogOrder_.push_back(dialog);
}

void QtPlatform::QueueControlEvent(int dialog, int id) {
  EventRecord record;
  record.eventKind = EventControl;
  record.eventItem = id;
  record.eventControl = id;
  record.eventDialog = dialog;
  record.eventWindow = dialog;
  Queue(record);
}

void QtPlatform::AddControl(int dialog, int id, ControlKind kind, const std::string& text, int x, int y, int width,
                            int height) {
  Dialog* d = FindDialog(dialog);
  if (d == nullptr) return;
  if (d->scale != 1.0) {
    const double s = d->scale;
    x = int(std::lround(x * s)), y = int(std::lround(y * s));
    width = int(std::lround(width * s)), height = int(std::lround(height * s));
  }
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
    case ControlEdit: {
      // Wide enough for ten digits; the dialog grows with it, so the room to its right stays.
      auto* edit = new QLineEdit(FromUtf8(text), parent);
      // Each change of its text is a control event of its own: the game's loop sees what is typed.
      QObject::connect(edit, &QLineEdit::textChanged, this, [this, dialog, id] { QueueControlEvent(dialog, id); });
      const int tenDigits = edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12;
      if (tenDigits > size.width()) {
        d->grownBy = std::max(d->grownBy, tenDigits - size.width());
        size.setWidth(tenDigits);
      }
      control = edit;
      break;
    }
    case ControlPushButton:
    case ControlDefaultPushButton: {
      auto* button = new FocusMarkButton(FromUtf8(text), parent);
      button->setAutoDefault(false);
      if (kind == ControlDefaultPushButton) {
        d->defaultButtons.push_back(button);
        button->setDefault(d->defaultButtons.size() == 1);  // drawn as the default
      }
      QObject::connect(button, &QPushButton::clicked, this, [this, dialog, id] { QueueControlEvent(dialog, id); });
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
    case ControlCheckBox: {
      auto* box = new QCheckBox(FromUtf8(text), parent);
      // A change of its mark is a control event, as an edit field's change of text is.
      QObject::connect(box, &QCheckBox::toggled, this, [this, dialog, id] { QueueControlEvent(dialog, id); });
      control = box;
      break;
    }
    case ControlPercent: {
      // Named by its text (a screen reader says "Volume"); the arrow keys step it, and each change is a
      // control event, as an edit field's is.
      auto* spin = new QSpinBox(parent);
      spin->setRange(0, 100);
      spin->setSuffix(QStringLiteral(" %"));
      spin->setAccessibleName(FromUtf8(text));
      spin->setToolTip(FromUtf8(text));
      QObject::connect(spin, &QSpinBox::valueChanged, this, [this, dialog, id] { QueueControlEvent(dialog, id); });
      control = spin;
      break;
    }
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

int QtPlatform::TitleWidth(const QString& title) {
  // A bold caption font a little larger than the game's, the window's icon and one caption button
  // (each about a caption high), and the frame's padding.
  QFont caption = GameFont();
  caption.setBold(true);
  caption.setPixelSize(13);
  constexpr int kIconAndButton = 2 * 24;
  constexpr int kPadding = 24;
  return QFontMetrics(caption).horizontalAdvance(title) + kIconAndButton + kPadding;
}

void QtPlatform::FitDialog(Dialog& d) {
  // An edit field grown for its digits widens the dialog by as much; its controls stay where they are.
  int width = d.clientWidth + d.grownBy;
  // A title that the caption could not show whole widens it further, and everything in it moves right
  // by half the difference, so that what was centred stays centred.
  const int forTitle = TitleWidth(FromUtf8(d.title));
  const int shift = forTitle > width ? (forTitle - width) / 2 : 0;
  width = std::max(width, forTitle);
  if (width == d.clientWidth) return;
  if (shift > 0)
    for (auto& [id, control] : d.controls) control->move(control->pos() + QPoint(shift, 0));
  // It widens about its middle: its centre stays where the game put it.
  d.origin.rx() -= (width - d.clientWidth) / 2;
  d.clientWidth = width;
  d.window->setFixedSize(d.clientWidth, d.clientHeight);
  StandOverTable(d.window, d.origin);
}

void QtPlatform::ShowDialog(int dialog) {
  Dialog* d = FindDialog(dialog);
  if (d == nullptr) return;
  FitDialog(*d);
  MakeReadable(d->window, d->controls);
  // The keyboard starts on the checked button of a radio group that would otherwise get the focus
  // unchecked, so that the arrow keys move the choice and not only the focus; its focus mark shows.
  if (!d->focusGiven) {
    for (const auto& [id, control] : d->controls) {
      if (!(control->focusPolicy() & Qt::TabFocus)) continue;
      auto* radio = qobject_cast<QRadioButton*>(control);
      if (radio != nullptr && radio->group() != nullptr && radio->group()->checkedButton() != nullptr)
        radio->group()->checkedButton()->setFocus(Qt::TabFocusReason);
      break;
    }
  }
  // Transient for the main window: the window manager keeps it above the table and lists it nowhere
  // on its own.
  d->window->winId();
  if (QWindow* main = mainWindow_->windowHandle()) d->window->windowHandle()->setTransientParent(main);
  x11::MarkUnminimisable(d->window);
  d->window->show();
  d->window->raise();
  d->window->activateWindow();
  d->window->setAttribute(Qt::WA_KeyboardFocusChange);  // the focus mark shows from the start
}

void QtPlatform::GiveCloseBox(int dialog) {
  // Still no minimise or maximise button; the close request itself is caught by the event filter.
  if (Dialog* d = FindDialog(dialog)) d->window->setWindowFlag(Qt::WindowCloseButtonHint, true);
}

QWidget* QtPlatform::TopDialog() const {
  for (auto it = dialogOrder_.rbegin(); it != dialogOrder_.rend(); ++it) {
    const Dialog* d = FindDialog(*it);
    if (d != nullptr && d->window->isVisible()) return d->window;
  }
  return nullptr;
}

void QtPlatform::BringBackDialog() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr) modal = TopDialog();
  if (modal == nullptr || modal == mainWindow_) return;
  if (modal->isMinimized()) modal->showNormal();
  if (!modal->isVisible()) modal->show();
  modal->raise();
  modal->activateWindow();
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
  std::erase(dialogOrder_, dialog);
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

void QtPlatform::ShowDefaultButton(QWidget* focus) {
  const int dialog = DialogOf(focus);
  Dialog* d = FindDialog(dialog);
  if (d == nullptr || d->defaultButtons.empty()) return;
  auto* chosen = qobject_cast<QPushButton*>(focus);
  if (std::find(d->defaultButtons.begin(), d->defaultButtons.end(), chosen) == d->defaultButtons.end())
    chosen = d->defaultButtons.front();
  for (QPushButton* button : d->defaultButtons) button->setDefault(button == chosen);
}

void QtPlatform::FocusControl(int dialog, int id) {
  if (QWidget* control = FindControl(dialog, id)) {
    control->setFocus(Qt::OtherFocusReason);
    FindDialog(dialog)->focusGiven = true;
  }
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
  // A radio button checked while the keyboard rests on another of its group, which the game did not
  // choose: the keyboard moves to the checked one (the marks are often set once the dialog is up).
  Dialog* d = FindDialog(dialog);
  if (checked && group != nullptr && d != nullptr && !d->focusGiven && qobject_cast<QRadioButton*>(button) != nullptr) {
    QWidget* resting = d->window->focusWidget();
    if (resting == nullptr) {  // not active yet: it will go to the first tab stop
      for (const auto& [number, control] : d->controls) {
        if (!(control->focusPolicy() & Qt::TabFocus)) continue;
        resting = control;
        break;
      }
    }
    auto* focus = qobject_cast<QAbstractButton*>(resting);
    if (focus != nullptr && focus != button && focus->group() == group) button->setFocus(Qt::TabFocusReason);
  }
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
  } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
    text = QString::number(spin->value());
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
  } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
    spin->setValue(value.toInt());
  }
}

void QtPlatform::EnableControl(int dialog, int id, bool enabled) {
  if (QWidget* control = FindControl(dialog, id)) control->setEnabled(enabled);
}

void QtPlatform::SelectControlText(int dialog, int id) {
  if (auto* edit = qobject_cast<QLineEdit*>(FindControl(dialog, id))) edit->selectAll();
}

// ---- message box ------------------------------------------------------------------------

int QtPlatform::Alert(AlertIcon icon, const std::string& text, int defaultButton, const std::string& labels,
                      const std::string& caption) {
  // Everything the player did before the box came up is dropped, unseen by the handlers.
  ProcessPending();
  queue_.clear();
  mouseRecordPointers_.clear();
  Waiting wait(*this);

  // Centred on the table, and over it while it moves; with no table, centred on the screen.
  CentredMessageBox box([this](QWidget* self) {
    if (!mainWindow_->isVisible()) {
      if (QScreen* screen = QGuiApplication::primaryScreen())
        self->move(screen->availableGeometry().center() - QPoint(self->width() / 2, self->height() / 2));
      return;
    }
    QPoint offset;
    const QRect table = mainWindow_->frameGeometry();
    CentreOnTable(PlaceRect{table.x(), table.y(), table.width(), table.height()}, self->width(), self->height(),
                  offset.rx(), offset.ry());
    StandOverTable(self, offset);
  });
  box.setWindowModality(Qt::ApplicationModal);
  box.setProperty(kAlertBoxProperty, true);
  if (const double s = WidgetScale(); s != 1.0) {  // in proportion to the table, as the dialogs are
    QFont font = GameFont();
    font.setPixelSize(int(std::lround(font.pixelSize() * s)));
    box.setFont(font);
  }
  box.setWindowTitle(FromUtf8(caption));
  box.setTextFormat(Qt::PlainText);
  box.setText(FromUtf8(text).replace(QLatin1Char('|'), QLatin1Char('\n')));
  box.setAccessibleDescription(box.text());  // told with the box as it comes up, not only as a label in it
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
  if (defaultButton >= 1 && defaultButton <= int(buttons.size())) {
    box.setDefaultButton(buttons[size_t(defaultButton - 1)]);
    // The caption's close button (and Escape) press the default button.
    box.setEscapeButton(buttons[size_t(defaultButton - 1)]);
  } else if (!buttons.empty()) {
    box.setEscapeButton(buttons.front());
  }
  // A close box and no minimise or maximise button.
  box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // Wide enough for the window manager to show its caption whole.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(TitleWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  // Its window made at the box's own size: made at the default size, the first move would carry that
  // size to the X server and back, and the box would be laid out at it for a moment after it shows.
  box.adjustSize();
  // Transient for the main window, like every dialog of the game.
  box.winId();
  if (QWindow* main = mainWindow_->windowHandle(); main != nullptr && mainWindow_->isVisible())
    box.windowHandle()->setTransientParent(main);
  x11::MarkUnminimisable(&box);
  box.exec();
  ActivateTopWindow();
  for (size_t i = 0; i < buttons.size(); ++i)
    if (box.clickedButton() == buttons[i]) return int(i) + 1;
  return defaultButton >= 1 && defaultButton <= int(buttons.size()) ? defaultButton : 1;
}
