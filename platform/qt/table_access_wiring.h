// The executable's start-up wiring of the table for the keyboard: its places, the keys that walk them and click.
// Only main.cpp (and the end-to-end tests that start the game as it does) include this file.
#pragma once

#include <Qt>

#include "display/table_reading.h"
#include "platform/qt/qt_platform.h"

namespace table_access_wiring {

// Arrows walk the table's places, Home and End go to the Pass Line and the Horn; 1, 5, 2 and 0 add a
// $1, $5, $25 and $100 chip, Backspace empties the rack (its reset spot); Enter clicks the place.
// Each mark stands three pixels inside its place, clear of the box's white line.
inline QtPlatform::TableKeyboard Keyboard() {
  QtPlatform::TableKeyboard keyboard;
  for (const TableSpot& spot : tableSpots) {
    keyboard.marks.push_back(QRect(QPoint(spot.x1 + 3, spot.y1 + 3), QPoint(spot.x2 - 3, spot.y2 - 3)));
    keyboard.clicks.push_back(QPoint(spot.clickX, spot.clickY));
  }
  keyboard.move = [](int from, int key) {
    switch (key) {
      case Qt::Key_Left:
        return SpotToward(from, FocusDirection::Left);
      case Qt::Key_Right:
        return SpotToward(from, FocusDirection::Right);
      case Qt::Key_Up:
        return SpotToward(from, FocusDirection::Up);
      case Qt::Key_Down:
        return SpotToward(from, FocusDirection::Down);
      case Qt::Key_Home:
        return kPassLineSpot;
      case Qt::Key_End:
        return HornSpot();
      default:
        return -1;
    }
  };
  const int chipKeys[5] = {Qt::Key_Backspace, Qt::Key_1, Qt::Key_5, Qt::Key_2, Qt::Key_0};
  for (int k = 0; k < 5; ++k) keyboard.keyClicks[chipKeys[k]] = QPoint(rackPoints[k].x, rackPoints[k].y);
  return keyboard;
}

inline void InstallTableKeyboard(QtPlatform& platform) {
  platform.SetTableKeyboard(Keyboard());
}

}  // namespace table_access_wiring
