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
#include <QShortcut>
#include <QVBoxLayout>
#include <sstream>

#include "app/main_journal.h"
#include "app/window_owner.h"
#include "model/menu_items.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_widgets.h"
#include "session/charts.h"
#include "session/play_time.h"
#include "session/script_writer.h"
#include "session/statistics.h"
#include "shell/shell.h"

namespace {

// Counts the kept session scripts and the game in play into one SessionStatistics and shows the
// result as charts above text. The menu command builds the window the first time, and each later
// opening or Refresh reads the scripts again, so nothing is cached between counts. The widgets are
// held in TheWindow().statistics, which the counting, the text accessor and the unwiring share.
// WireStatistics comes first: it sets the platform that shows the window and installs the command.
QString CountedText(SessionStatistics& stats) {
  // The caller's figures are replaced, not added to: the kept sessions and the current one then
  // add up in this one object.
  stats = SessionStatistics{};
  QStringList skipped;
  const QDir folder(KeptSessionsFolder());
  if (folder.exists()) {
    // Sorted by name, so the files under "Not counted" keep the same order from one count to the
    // next.
    const QStringList files = folder.entryList({QStringLiteral("*.zsession")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
      QFile file(folder.filePath(name));
      std::string error;
      // A file that will not open is noted with its reason and the others are still counted.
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
  // The stamp goes on this copy of the script only. Without a clock installed the text is counted
  // as it stands.
  if (sessionScript.clock != nullptr) text += TimeStampLine(sessionScript.clock(), false) + "\n";
  std::istringstream current(text);
  std::string error;
  if (!CountSessionScript(current, "this session", stats, error))
    skipped << QStringLiteral("this session: ") + QString::fromStdString(error);
  QString shown = QString::fromStdString(StatisticsText(stats));
  if (!skipped.isEmpty()) shown += QStringLiteral("Not counted:\n  ") + skipped.join(QStringLiteral("\n  ")) + "\n";
  return shown;
}

// The figures counted again: the charts drawn above their text.
void Count() {
  SessionStatistics stats;
  // CountedText fills stats as it builds the text, so it runs before the charts are drawn from
  // them. The text widget must exist already.
  TheWindow().statistics.text->setPlainText(CountedText(stats));
  DrawStatisticsCharts(stats);
}

void ShowStatistics() {
  if (TheWindow().statistics.window == nullptr) {
    auto* window = new QWidget(nullptr, Qt::Window);
    // Otherwise an open Statistics window would keep the application running after the main window
    // is closed.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->setWindowTitle(QStringLiteral("ZANDEK! Statistics"));
    auto* layout = new QVBoxLayout(window);
    TheWindow().statistics.charts =
        new PictureArea(QSize(kStatisticsChartWidth, kStatisticsChartHeight), Qt::white, window);
    TheWindow().statistics.charts->setObjectName(QStringLiteral("statisticsCharts"));
    TheWindow().statistics.charts->setFixedSize(kStatisticsChartWidth, kStatisticsChartHeight);
    // The platform holds this widget under the dialog and picture numbers until UnwireStatistics
    // hands it a null.
    WindowPlatform().SetDrawingSurface(kStatisticsChartDialog, kChartPicture, TheWindow().statistics.charts);
    layout->addWidget(TheWindow().statistics.charts, 0, Qt::AlignHCenter);
    TheWindow().statistics.text = new QPlainTextEdit(window);
    TheWindow().statistics.text->setReadOnly(true);
    // A caret that the arrows move: a screen reader reads the text line by line.
    TheWindow().statistics.text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    TheWindow().statistics.text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(TheWindow().statistics.text, 1);
    auto* buttons = new QDialogButtonBox(window);
    QPushButton* refresh = buttons->addButton(QStringLiteral("&Refresh"), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    QObject::connect(refresh, &QPushButton::clicked, window, [] { Count(); });
    QObject::connect(close, &QPushButton::clicked, window, &QWidget::close);
    layout->addWidget(buttons);
    // Enter presses the focused button, else Close, the default (Escape closes it as every side window).
    close->setDefault(true);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      // The window is a plain QWidget, which does not send Enter to a default button as QDialog
      // does, hence a shortcut each for Return and the keypad's Enter.
      auto* enter = new QShortcut(QKeySequence(key), window);
      enter->setContext(Qt::WindowShortcut);
      QObject::connect(enter, &QShortcut::activated, window, [window, close] {
        // With the focus in the text the cast gives null, and Enter closes the window.
        auto* focused = qobject_cast<QPushButton*>(window->focusWidget());
        (focused != nullptr ? focused : close)->click();
      });
    }
    window->resize(580, 720);
    TheWindow().statistics.window = window;
  }
  Count();
  // Clear of the table and of the other side windows the first time, then where the player left it.
  WindowPlatform().ShowSideWindow(TheWindow().statistics.window, QSize(400, 300));
}

}  // namespace

QString KeptSessionsFolder() {
  // A relative path counts as unset: "/data/state" gives /data/state/zandek/sessions, while
  // "state" falls back to .local/state in the home folder.
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  if (state.isEmpty() || !QDir::isAbsolutePath(state)) state = QDir::home().filePath(QStringLiteral(".local/state"));
  return QDir(state).filePath(QStringLiteral("zandek/sessions"));
}

QString StatisticsWindowText() {
  return TheWindow().statistics.text != nullptr ? TheWindow().statistics.text->toPlainText() : QString();
}

void WireStatistics(QtPlatform& platform) {
  TheWindow().platform = &platform;
  InstallMenuCommand(kMenuStatistics, ShowStatistics);
}

void UnwireStatistics() {
  // Before the delete, so that the platform is not left with a pointer to a deleted widget.
  if (TheWindow().statistics.charts != nullptr)
    WindowPlatform().SetDrawingSurface(kStatisticsChartDialog, kChartPicture, nullptr);
  // The text and the charts are children of the window and go with it, so their pointers are
  // cleared next.
  delete TheWindow().statistics.window.data();
  TheWindow().statistics.text = nullptr;
  TheWindow().statistics.charts = nullptr;
  InstallMenuCommand(kMenuStatistics, nullptr);
}
