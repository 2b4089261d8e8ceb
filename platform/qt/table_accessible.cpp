// The accessible table: one interface per item under the table widget's own, their texts and actions, and the events of
// their changes.
#include "platform/qt/table_accessible.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

#include "platform/qt/notification_accessible.h"
#include "platform/qt/qt_platform.h"

namespace {

TableAccessibility* installed = nullptr;  // the one the factory answers for

// One item of the table: what the source last said of it, and its action clicking the table.
class TableItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TableItemAccessible(TableAccessibility& access, int index) : access_(access), index_(index) {}

  bool isValid() const override { return installed == &access_ && index_ < int(access_.Items().size()); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return access_.Platform().Table()->window()->windowHandle(); }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(access_.Platform().Table());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    const TableItem& item = Item();
    switch (t) {
      case QAccessible::Name:
        return item.name;
      case QAccessible::Value:
        return item.value;
      case QAccessible::Description:
        return item.describe ? item.describe() : QString();
      default:
        return QString();
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    return access_.Platform().TableToGlobal(Item().rect);  // where the picture shows it, at any zoom
  }
  QAccessible::Role role() const override {
    switch (Item().kind) {
      case TableItemKind::Area:
        return QAccessible::Cell;
      case TableItemKind::Button:
        return QAccessible::Button;
      default:
        return QAccessible::StaticText;
    }
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    const TableItem& item = Item();
    s.disabled = !item.enabled;
    s.focusable = item.place >= 0;
    s.focused = access_.FocusedItem() == index_;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override {
    const TableItem& item = Item();
    return item.action.isEmpty() ? QStringList() : QStringList{item.action};
  }
  QString localizedActionDescription(const QString& name) const override {
    return name == QStringLiteral("Bet") ? QStringLiteral("A click here with the amount in hand") : name;
  }
  void doAction(const QString& name) override {
    const TableItem& item = Item();
    if (name != item.action || item.click.x() < 0) return;
    if (item.place >= 0) access_.Platform().SetTableFocus(item.place);
    access_.Platform().ClickTableAt(item.click);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  const TableItem& Item() const {
    static const TableItem none;
    return index_ < int(access_.Items().size()) ? access_.Items()[size_t(index_)] : none;
  }
  TableAccessibility& access_;
  int index_;
};

// The line the table speaks: a notification under the table, which screen readers speak when it shows.
class TableNotification : public NotificationAccessible {
 public:
  explicit TableNotification(TableAccessibility& access) : access_(access) {}
  bool isValid() const override { return installed == &access_; }
  QWindow* window() const override { return access_.Platform().Table()->window()->windowHandle(); }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(access_.Platform().Table());
  }
  QRect rect() const override {
    const QWidget* table = access_.Platform().Table();
    return QRect(table->mapToGlobal(QPoint(40, 458)), QSize(560, 14));  // on the line under the status line
  }

 private:
  TableAccessibility& access_;
};

}  // namespace

// The table widget itself: a pane whose children are the items.
class TableAccessibleWidget : public QAccessibleWidget {
 public:
  TableAccessibleWidget(QWidget* table, TableAccessibility& access)
      : QAccessibleWidget(table, QAccessible::Pane, QStringLiteral("Craps table")), access_(access) {}
  int childCount() const override { return Live() ? int(access_.ids_.size()) : 0; }
  QAccessibleInterface* child(int index) const override {
    if (!Live() || index < 0 || index >= int(access_.ids_.size())) return nullptr;
    return QAccessible::accessibleInterface(access_.ids_[size_t(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!Live()) return -1;
    for (size_t i = 0; i < access_.ids_.size(); ++i)
      if (QAccessible::accessibleInterface(access_.ids_[i]) == child) return int(i);
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    const int focused = Live() ? access_.FocusedItem() : -1;
    return focused >= 0 ? child(focused) : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = childCount() - 1; i >= 0; --i)
      if (QAccessibleInterface* c = child(i); c != nullptr && c->rect().contains(x, y)) return c;
    return nullptr;
  }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? QStringLiteral("Craps table") : QAccessibleWidget::text(t);
  }
  // Busy while the game does not wait for the player: a roll, a dialog, a message.
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.busy = !access_.Platform().AwaitsInput();
    return s;
  }

 private:
  bool Live() const { return installed == &access_; }
  TableAccessibility& access_;
};

