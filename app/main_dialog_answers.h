// The game's dialogs answered in the window for a script or a strategy playing there, a step at a pace.
#pragma once

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

class QtPlatform;

// A key the game presses itself to answer a dialog (the bet dialog left with Escape): told from the
// player's keys, which may come through the accessibility bridge as events the window system did not send.
class AnsweringKey : public QKeyEvent {
 public:
  explicit AnsweringKey(int key) : QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier) {}
};

// What the dialogs are answered with.
struct DialogAnswers {
  // The winner dialog's answer (button 101, 102 or 103), from the dialog as it shows.
  std::function<int32_t(QWidget* dialog)> winnerButton;
  // The bet dialog's answer: the amount typed and whether "Take Back Bet" is checked; the dialog has
  // had its answer once this is asked.
  std::function<void(std::string& amount, bool& takeBack)> betAnswer;
  // The bet dialog is back for an answer it has had (after a refusal, or OK greyed by an answer that is
  // no amount): there is no other answer, and it is left with Escape.
  std::function<bool()> betAnswered;
};

// Answers the dialog or the table message showing, as the player would: first the answer where the
// player sees it, then OK, each after `pace` milliseconds of `clock` (restarted at every step).
class DialogAnswerer {
 public:
  // One step on the dialog showing now; false when none is showing.
  bool Step(QtPlatform& platform, int pace, QElapsedTimer& clock, const DialogAnswers& answers);

 private:
  QPointer<QWidget> shown_;  // the dialog or message box being answered (each one a new window), and how far
  int stage_ = 0;
};
