// The Statistics window: the sessions in the state folder and the current one, counted by the session module.
#include "app/main_statistics.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <sstream>

#include "app/main_journal.h"
#include "model/menu_items.h"
#include "platform/qt/qt_platform.h"
#include "session/play_time.h"
#include "session/script_writer.h"
#include "session/statistics.h"
#include "shell/shell.h"

namespace {

QtPlatform* platformInUse = nullptr;
QPointer<QWidget> statisticsWindow;
QPlainTextEdit* statisticsText = nullptr;

QString CountedText() {
  SessionStatistics stats;
  QStringList skipped;
  const QDir folder(KeptSessionsFolder());
  if (folder.exists()) {
    const QStringList files = folder.entryList({QStringLiteral("*.zsession")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
      QFile file(folder.filePath(name));
      std::string error;
      if (!file.open(QIODevice::ReadOnly)) {
        skipped << name + QStringLiteral(": ") + file.errorString();
        continue;
      }
      std::istringstream in(file.readAll().toStdString());
      if (!CountSessionScript(in, name.toStdString(), stats, error))
        skipped << name + QStringLiteral(": ") + QString::fromStdString(error);
    }
  }
  // This session's time runs to now.
  std::string text = CurrentGameScript();
  if (sessionScript.clock != nullptr) text += TimeStampLine(sessionScript.clock(), false) + "\n";
  std::istringstream current(text);
  std::string error;
  if (!CountSessionScript(current, "this session", stats, error))
    skipped << QStringLiteral("this session: ") + QString::fromStdString(error);
  QString shown = QString::fromStdString(StatisticsText(stats));
  if (!skipped.isEmpty()) shown += QStringLiteral("Not counted:\n  ") + skipped.join(QStringLiteral("\n  ")) + "\n";
  return shown;
}

void ShowStatistics() {
  if (statisticsWindow == nullptr) {
    auto* window = new QWidget(nullptr, Qt::Window);
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->setWindowTitle(QStringLiteral("ZANDEK! Statistics"));
    auto* layout = new QVBoxLayout(window);
    statisticsText = new QPlainTextEdit(window);
    statisticsText->setReadOnly(true);
    // A caret that the arrows move: a screen reader reads the text line by line.
    statisticsText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    statisticsText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(statisticsText, 1);
    auto* buttons = new QDialogButtonBox(window);
    QPushButton* refresh = buttons->addButton(QStringLiteral("&Refresh"), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    QObject::connect(refresh, &QPushButton::clicked, window, [] { statisticsText->setPlainText(CountedText()); });
    QObject::connect(close, &QPushButton::clicked, window, &QWidget::close);
    layout->addWidget(buttons);
    window->resize(560, 520);
    if (QMainWindow* main = platformInUse->MainWindow()) window->move(main->frameGeometry().topRight());
    statisticsWindow = window;
  }
  statisticsText->setPlainText(CountedText());
  statisticsWindow->show();
  statisticsWindow->raise();
}

}  // namespace

QString KeptSessionsFolder() {
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  if (state.isEmpty() || !QDir::isAbsolutePath(state)) state = QDir::home().filePath(QStringLiteral(".local/state"));
  return QDir(state).filePath(QStringLiteral("zandek/sessions"));
}

QString StatisticsWindowText() {
  return statisticsText != nullptr ? statisticsText->toPlainText() : QString();
}

void WireStatistics(QtPlatform& platform) {
  platformInUse = &platform;
  InstallMenuCommand(kMenuStatistics, ShowStatistics);
}

void UnwireStatistics() {
  delete statisticsWindow.data();
  statisticsText = nullptr;
  InstallMenuCommand(kMenuStatistics, nullptr);
  platformInUse = nullptr;
}
