// The Qt platform's tone, settings file and help window.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTextBrowser>
#include <QTimer>
#include <cstdlib>

#include "platform/common/profile.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_sound_module.h"

// ---- tone -----------------------------------------------------------------------------------

void QtPlatform::Tone(int frequency, int length) {
  if (length < 0) return;
  // length + 1 ticks of the 18.2 Hz timer; below 20 Hz the speaker stays silent but the ticks still pass,
  // which is how the roll paces its frames with sound off.
  const qint64 duration = qint64((length + 1) * 1000.0 / 18.2 + 0.5);
  QElapsedTimer clock;
  clock.start();
  if (frequency >= 20) sound_->Start(frequency, int(duration));
  // The window keeps repainting and no handler of the game runs meanwhile; what the player does to
  // the main window during the tone is dropped. The timer wakes the wait when the time is up.
  Waiting wait(*this);
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  timer.setSingleShot(true);
  for (qint64 left = duration - clock.elapsed(); left > 0; left = duration - clock.elapsed()) {
    if (!timer.isActive()) timer.start(int(left));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  if (frequency >= 20) sound_->Stop();
}

// ---- settings file ------------------------------------------------------------------------------

std::string QtPlatform::SettingsFolder() {
  // The XDG rule: a relative or empty $XDG_CONFIG_HOME is ignored.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  if (config != nullptr && config[0] == '/')
    base = config;
  else
    base = QDir::homePath().toStdString() + "/.config";
  return base + "/zandek";
}

int QtPlatform::GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                                     const std::string& file) {
  return ReadProfileInt(SettingsFolder() + "/" + file, section, key, defaultValue);
}

void QtPlatform::WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                                           const std::string& file) {
  WriteProfileString(SettingsFolder() + "/" + file, section, key, value);  // a failed write is not reported
}

bool QtPlatform::FileExists(const std::string& file) {
  return RegularFileExists(SettingsFolder() + "/" + file);
}

// ---- help ---------------------------------------------------------------------------------------

void QtPlatform::WinHelp() {
  // The game's own viewer, opened at the index and not waited for; it follows links between the
  // help pages and nothing else (no other program is ever started).
  if (!help_) {
    help_ = new QTextBrowser;
    help_->setWindowFlag(Qt::Window);
    help_->setAttribute(Qt::WA_QuitOnClose, false);
    help_->setWindowTitle(QStringLiteral("ZANDEK! Help"));
    help_->setOpenLinks(false);
    help_->resize(600, 480);
    help_->move(mainWindow_->pos() + QPoint(40, 40));
    QTextBrowser* browser = help_;
    QObject::connect(browser, &QTextBrowser::anchorClicked, browser, [browser](const QUrl& link) {
      const QUrl target = browser->source().resolved(link);
      if (target.scheme() == QLatin1String("qrc")) browser->setSource(target);
    });
  }
  help_->setSource(QUrl(QStringLiteral("qrc:/help/index.html")));
  help_->show();
  help_->raise();
  help_->activateWindow();
}
