// The game's dialogs answered for a played script or a strategy: the same steps at the same pace for both.
#include "app/main_dialog_answers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

#include "model/dialogs.h"
#include "platform/qt/qt_platform.h"

bool DialogAnswerer::Step(QtPlatform& platform, int pace, QElapsedTimer& clock, const DialogAnswers& answers) {
  auto waited = [&clock](int ms) { return clock.elapsed() >= ms; };
  auto begin = [&](QWidget* window) {
    if (shown_ == window) return;
    shown_ = window;
    stage_ = 0;
    clock.restart();
  };
  // A table message (refused bet, out of cash): read, then OK, as the player would. Any other message box
  // (the journal's warning) is the player's to read and close, and nothing is answered while it stands.
  if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
    if (!box->property(kAlertBoxProperty).toBool()) return true;
    begin(box);
    if (stage_ == 0 && waited(pace)) {
      if (QAbstractButton* ok = box->buttons().value(0)) ok->click();
      stage_ = 2;
      clock.restart();
    }
    return true;
  }
  for (int dialog : {kWinnerDialog, kBetDialog}) {
    QWidget* window = platform.DialogWindow(dialog);
    if (window == nullptr || !window->isVisible()) continue;
    begin(window);
    if (dialog == kBetDialog && answers.betAnswered() && (stage_ == 0 || (stage_ == 2 && waited(pace)))) {
      QCoreApplication::postEvent(window, new AnsweringKey(Qt::Key_Escape));
      stage_ = 3;
      clock.restart();
      return true;
    }
    // First the answer is set where the player sees it, then OK is pressed.
    if (stage_ == 0 && waited(pace / 2)) {
      if (dialog == kWinnerDialog) {
        const int32_t button = answers.winnerButton(window);
        if (auto* radio = qobject_cast<QAbstractButton*>(platform.Control(kWinnerDialog, button))) radio->click();
      } else {
        std::string amount;
        bool takeBack = false;
        answers.betAnswer(amount, takeBack);
        platform.SetControlText(kBetDialog, kBetAmount, amount);
        platform.SetCheck(kBetDialog, kBetTakeBack, takeBack);
      }
      stage_ = 1;
      clock.restart();
    } else if (stage_ == 1 && waited(pace / 2)) {
      if (auto* ok =
              qobject_cast<QAbstractButton*>(platform.Control(dialog, dialog == kWinnerDialog ? kWinnerOk : kBetOk)))
        ok->click();
      stage_ = 2;
      clock.restart();
    }
    return true;
  }
  return false;
}