namespace {

// A numbered dialog of the game (a plain widget with the dialog window flag) as a dialog: its title as
// its name, its text and choices as the description a screen reader reads as it opens.
class GameDialogAccessible : public QAccessibleWidget {
 public:
  explicit GameDialogAccessible(QWidget* dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return widget()->windowTitle();
    if (t == QAccessible::Description) return TableAccessibility::DialogWords(widget(), false);
    return QAccessibleWidget::text(t);
  }
};

bool IsNumberedDialog(const QObject* object) {
  if (object == nullptr || !object->isWidgetType() || object->metaObject() != &QWidget::staticMetaObject) return false;
  const auto* widget = static_cast<const QWidget*>(object);
  return widget->isWindow() && widget->windowType() == Qt::Dialog;
}

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (installed != nullptr && object != nullptr && object == installed->Platform().Table())
    return new TableAccessibleWidget(static_cast<QWidget*>(object), *installed);
  if (installed != nullptr && IsNumberedDialog(object)) return new GameDialogAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

void Tell(QAccessibleEvent& event) {
  QAccessible::updateAccessibility(&event);
}

}  // namespace

TableAccessibility::TableAccessibility(QtPlatform& platform, TableItemSource source)
    : platform_(platform), source_(std::move(source)) {
  installed = this;
  items_ = source_();
  for (int i = 0; i < int(items_.size()); ++i)
    ids_.push_back(QAccessible::registerAccessibleInterface(new TableItemAccessible(*this, i)));
  notification_ = QAccessible::registerAccessibleInterface(new TableNotification(*this));
  QAccessible::installFactory(Factory);
  // An interface that Qt made for the table before (a plain widget's) gives way to the table's own.
  if (QAccessibleInterface* before = QAccessible::queryAccessibleInterface(platform_.Table());
      before != nullptr && before->childCount() != int(ids_.size()))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(before));
  platform_.tableFocusMoved = [this] {
    Refresh();
    const int focused = FocusedItem();
    if (focused >= 0 && focused != lastFocus_) {
      QAccessibleEvent event(QAccessible::accessibleInterface(ids_[size_t(focused)]), QAccessible::Focus);
      Tell(event);
    }
    lastFocus_ = focused;
  };
  qApp->installEventFilter(this);
}

TableAccessibility::~TableAccessibility() {
  qApp->removeEventFilter(this);
  platform_.tableFocusMoved = nullptr;
  QAccessible::removeFactory(Factory);
  installed = nullptr;
  if (QAccessibleInterface* table = QAccessible::queryAccessibleInterface(platform_.Table()))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(table));  // the table's own, now empty
  for (unsigned id : ids_) QAccessible::deleteAccessibleInterface(id);
  QAccessible::deleteAccessibleInterface(notification_);
}

void TableAccessibility::Announce(const QString& line) {
  if (line.isEmpty()) return;
  auto* note = static_cast<TableNotification*>(QAccessible::accessibleInterface(notification_));
  note->line = line;
  announced_ = line;
  QAccessibleEvent shown(note, QAccessible::ObjectShow);
  Tell(shown);
}

QString TableAccessibility::DialogWords(const QWidget* dialog, bool withTitle) {
  QStringList words;
  if (withTitle) words << dialog->windowTitle();
  QStringList choices;
  QString text;
  const auto plain = [](QString t) { return t.remove(QLatin1Char('&')).simplified(); };
  for (const QWidget* w : dialog->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(dialog)) continue;
    if (const auto* box = qobject_cast<const QMessageBox*>(dialog); box != nullptr && w == dialog) continue;
    if (const auto* label = qobject_cast<const QLabel*>(w); label != nullptr && !label->text().isEmpty()) {
      words << plain(label->text().replace(QStringLiteral("<br>"), QStringLiteral(" ")));
    } else if (const auto* radio = qobject_cast<const QRadioButton*>(w)) {
      choices << plain(radio->text()) + (radio->isChecked() ? QStringLiteral(", chosen") : QString());
    } else if (const auto* check = qobject_cast<const QCheckBox*>(w)) {
      words << plain(check->text()) + (check->isChecked() ? QStringLiteral(" is on") : QStringLiteral(" is off"));
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
      text = edit->text();
    } else if (const auto* group = qobject_cast<const QGroupBox*>(w); group != nullptr && !group->title().isEmpty()) {
      words << plain(group->title());
    }
  }
  if (!text.isEmpty()) words << QStringLiteral("Amount ") + text;
  if (!choices.isEmpty())
    words << QString::number(choices.size()) +
                 (choices.size() == 1 ? QStringLiteral(" choice: ") : QStringLiteral(" choices: ")) +
                 choices.join(QStringLiteral("; "));
  QStringList buttons;
  for (const QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->isVisibleTo(dialog)) buttons << plain(b->text());
  if (buttons.size() > 1) words << QStringLiteral("Buttons: ") + buttons.join(QStringLiteral(", "));
  QString said;
  for (const QString& w : words)
    if (!w.isEmpty())
      said += (said.isEmpty() ? QString() : QStringLiteral(" ")) + w +
              (w.endsWith(QLatin1Char('!')) || w.endsWith(QLatin1Char('.')) || w.endsWith(QLatin1Char('?'))
                   ? QString()
                   : QStringLiteral("."));
  return said;
}

