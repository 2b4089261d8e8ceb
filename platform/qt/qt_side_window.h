// A modeless window with one drawing area that the game's drawing reaches: it never blocks the table.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

class PictureArea;
class QtPlatform;

class SideWindow : public QWidget {
 public:
  // Its area answers DrawOnControl(dialog, id) from now on; `closed` runs when the player closes it.
  SideWindow(QtPlatform& platform, int dialog, int id, int width, int height, const std::string& title,
             std::function<void()> closed);
  ~SideWindow() override;
  SideWindow(const SideWindow&) = delete;
  SideWindow& operator=(const SideWindow&) = delete;
  PictureArea* Area() const { return area_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QtPlatform& platform_;
  int dialog_, id_;
  PictureArea* area_;
  std::function<void()> closed_;
};
