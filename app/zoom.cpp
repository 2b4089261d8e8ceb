// Game > Zoom: the table at 100, 150, 200 or 300 %, drawn for its size, following the screen at start.
#include "app/zoom.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>

#include "app/window_owner.h"
#include "display/display.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/table.h"
#include "platform/qt/qt_platform.h"

namespace {

// In the settings file beside the game's settings, in a section of the window's own.
constexpr const char* kSection = "Window";
constexpr const char* kFile = "Zandek!.ini";

struct ZoomItem {
  int id;
  int percent;
  const char* text;
  const char* keys;
};
constexpr ZoomItem kItems[] = {{kMenuZoom100, 100, "&100 %", "Ctrl+0"},
                               {kMenuZoom150, 150, "1&50 %", ""},
                               {kMenuZoom200, 200, "&200 %", ""},
                               {kMenuZoom300, 300, "&300 %", ""}};

bool Known(int percent) {
  return std::find(std::begin(QtPlatform::kZooms), std::end(QtPlatform::kZooms), percent) !=
         std::end(QtPlatform::kZooms);
}

// The next zoom up or down from the one shown, that fits; 0 for none.
int Step(QtPlatform& platform, int direction) {
  const int* zooms = std::begin(QtPlatform::kZooms);
  const int count = int(std::size(QtPlatform::kZooms));
  int at = int(std::find(zooms, zooms + count, platform.Zoom()) - zooms);
  for (at += direction; at >= 0 && at < count; at += direction)
    if (ZoomFits(platform, zooms[at])) return zooms[at];
  return 0;
}

void ShowMarks(QtPlatform& platform) {
  if (TheWindow().zoomMenu == nullptr) return;
  for (QAction* action : TheWindow().zoomMenu->actions()) {
    const int percent = action->data().toInt();
    if (percent > 0) {
      action->setChecked(percent == platform.Zoom());
      action->setEnabled(ZoomFits(platform, percent));
    }
  }
}

// A choice made while the table is busy (a roll, a dialog) is carried out once it waits for the player.
void ChooseWhenIdle(QtPlatform& platform, int percent) {
  if (percent == 0) return;
  if (platform.AwaitsInput()) {
    ChooseZoom(platform, percent);
    return;
  }
  QTimer::singleShot(50, platform.MainWindow(), [&platform, percent] { ChooseWhenIdle(platform, percent); });
}

void AddZoomMenu(QtPlatform& platform) {
  QAction* results = platform.MenuAction(kMenuResults);
  QMenu* gameMenu = nullptr;
  for (QObject* object : results != nullptr ? results->associatedObjects() : QList<QObject*>())
    if ((gameMenu = qobject_cast<QMenu*>(object)) != nullptr) break;
  if (gameMenu == nullptr) return;
  QAction* exitAction = platform.MenuAction(kMenuExit);
  TheWindow().zoomMenu = new QMenu(QStringLiteral("&Zoom"), gameMenu);
  TheWindow().zoomMenu->menuAction()->setData(0);
  TheWindow().zoomMenu->menuAction()->setObjectName(QStringLiteral("menu%1").arg(kMenuZoom));
  gameMenu->insertMenu(exitAction, TheWindow().zoomMenu);
  gameMenu->insertSeparator(exitAction);
  auto add = [&platform](const QString& text, int id, const QKeySequence& keys, std::function<int()> percent) {
    QAction* action = TheWindow().zoomMenu->addAction(text);
    action->setObjectName(QStringLiteral("menu%1").arg(id));
    action->setShortcuts({keys});
    action->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(action, &QAction::triggered, platform.MainWindow(),
                     [&platform, percent] { ChooseWhenIdle(platform, percent()); });
    return action;
  };
  for (const ZoomItem& item : kItems) {
    const int percent = item.percent;
    QAction* action = add(QString::fromLatin1(item.text), item.id, QKeySequence(QString::fromLatin1(item.keys)),
                          [percent] { return percent; });
    action->setCheckable(true);
    action->setData(percent);
  }
  TheWindow().zoomMenu->addSeparator();
  QAction* in = add(QStringLiteral("Zoom &In"), kMenuZoomIn, QKeySequence(QStringLiteral("Ctrl++")),
                    [&platform] { return Step(platform, +1); });
  in->setShortcuts({QKeySequence(QStringLiteral("Ctrl++")), QKeySequence(QStringLiteral("Ctrl+="))});
  add(QStringLiteral("Zoom &Out"), kMenuZoomOut, QKeySequence(QStringLiteral("Ctrl+-")),
      [&platform] { return Step(platform, -1); });
  QObject::connect(TheWindow().zoomMenu, &QMenu::aboutToShow, platform.MainWindow(),
                   [&platform] { ShowMarks(platform); });
  ShowMarks(platform);
}

}  // namespace