int TableAccessibility::FocusedItem() const {
  const QWidget* table = platform_.Table();
  if (table == nullptr || !table->hasFocus()) return -1;
  int found = -1;
  // The item on the place that a click there reaches now; else the first on it.
  for (int i = 0; i < int(items_.size()); ++i)
    if (items_[size_t(i)].place == platform_.TableFocus()) {
      if (items_[size_t(i)].enabled) return i;
      if (found < 0) found = i;
    }
  return found;
}

void TableAccessibility::RefreshSoon() {
  if (refreshPending_) return;
  refreshPending_ = true;
  QTimer::singleShot(0, this, [this] { Refresh(); });
}

void TableAccessibility::Refresh() {
  refreshPending_ = false;
  std::vector<TableItem> now = source_();
  if (now.size() != items_.size()) return;  // the source keeps its items; nothing else is told
  std::swap(items_, now);
  for (size_t i = 0; i < items_.size(); ++i) {
    QAccessibleInterface* iface = QAccessible::accessibleInterface(ids_[i]);
    const TableItem &was = now[i], &is = items_[i];
    if (was.name != is.name) {
      QAccessibleEvent event(iface, QAccessible::NameChanged);
      Tell(event);
      if (is.announce) {
        QAccessibleEvent alert(iface, QAccessible::Alert);
        Tell(alert);
      }
    }
    if (was.value != is.value) {
      QAccessibleValueChangeEvent event(iface, is.value);
      Tell(event);
    }
    if (was.enabled != is.enabled) {
      QAccessible::State changed;
      changed.disabled = true;
      QAccessibleStateChangeEvent event(iface, changed);
      Tell(event);
    }
  }
}

bool TableAccessibility::eventFilter(QObject* watched, QEvent* event) {
  if (!watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  // The table given the focus back (after a dialog, a menu, a side window, at start-up): the place the
  // keyboard stands on is told again, after the table itself, even when it is the one told last.
  if (event->type() == QEvent::FocusIn && widget == platform_.Table()) {
    QTimer::singleShot(0, this, [this] {
      lastFocus_ = -1;
      if (platform_.tableFocusMoved) platform_.tableFocusMoved();
    });
    return false;
  }
  // A combo box's value is spoken as it gets the focus and whenever it changes while it has it (the
  // screen reader names the box alone).
  if (event->type() == QEvent::FocusIn) {
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo != nullptr && !combo->isEditable()) {
      if (!combo->property("zandekSpoken").toBool()) {
        combo->setProperty("zandekSpoken", true);
        connect(combo, &QComboBox::currentTextChanged, this, [this, combo](const QString& value) {
          if (combo->hasFocus()) Announce(value);
        });
      }
      QPointer<QComboBox> focused(combo);
      QTimer::singleShot(0, this, [this, focused] {
        if (focused != nullptr && focused->hasFocus()) Announce(focused->currentText());
      });
    }
    return false;
  }
  // A dialog of the game coming up is told at once with what it asks (the winner dialog's question).
  // The table is read out first: a dialog in the middle of a roll (a winner, a message) comes before the
  // roll has settled, and the player hears the dice that brought it before the question.
  if (event->type() != QEvent::Show) return false;
  if (widget->windowType() == Qt::Dialog) Refresh();
  if (IsGameDialog(widget)) {
    TellPlaces(widget);
    QAccessibleEvent alert(watched, QAccessible::Alert);
    Tell(alert);
  }
  return false;
}

void TableAccessibility::TellPlaces(QWidget* dialog) {
  // Each radio button tells its place in its group: "2 of 3".
  for (QRadioButton* radio : dialog->findChildren<QRadioButton*>()) {
    const QButtonGroup* group = radio->group();
    if (group == nullptr) continue;
    const QList<QAbstractButton*> members = group->buttons();
    radio->setAccessibleDescription(QStringLiteral("%1 of %2").arg(members.indexOf(radio) + 1).arg(members.size()));
  }
}

bool TableAccessibility::IsGameDialog(const QWidget* widget) const {
  for (int d = 0; d < 32; ++d)
    if (platform_.DialogWindow(d) == widget) return true;
  return false;
}
