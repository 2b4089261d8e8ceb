// A Qt platform with its main window open, and helpers that drive it as a player would.
#pragma once

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>

#include "platform/qt/qt_platform.h"

class QtPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform = std::make_unique<QtPlatform>();
    SetCurrentPlatform(platform.get());
    platform->OpenMainWindow(0, 0, 640, 480, "ZANDEK! version 1.02");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(platform->MainWindow()));
    Drain();
  }
  void TearDown() override {
    SetCurrentPlatform(nullptr);
    platform.reset();
  }

  // Takes every record queued or on its way (a window system sends exposures late), so that a
  // test starts from silence.
  void Drain() {
    for (int quiet = 0; quiet < 2;) {
      QTest::qWait(20);
      if (platform->PendingRecords() == 0) {
        ++quiet;
        continue;
      }
      quiet = 0;
      while (platform->PendingRecords() > 0) platform->PollEvent();
    }
  }

  // One PollEvent that cannot sleep for ever: a timer wakes it if nothing else does.
  EventRecord PollSoon(int wakeMs = 20) {
    QTimer::singleShot(wakeMs, [] {});
    platform->PollEvent();
    return Event;
  }

  // Polls (each one woken in time) until a record satisfies the predicate; at most `limit` polls.
  bool PollUntil(const std::function<bool(const EventRecord&)>& wanted, int limit = 50) {
    for (int i = 0; i < limit; ++i)
      if (wanted(PollSoon())) return true;
    return false;
  }

  // The native window of a widget and a point of the widget in that window's coordinates.
  static QWindow* WindowOf(QWidget* widget) { return widget->window()->windowHandle(); }
  static QPoint InWindow(QWidget* widget, QPoint local) { return widget->mapTo(widget->window(), local); }
  static QPoint CentreInWindow(QWidget* widget) { return InWindow(widget, widget->rect().center()); }

  // A click as the window system delivers it (modality respected).
  static void Click(QWidget* widget, QPoint local, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(WindowOf(widget), button, Qt::NoModifier, InWindow(widget, local));
  }

  std::unique_ptr<QtPlatform> platform;
};
