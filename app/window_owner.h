// The one owner of the window's state beside the table, reached by every module of the window.
#pragma once

#include <QMainWindow>
#include <QMenu>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/bet_odds_window.h"
#include "app/main_autoplay.h"
#include "model/table_rules.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_side_window.h"

class PictureArea;

// What the window keeps beside the table, each module's part by name; a part is also the owner its module's
// table listeners go by.
struct WindowOwner {
  QPointer<QtPlatform> platform;  // the platform the window's modules were wired to (null once it is gone)

  struct Session {
    SideWindow* history = nullptr;      // the History window, once opened
    std::unique_ptr<QObject> playback;  // the session script playing in the window, if any
  } session;

  struct Statistics {
    QPointer<QWidget> window;  // the Statistics window, once opened, with its text and charts
    QPlainTextEdit* text = nullptr;
    PictureArea* charts = nullptr;
  } statistics;

  struct TableRulesCaption {
    QPointer<QMainWindow> window;       // the window whose caption names the table (gone with its platform)
    const TableRules* rules = nullptr;  // the rules the caption was last written for
  } caption;

  struct AutoplayPart {
    std::unique_ptr<QObject> playing;  // the autoplay in progress, if any
    QPointer<QWidget> summary;         // its summary window while it is open
    AutoplayChoice lastChoice;         // the Autoplay dialog's last choices, offered again
    bool lastChoiceRead = false;       // whether they were read from the settings file yet
  } autoplay;

  QWidget* lab = nullptr;           // the Strategy Lab window, once opened
  QPointer<QMenu> zoomMenu;         // the View menu's zoom items (gone with its menu bar)
  QPointer<BetOddsWindow> betOdds;  // the Bet Odds window while it is open
};

// The window's owner (one per program: the window is).
WindowOwner& TheWindow();
// The platform the window's modules were wired to; one must have been.
inline QtPlatform& WindowPlatform() {
  return *TheWindow().platform;
}