int NearestZoom(double devicePixelRatio) {
  int best = 100;
  for (int percent : QtPlatform::kZooms)
    if (std::abs(percent - devicePixelRatio * 100) < std::abs(best - devicePixelRatio * 100)) best = percent;
  return best;
}

bool ZoomFits(QtPlatform& platform, int percent) {
  QMainWindow* window = platform.MainWindow();
  QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return percent == 100;
  const double ratio = screen->devicePixelRatio() > 0 ? screen->devicePixelRatio() : 1.0;
  // The frame and the menu bar around the table as they are now, around the table at that zoom.
  const QSize table = platform.Table()->size();
  const QSize around = window->frameGeometry().size() - table;
  const QSize wanted(int(std::lround(640 * percent / 100.0 / ratio)), int(std::lround(480 * percent / 100.0 / ratio)));
  const QSize room = screen->availableGeometry().size();
  return percent == 100 ||
         (wanted.width() + around.width() <= room.width() && wanted.height() + around.height() <= room.height());
}

bool ChooseZoom(QtPlatform& platform, int percent) {
  if (!Known(percent) || !ZoomFits(platform, percent)) return false;
  if (percent != platform.Zoom()) {
    platform.SetZoom(percent);
    // The clean table is taken again at the new size, then everything on it drawn over it.
    Platform& p = platform;
    if (game.tableDC != 0) p.DeletePicture(game.tableDC);
    if (game.savedScreenBitmap != 0) p.DeletePicture(game.savedScreenBitmap);
    game.tableDC = game.savedScreenBitmap = 0;
    PrepareTablePicture();
    RepaintTable();
  }
  platform.WritePrivateProfileString(kSection, "Zoom", std::to_string(percent), kFile);
  ShowMarks(platform);
  return true;
}

void WireZoom(QtPlatform& platform) {
  // The zoom kept in the settings file, else the one nearest the screen's scale (QT_SCALE_FACTOR,
  // QT_SCREEN_SCALE_FACTORS, Xft.dpi all come to Qt's device pixel ratio).
  QScreen* screen = QGuiApplication::primaryScreen();
  const int screenZoom = NearestZoom(screen != nullptr ? screen->devicePixelRatio() : 1.0);
  const int kept = platform.GetPrivateProfileInt(kSection, "Zoom", 0, kFile);
  platform.SetZoom(Known(kept) ? kept : screenZoom);
  // Once the menu bar stands (the table opened): Game > Zoom, and a zoom the screen cannot hold comes down
  // to one it can.
  CurrentTable().listeners.tableEvent.push_back(
      {&TheWindow().zoomMenu, [&platform](TableEvent event, int32_t, int32_t) {
         if (event != TableEvent::Opened || TheWindow().zoomMenu != nullptr) return;
         AddZoomMenu(platform);
         while (!ZoomFits(platform, platform.Zoom()) && platform.Zoom() > 100) {
           const int* zooms = std::begin(QtPlatform::kZooms);
           const int lower = *(std::find(zooms, std::end(QtPlatform::kZooms), platform.Zoom()) - 1);
           platform.SetZoom(lower);
           Platform& p = platform;
           if (game.tableDC != 0) p.DeletePicture(game.tableDC);
           game.tableDC = 0;
           PrepareTablePicture();
           RepaintTable();
         }
       }});
}

void UnwireZoom() {
  CurrentTable().StopListening(&TheWindow().zoomMenu);
}
