// The accessible list over a drawn window: one row per line, the current one told as the focus as the keys move it.
#include "platform/qt/readable_lines.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

// Makes a widget that only paints its text readable as a list. MakeReadableLines ties a Readable
// to the widget, Factory builds the list interface when Qt asks for one, and the list makes its
// rows on demand. The Readable is the state they share: list and rows answer from its `now` and
// `current`, which the event filter renews on focus and key events before the current row is told.
// The registry entry has to be in place before Qt asks, as Factory declines a widget it can't find
// there.
class LinesAccessible;

// What each readable widget reads: its name, its lines, the row the keys stand on, its rows' interfaces.
struct Readable : QObject {
  ~Readable() override {
    // Qt's accessibility cache holds the rows by id, and each refers to this object, so they have
    // to go before it does.
    for (QAccessible::Id id : rows) QAccessible::deleteAccessibleInterface(id);
  }
  QString name;
  std::function<QStringList()> lines;
  // The row count and the row texts come from this copy, so a query by a screen reader doesn't
  // call `lines` again; Factory and the event filter renew it.
  QStringList now;  // as last asked
  int current = 0;
  // Grows to the highest row asked for and doesn't shrink: when the text gets shorter, the surplus
  // rows stay and read as empty.
  std::vector<QAccessible::Id> rows;
  QPointer<QWidget> widget;
  bool eventFilter(QObject* watched, QEvent* event) override;
  QAccessibleInterface* Row(int index);
  void TellCurrent();
};

std::map<const QObject*, Readable*>& Readables() {
  static std::map<const QObject*, Readable*> readables;  // Qt's factory is a plain function: it looks here
  return readables;
}

class RowAccessible : public QAccessibleInterface {
 public:
  RowAccessible(Readable& readable, int index) : readable_(readable), index_(index) {}
  bool isValid() const override { return readable_.widget != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return readable_.widget->window()->windowHandle(); }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(readable_.widget); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && index_ < readable_.now.size() ? readable_.now[index_] : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const QWidget* w = readable_.widget;
    return QRect(w->mapToGlobal(QPoint(0, 0)), QSize(w->width(), 18));
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = s.selectable = true;
    s.focused = s.selected = readable_.widget->hasFocus() && readable_.current == index_;
    s.readOnly = true;
    return s;
  }

 private:
  Readable& readable_;
  int index_;
};

class LinesAccessible : public QAccessibleWidget {
 public:
  LinesAccessible(QWidget* widget, Readable& readable)
      : QAccessibleWidget(widget, QAccessible::List, readable.name), readable_(readable) {}
  int childCount() const override { return int(readable_.now.size()); }
  // The bound matters: Row makes an interface for whatever index it is given.
  QAccessibleInterface* child(int index) const override {
    return index >= 0 && index < childCount() ? readable_.Row(index) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    for (int i = 0; i < int(readable_.rows.size()); ++i)
      if (QAccessible::accessibleInterface(readable_.rows[size_t(i)]) == c) return i;
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    return widget()->hasFocus() ? child(readable_.current) : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? readable_.name : QAccessibleWidget::text(t);
  }

 private:
  Readable& readable_;
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  auto it = Readables().find(object);
  if (it == Readables().end()) return nullptr;
  // Asked before the list is made, so that its row count is right from the first query.
  it->second->now = it->second->lines();
  return new LinesAccessible(static_cast<QWidget*>(object), *it->second);
}

// Fills the rows in order, so a row's place in `rows` is its index: asked for row 3 with only row
// 0 made, it makes 1, 2 and 3.
QAccessibleInterface* Readable::Row(int index) {
  while (int(rows.size()) <= index)
    rows.push_back(QAccessible::registerAccessibleInterface(new RowAccessible(*this, int(rows.size()))));
  return QAccessible::accessibleInterface(rows[size_t(index)]);
}

bool Readable::eventFilter(QObject*, QEvent* event) {
  // Stays -1 when there is no row to go to.
  int to = -1;
  if (event->type() == QEvent::FocusIn) {
    now = lines();
    // The text may have shrunk while the focus was away: with `current` at 7 and five lines left,
    // this gives row 4; with no lines it gives -1.
    to = std::min(current, int(now.size()) - 1);
  } else if (event->type() == QEvent::KeyPress) {
    now = lines();
    const int last = int(now.size()) - 1;
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Up:
        to = std::max(0, current - 1);
        break;
      case Qt::Key_Down:
        to = std::min(last, current + 1);
        break;
      case Qt::Key_Home:
      case Qt::Key_PageUp:
        to = 0;
        break;
      case Qt::Key_End:
      case Qt::Key_PageDown:
        to = last;
        break;
      default:
        return false;
    }
  } else {
    return false;
  }
  if (to < 0) return false;
  current = to;
  if (event->type() == QEvent::KeyPress) {
    TellCurrent();
    // The key is used up here, so the widget doesn't act on it as well; other keys have already
    // been passed on.
    return true;
  }
  // The row after the list itself, which the widget's own focus event tells.
  QTimer::singleShot(0, this, [this] {
    // Asked again because the focus may have moved on before the timer ran; with `this` as its
    // context, the timer is dropped if the Readable goes first.
    if (widget != nullptr && widget->hasFocus()) TellCurrent();
  });
  return false;
}

void Readable::TellCurrent() {
  QAccessibleEvent focus(Row(current), QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

}  // namespace

// `lines` is kept and called for as long as the widget lives, so whatever it captures has to last
// as long.
void MakeReadableLines(QWidget* widget, const QString& name, std::function<QStringList()> lines) {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
  auto* readable = new Readable;
  // The widget owns the Readable, which therefore needs no deletion of its own.
  readable->setParent(widget);
  readable->name = name;
  readable->lines = std::move(lines);
  readable->widget = widget;
  Readables()[widget] = readable;
  // `destroyed` comes before a QObject deletes its children, so the entry is gone before the
  // Readable it points to.
  QObject::connect(widget, &QObject::destroyed, [widget] { Readables().erase(widget); });
  widget->setFocusPolicy(Qt::StrongFocus);
  widget->installEventFilter(readable);
  // An interface Qt made for the widget before gives way to the list.
  if (QAccessibleInterface* before = QAccessible::queryAccessibleInterface(widget))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(before));
}
