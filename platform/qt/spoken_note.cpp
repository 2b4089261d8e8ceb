// A notification beside a widget whose showing screen readers speak.
#include "platform/qt/spoken_note.h"

#include <QAccessible>
#include <QHash>

#include "platform/qt/notification_accessible.h"

namespace {

// Speaks a line without showing anything: a SpokenNote registers an accessible interface that
// borrows its window, parent and position from the widget beside it, and Say announces a line by
// reporting that interface as just shown. The note holds only the interface's id and looks it up
// at each use, while Notes leads from a widget to its note for Beside.
class NoteAccessible : public NotificationAccessible {
 public:
  explicit NoteAccessible(QWidget* beside) : beside_(beside) {}
  bool isValid() const override { return !beside_.isNull(); }
  QWindow* window() const override { return beside_ ? beside_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(beside_.data()); }
  QRect rect() const override {
    if (!beside_) return {};
    return QRect(beside_->mapToGlobal(QPoint(0, 0)), QSize(beside_->width(), 1));
  }

 private:
  QPointer<QWidget> beside_;
};

QHash<const QWidget*, SpokenNote*>& Notes() {
  static QHash<const QWidget*, SpokenNote*> notes;
  return notes;
}

}  // namespace

SpokenNote::SpokenNote(QWidget* beside)
    : beside_(beside), id_(QAccessible::registerAccessibleInterface(new NoteAccessible(beside))) {
  // One entry per widget: a second note beside the same widget takes the first one's place.
  Notes()[beside] = this;
}

SpokenNote::~SpokenNote() {
  Notes().remove(beside_);
  QAccessible::deleteAccessibleInterface(id_);
}

const SpokenNote* SpokenNote::Beside(const QWidget* widget) {
  return Notes().value(widget, nullptr);
}

void SpokenNote::Say(const QString& line) {
  auto* note = static_cast<NoteAccessible*>(QAccessible::accessibleInterface(id_));
  if (note == nullptr || !note->isValid() || line.isEmpty()) return;
  // Set before the event goes out, since a screen reader may ask for the text as soon as it hears
  // of it.
  note->line = line;
  QAccessibleEvent shown(note, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

QString SpokenNote::Line() const {
  auto* note = static_cast<NoteAccessible*>(QAccessible::accessibleInterface(id_));
  return note != nullptr ? note->line : QString();
}
