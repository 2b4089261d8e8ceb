// A line spoken at once by a screen reader beside a window that is no table: a notification it shows.
#pragma once

#include <QString>
#include <QWidget>

// The notification stands over the widget; Say() shows it with a new line, which screen readers speak at
// once whatever has the focus.
class SpokenNote {
 public:
  explicit SpokenNote(QWidget* beside);
  ~SpokenNote();
  SpokenNote(const SpokenNote&) = delete;
  SpokenNote& operator=(const SpokenNote&) = delete;

  void Say(const QString& line);
  QString Line() const;                                    // the line said last
  static const SpokenNote* Beside(const QWidget* widget);  // the note over the widget, if any

 private:
  const QWidget* beside_;
  unsigned id_ = 0;  // the notification's registered interface
};
