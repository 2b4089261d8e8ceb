// What a spoken line is to a screen reader: a notification with no children, named by its line.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QString>

// The table's line and a side window's note each say where they stand (window, parent, place) and whether
// they are still there; the rest is this.
class NotificationAccessible : public QAccessibleInterface {
 public:
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? line : QString(); }
  void setText(QAccessible::Text, const QString&) override {}
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }
  QString line;  // the line said last
};
