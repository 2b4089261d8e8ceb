// Hover help on the table: after the pointer or the keyboard's focus rests on a bet area, a tip with what the game
// says of it.
#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <functional>
#include <string>

class QLabel;
class QtPlatform;

// The text for a point of the table in table pixels; empty where there is no help. Installed by the
// executable's start-up; the platform knows nothing of what it says.
using HoverTextSource = std::function<std::string(int x, int y)>;

class HoverHelp : public QObject {
 public:
  static constexpr int kRestMs = 500;  // how long the pointer rests before the tip shows
  HoverHelp(QtPlatform& platform, HoverTextSource source);
  ~HoverHelp() override;
  HoverHelp(const HoverHelp&) = delete;
  HoverHelp& operator=(const HoverHelp&) = delete;

  // The tip window (for tests and screenshots); hidden while there is no help to show.
  QLabel* Tip() const { return tip_; }
  // Puts the tip away until the pointer rests again (a roll however started: what it says goes stale).
  void PutAway() { Hide(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Rested();
  void ShowAt(QPoint tablePoint);  // beside the pointer there
  void ShowForFocus();             // beside the keyboard's focus mark
  // Shows the text for a point of the table with its corner at `at` (global), or where the screen ends
  // there, with its right edge at `rightEdge` or its bottom edge at `bottomEdge`; always on the screen.
  void Show(QPoint tablePoint, QPoint at, int rightEdge, int bottomEdge);
  void Hide();
  bool TableAtRest() const;

  QtPlatform& platform_;
  HoverTextSource source_;
  QLabel* tip_ = nullptr;
  QTimer rest_;
  QPoint pointer_;      // table pixels
  bool keyed_ = false;  // the rest is the keyboard's: the tip is for the focused place, not the pointer
};
