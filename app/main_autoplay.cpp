// Autoplay in the window: the simulator's strategy run driven on the player's own table, at a pace.
#include "app/main_autoplay.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "app/main_dialog_answers.h"
#include "app/main_journal.h"
#include "app/main_session.h"
#include "app/window_owner.h"
#include "display/display.h"
#include "model/dialogs.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/money.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_widgets.h"
#include "session/charts.h"
#include "session/history_view.h"
#include "shell/shell.h"
#include "sim/compare.h"
#include "sim/record.h"
#include "sim/report.h"
#include "sim/run.h"
#include "sim/strategy.h"
#include "sim/stretch_summary.h"

namespace {

// The size test keeps the subtraction from wrapping and refuses a bare ".lua". The match is
// case-sensitive, so "x.LUA" is looked up as a strategy name.
bool IsLuaFile(const std::string& name) {
  return name.size() > 4 && name.compare(name.size() - 4, 4, ".lua") == 0;
}

// The run's options on the current table's settings; throws sim::Fault.
sim::RunOptions MakeOptions(const AutoplayChoice& c) {
  sim::RunOptions o;
  o.rolls = c.rolls;
  o.seed = c.seeded ? c.seed : QtPlatform::ClockSeed();
  o.table.startingCash = game.startingCash;
  o.table.minimumBet = game.minimumBet;
  o.table.oddsMultiple = game.oddsMultiple;
  o.table.betsWorkOnComeOut = game.betsWorkOnComeOut;
  o.table.rules = CurrentTable().rules;
  o.winner = c.winner;
  o.unit = c.unit;
  o.topUps = false;           // no teller machine in the window
  o.watchdogEndsCall = true;  // a strategy's call that never returns ends the stretch, never the game
  if (c.rolls < 1) throw sim::Fault{"the rolls must be 1 or more"};
  if (c.unit < 1 || c.unit > 65535) throw sim::Fault{"the unit must be from 1 to 65535"};
  if (c.stopLoss < 0 || c.stopLoss > game.startingCash)
    throw sim::Fault{"the stop-loss must be from 1 to the starting cash $" + std::to_string(game.startingCash)};
  if (c.winGoal != 0 && (c.winGoal <= game.startingCash || c.winGoal > 1000000000))
    throw sim::Fault{"the goal must be above the starting cash $" + std::to_string(game.startingCash) +
                     " (and at most $1000000000)"};
  if (!c.dice.empty()) sim::ReadDiceFile(c.dice);  // a bad line is refused before anything is played
  if (IsLuaFile(c.strategy)) {
    if (!QFileInfo(QString::fromStdString(c.strategy)).isReadable())
      throw sim::Fault{c.strategy + ": the file cannot be read"};
    o.strategyFile = c.strategy;
  } else {
    if (!sim::StrategyBets(c.strategy, c.unit, o.bets))
      throw sim::Fault{"no strategy is named \"" + c.strategy + "\" (see zandek-sim run --help)"};
    if (c.unit < TableMinimum())
      throw sim::Fault{"the unit " + std::to_string(c.unit) + " is below the table minimum " +
                       std::to_string(TableMinimum())};
  }
  return o;
}

void ShowSummary(const sim::RunReport& report, const QString& stretch,
                 const std::vector<std::pair<int64_t, int64_t>>& money);

class Autoplay : public QObject {
 public:
  Autoplay(QtPlatform& platform, AutoplayChoice choice, bool quit)
      : platform_(platform), choice_(std::move(choice)), quit_(quit) {
    timer_.setInterval(choice_.pace == AutoplayPace::Instant ? 0 : choice_.pace == AutoplayPace::Fast ? 5 : 20);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    timer_.start();
    // A timer is not told again while its own call runs: the dialogs a roll brings up have their own.
    answerer_.setInterval(5);
    QObject::connect(&answerer_, &QTimer::timeout, this, [this] {
      if (busy_ && !pumping_) AnswerDialogs();
    });
    answerer_.start();
  }
  bool Started() const { return run_ != nullptr; }
  // Why the stretch ends after the roll played (the stop-loss or the goal reached); empty while it goes on.
  std::string MoneyEnded() const {
    sim::SessionRules rules;
    rules.bankroll = options_.table.startingCash;
    rules.stopLoss = choice_.stopLoss;
    rules.winGoal = choice_.winGoal;
    const int64_t money = run_->Money();
    const int end = rules.stopLoss > 0 || rules.winGoal > 0 ? sim::EndByMoney(money, rules) : -1;
    if (end == sim::EndStopLoss)
      return "the stop-loss of $" + std::to_string(rules.stopLoss) + " was reached (cash plus bets $" +
             std::to_string(money) + ")";
    if (end == sim::EndGoal)
      return "the goal of $" + std::to_string(rules.winGoal) + " was reached (cash plus bets $" +
             std::to_string(money) + ")";
    return {};
  }
  void AskStop() { stopAsked_ = true; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Begin();
  void Tick();
  // Tick plays no roll in a call where this returns true.
  bool AnswerDialogs();
  void ShowLine();
  void Announce(int64_t roll);
  void Redraw();
  void CleanUp();
  void Finish();
  void Fail(const std::string& what);
  bool Waited(int ms) const { return clock_.elapsed() >= ms; }

  QtPlatform& platform_;
  AutoplayChoice choice_;
  bool quit_;
  sim::RunOptions options_;
  std::vector<sim::DiceThrow> dice_;
  // Cash plus bets as (roll, money) from roll 0, every `moneyStride_` rolls and at the end: the summary's chart.
  std::vector<std::pair<int64_t, int64_t>> money_;
  int64_t moneyStride_ = 1;
  std::unique_ptr<sim::StrategyRun> run_;
  QTimer timer_;
  QTimer answerer_;
  QElapsedTimer clock_;  // since the latest thing done
  QElapsedTimer played_;
  QString caption_;
  int pace_ = 0;  // milliseconds a dialog or a roll shows at Watch pace, a roll at Fast pace
  // The roll the caption names: the one in progress, else the last one played. A stop comes once it has
  // been played, so the summary counts the rolls the caption last told.
  int64_t announced_ = 1;
  bool busy_ = false;
  bool pumping_ = false;  // the player's events handled while the strategy's call runs
  bool stopAsked_ = false;
  DialogAnswerer dialogs_;
  int64_t betAnsweredFor_ = -1;  // the offer whose bet dialog has had its answer
};

// The autoplay in progress, if any.
Autoplay* Playing() {
  return static_cast<Autoplay*>(TheWindow().autoplay.playing.get());
}

// How long an Instant stretch plays between two looks at the player's keys (and two writes of its rolls
// into the journal).
constexpr qint64 kSliceMs = 40;

QString Line(int64_t roll, int64_t rolls) {
  return QStringLiteral("Autoplay: roll %1 of %2 - Escape stops").arg(roll).arg(rolls);
}

void Autoplay::Begin() {
  // A strategy that cannot start (a Lua file that fails at its first roll) leaves the table as it stands.
  if (const std::string why = CheckAutoplay(choice_); !why.empty()) {
    Fail(why);
    return;
  }
  try {
    // With a seed or recorded dice, from the start zandek-sim run plays from: a new game (the one in play is
    // kept, as at a New), every bet working as the settings say. Without either, on the table as it stands.
    if (choice_.seeded || !choice_.dice.empty()) {
      CarryOutMenu(kMenuNew);
      if (game.allBetsOff == 1) CarryOutMenu(kMenuAllBetsOff);
    }
    options_ = MakeOptions(choice_);
    // A Lua strategy runs beside the window, which goes on taking the player's keys while it thinks;
    // Escape ends its call.
    options_.pump = [this] {
      pumping_ = true;
      QCoreApplication::processEvents();
      pumping_ = false;
      return !stopAsked_;
    };
    if (!choice_.dice.empty()) {
      // The recorded throws, handed to the platform a roll at a time as a played script's are.
      dice_ = sim::ReadDiceFile(choice_.dice);
      options_.dice = &dice_;
      QtPlatform* platform = &platform_;
      options_.scriptDraws = [platform](const int32_t* draws, int count) { platform->ScriptDraws(draws, count); };
      options_.rolls = std::min<int64_t>(options_.rolls, int64_t(dice_.size()));
    }
    CurrentTable().answering = choice_.pace == AutoplayPace::Watch ? Answering::Shown : Answering::ByStrategy;
    QtPlatform* p = &platform_;
    // The player's input is the stretch's from here: a Lua script's main chunk runs beside the window.
    caption_ = platform_.MainWindow()->windowTitle();
    qApp->installEventFilter(this);
    run_ = std::make_unique<sim::StrategyRun>(options_, [p](int item) { return p->MenuItemEnabled(item); });
  } catch (const sim::Fault& fault) {
    CurrentTable().answering = Answering::Shown;
    run_.reset();
    Fail(fault.what);
    return;
  }
  // Fast: a quarter of Watch's pause after each roll (100 ms: about ten rolls a second), a pace a player can
  // follow, the table and History drawn after each.
  pace_ = choice_.pace == AutoplayPace::Watch  ? ReplayPaceMs()
          : choice_.pace == AutoplayPace::Fast ? ReplayPaceMs() / 4
                                               : 0;
  moneyStride_ = std::max<int64_t>(1, options_.rolls / 20000);
  money_.assign(1, {0, run_->Money()});
  ModifyMenu(kMenuAutoplay, "Stop A&utoplay", false);
  if (choice_.pace != AutoplayPace::Watch) HoldJournalSyncs(true);
  played_.start();
  clock_.start();
  Announce(1);
}

// What the player sees of a table that nobody watches while it plays (Fast, Instant) is drawn as shown.
template <typename Draw>
void DrawAsSeen(Draw draw) {
  Table& t = CurrentTable();
  // The previous mode is put back afterwards, so the strategy goes on answering at Fast and
  // Instant pace.
  const Answering was = t.answering;
  t.answering = Answering::Shown;
  draw();
  t.answering = was;
}

// Also called when a key or click is refused, to remind the player how to stop.
void Autoplay::ShowLine() {
  const QString line = Line(announced_, options_.rolls);
  platform_.MainWindow()->setWindowTitle(line);
  DrawAsSeen([&line] { ShowBetNote(line.toStdString()); });
}

void Autoplay::Announce(int64_t roll) {
  announced_ = roll;
  ShowLine();
}

void Autoplay::Redraw() {
  // A table nobody watches draws nothing: it is drawn as the player sees it, once, and the History
  // window with it.
  DrawAsSeen([] {
    RepaintTable();
    DrawStatusLine();
    DrawHistoryWindow();
  });
}

bool Autoplay::AnswerDialogs() {
  // The strategy's answers, as the simulator's table gives them; a bet dialog back for one offer (after
  // a refusal) is left with Escape, as the simulator's table leaves it.
  DialogAnswers answers;
  // The winner dialog as the table told it when it showed it.
  answers.winnerButton = [this](QWidget*) { return sim::WinnerButton(run_->ChooseWinner(TheWindow().autoplay.shown)); };
  answers.betAnswer = [this](std::string& amount, bool& takeBack) {
    amount = run_->OfferedAmount();
    takeBack = run_->OfferedTakeBack();
    betAnsweredFor_ = run_->Offers();
  };
  answers.betAnswered = [this] { return betAnsweredFor_ == run_->Offers(); };
  return dialogs_.Step(platform_, pace_, clock_, answers);
}

void Autoplay::Tick() {
  if (!run_) {
    if (platform_.AwaitsInput()) Begin();
    return;
  }
  if (busy_) return;
  if (AnswerDialogs() || !platform_.AwaitsInput() || !Waited(pace_)) return;
  if ((stopAsked_ && run_->rolls() >= announced_) || run_->rolls() >= options_.rolls || !run_->Stopped().empty() ||
      !MoneyEnded().empty()) {
    Finish();
    return;
  }
  // Instant: rolls for a slice of kSliceMs between two looks at the player's keys, however long the
  // strategy takes over a roll (a slow one plays fewer in it, never more time); Fast and Watch: one.
  const bool instant = choice_.pace == AutoplayPace::Instant;
  if (!instant) Announce(run_->rolls() + 1);
  busy_ = true;
  if (instant) platform_.HoldMenuChanges(true);  // the menus as the slice leaves them, shown once
  try {
    QElapsedTimer slice;
    slice.start();
    for (int64_t i = 0; run_->rolls() < options_.rolls && run_->Stopped().empty() && MoneyEnded().empty(); ++i) {
      if (i > 0 && (!instant || slice.elapsed() >= kSliceMs)) break;
      run_->Roll();
      if (run_->rolls() % moneyStride_ == 0 && run_->rolls() > money_.back().first)
        money_.emplace_back(run_->rolls(), run_->Money());
    }
  } catch (const sim::Fault& fault) {
    platform_.HoldMenuChanges(false);
    busy_ = false;
    if (stopAsked_) {
      // The player stopped the strategy's call in progress: the stretch ends with the rolls played.
      if (choice_.pace != AutoplayPace::Watch) WriteHeldJournal();
      Finish();
      return;
    }
    Fail(fault.what);
    return;
  }
  platform_.HoldMenuChanges(false);
  busy_ = false;
  if (choice_.pace != AutoplayPace::Watch) WriteHeldJournal();  // a batch of rolls, in one write
  if (choice_.pace == AutoplayPace::Fast) Redraw();
  Announce(run_->rolls());
  clock_.restart();
}

void Autoplay::CleanUp() {
  timer_.stop();
  answerer_.stop();
  qApp->removeEventFilter(this);
  HoldJournalSyncs(false);
  CurrentTable().answering = Answering::Shown;
  platform_.SeedFromClock();  // the player's own dice again
  if (!caption_.isEmpty()) platform_.MainWindow()->setWindowTitle(caption_);
  ModifyMenu(kMenuAutoplay, "A&utoplay...", false);
  ShowBetNote("");
  Redraw();
}

void Autoplay::Finish() {
  const sim::RunReport report = run_->Report(double(played_.elapsed()) / 1000.0);
  std::string stopped = run_->Stopped().empty() ? MoneyEnded() : run_->Stopped();
  if (run_->rolls() > money_.back().first) money_.emplace_back(run_->rolls(), run_->Money());
  std::vector<std::pair<int64_t, int64_t>> money = std::move(money_);
  if (stopped.empty() && !dice_.empty() && report.rolls == int64_t(dice_.size()) && choice_.rolls > report.rolls)
    stopped = "the recorded dice ended after " + std::to_string(dice_.size()) + " throws";
  run_.reset();
  CleanUp();
  const QString name = QFileInfo(QString::fromStdString(choice_.strategy)).fileName();
  const QString stretch =
      QStringLiteral("this stretch: %1 rolls of %2, seed %3").arg(report.rolls).arg(name).arg(options_.seed);
  if (quit_) {
    if (!stopped.empty())
      std::printf("autoplay stopped before roll %lld: %s\n", static_cast<long long>(report.rolls + 1), stopped.c_str());
    std::printf("autoplay done: %lld rolls, wagered %lld, net %lld\n", static_cast<long long>(report.rolls),
                static_cast<long long>(report.wagered), static_cast<long long>(report.net));
    std::fflush(stdout);
    QTimer::singleShot(0, [] {
      TheWindow().autoplay.playing.reset();
      WindowPlatform().MainWindow()->close();  // the game ends as when the player closes it
    });
    return;
  }
  QTimer::singleShot(0, [report, stretch, stopped, money] {
    TheWindow().autoplay.playing.reset();
    if (!stopped.empty())
      QMessageBox::information(WindowPlatform().MainWindow(), QStringLiteral("Autoplay"),
                               QStringLiteral("Autoplay stopped: %1.").arg(QString::fromStdString(stopped)));
    ShowSummary(report, stretch, money);
  });
}

void Autoplay::Fail(const std::string& what) {
  run_.reset();
  if (!caption_.isEmpty() || timer_.isActive()) CleanUp();
  if (quit_) {
    std::fprintf(stderr, "zandek: autoplay: %s\n", what.c_str());
    FreeBitmaps();
    WindowPlatform().CloseMainWindow();
    std::exit(2);
  }
  const QString text = QStringLiteral("%1\n\nThe table is yours as it stands.").arg(QString::fromStdString(what));
  QTimer::singleShot(0, [text] {
    TheWindow().autoplay.playing.reset();
    QMessageBox::warning(WindowPlatform().MainWindow(), QStringLiteral("Autoplay"), text);
  });
}

bool Autoplay::eventFilter(QObject* watched, QEvent* event) {
  // The player's input only: the Escape the autoplay posts itself (a bet dialog back after a refusal is
  // left with it) goes to its dialog. The player's keys may come through the accessibility bridge, which
  // posts them again once the screen reader has seen them: a key is the player's unless the game pressed it.
  const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
  if (key ? dynamic_cast<AnsweringKey*>(event) != nullptr : !event->spontaneous()) return false;
  switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
      // The keys of a side window (Help, History, Bet Odds) are its own: Escape closes it, not the stretch.
      // A key comes to the window system's window first, then to the widget with the focus.
      if (watched != nullptr) {
        const QWidget* window = nullptr;
        if (watched->isWidgetType()) {
          window = static_cast<QWidget*>(watched)->window();
        } else if (watched->isWindowType()) {
          for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == watched) window = w;
        }
        if (window != nullptr && window != platform_.MainWindow() && !window->isModal()) return false;
      }
      break;
    default:
      break;
  }
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // No shortcut of the menus runs while autoplay plays: the key comes here as a key press.
      event->accept();
      return true;
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        stopAsked_ = true;
        return true;
      }
      if (watched == nullptr || !watched->isWidgetType()) return false;
      ShowLine();
      return true;  // refused, never queued
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      if (watched == nullptr || !watched->isWidgetType()) return false;
      // The menu bar opens its menus; of their items only "Stop Autoplay" can be chosen.
      if (qobject_cast<QMenuBar*>(watched) != nullptr) return false;
      if (auto* menu = qobject_cast<QMenu*>(watched)) {
        if (event->type() != QEvent::MouseButtonRelease) return false;
        QAction* at = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (at != nullptr && at == platform_.MenuAction(kMenuAutoplay)) {
          stopAsked_ = true;
          menu->close();
          return true;
        }
        return at != nullptr;
      }
      // A click on a dialog the autoplay answers, or on the table: refused.
      if (static_cast<QWidget*>(watched)->window() == platform_.MainWindow() ||
          static_cast<QWidget*>(watched)->window() == platform_.DialogWindow(kWinnerDialog) ||
          static_cast<QWidget*>(watched)->window() == platform_.DialogWindow(kBetDialog)) {
        if (event->type() == QEvent::MouseButtonPress) ShowLine();
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

// ---- the summary ----------------------------------------------------------------------------------------

void ShowSummary(const sim::RunReport& report, const QString& stretch,
                 const std::vector<std::pair<int64_t, int64_t>>& money) {
  if (TheWindow().autoplay.summary) TheWindow().autoplay.summary->close();
  auto* window = new QDialog(WindowPlatform().MainWindow());
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(QStringLiteral("Autoplay Summary"));
  auto* layout = new QVBoxLayout(window);
  // The stretch's cash plus bets roll by roll, above its figures.
  auto* chart = new PictureArea(QSize(kStretchChartWidth, kStretchChartHeight), Qt::white, window);
  chart->setObjectName(QStringLiteral("autoplayChart"));
  chart->setFixedSize(kStretchChartWidth, kStretchChartHeight);
  // Drawn once: the area keeps its picture.
  WindowPlatform().SetDrawingSurface(kStretchChartDialog, kChartPicture, chart);
  DrawStretchChart(money);
  WindowPlatform().SetDrawingSurface(kStretchChartDialog, kChartPicture, nullptr);
  layout->addWidget(chart, 0, Qt::AlignHCenter);
  auto* text = new QPlainTextEdit(window);
  text->setReadOnly(true);
  // A caret that the arrows move: a screen reader reads the text line by line.
  text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text->setObjectName(QStringLiteral("autoplaySummary"));
  text->setPlainText(QString::fromStdString(sim::StretchSummaryText(report, stretch.toStdString())));
  // Every line whole: as wide as the longest line the summary writes, never wrapped.
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  const QFontMetrics metrics(text->font());
  const int widest = metrics.horizontalAdvance(QString(sim::kStretchSummaryWidth, QLatin1Char('M')));
  text->setMinimumSize(std::max(640, widest + 2 * int(text->document()->documentMargin()) + 2 * text->frameWidth() +
                                         text->verticalScrollBar()->sizeHint().width()),
                       360);
  layout->addWidget(text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, window);
  QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QWidget::close);
  layout->addWidget(buttons);
  // What a screen reader says as it opens: the stretch's end and its net.
  window->setAccessibleDescription(QStringLiteral("Autoplay ended after %1 %2, net %3, cash %4.")
                                       .arg(report.rolls)
                                       .arg(report.rolls == 1 ? QStringLiteral("roll") : QStringLiteral("rolls"))
                                       .arg(QString::fromStdString(Dollars(report.net)))
                                       .arg(QString::fromStdString(Dollars(game.cash))));
  TheWindow().autoplay.summary = window;
  window->show();
}

// ---- the dialog -----------------------------------------------------------------------------------------

// The last choices are kept in the settings file, in a section of their own.
constexpr const char* kSection = "Autoplay";
constexpr const char* kFile = "Zandek!.ini";

void ReadLastChoice() {
  if (TheWindow().autoplay.lastChoiceRead) return;
  TheWindow().autoplay.lastChoiceRead = true;
  Platform& p = CurrentPlatform();
  const QSettings ini(QString::fromStdString(QtPlatform::SettingsFolder()) + QLatin1Char('/') + QLatin1String(kFile),
                      QSettings::IniFormat);
  TheWindow().autoplay.lastChoice.strategy = ini.value(QStringLiteral("Autoplay/strategy")).toString().toStdString();
  TheWindow().autoplay.lastChoice.unit = std::clamp(p.GetPrivateProfileInt(kSection, "unit", 10, kFile), 1, 65535);
  // The rolls as written, past what the settings file's 16-bit reader gives back (65535).
  bool rollsRead = false;
  const qlonglong rolls = ini.value(QStringLiteral("Autoplay/rolls")).toLongLong(&rollsRead);
  TheWindow().autoplay.lastChoice.rolls = rollsRead ? std::clamp<qlonglong>(rolls, 1, 100000000) : 100;
  TheWindow().autoplay.lastChoice.winner =
      WinnerChoice(std::clamp(p.GetPrivateProfileInt(kSection, "winner", 1, kFile), 0, 2));
  TheWindow().autoplay.lastChoice.pace =
      AutoplayPace(std::clamp(p.GetPrivateProfileInt(kSection, "pace", 1, kFile), 0, 2));
  TheWindow().autoplay.lastChoice.dice = ini.value(QStringLiteral("Autoplay/dice")).toString().toStdString();
  TheWindow().autoplay.lastChoice.stopLoss = std::max(0, p.GetPrivateProfileInt(kSection, "stopLoss", 0, kFile));
  TheWindow().autoplay.lastChoice.winGoal = std::max(0, p.GetPrivateProfileInt(kSection, "winGoal", 0, kFile));
  const QString seed = ini.value(QStringLiteral("Autoplay/seed")).toString();
  bool ok = false;
  TheWindow().autoplay.lastChoice.seed = seed.toUInt(&ok);
  TheWindow().autoplay.lastChoice.seeded = ok;
}

void WriteLastChoice() {
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"strategy", TheWindow().autoplay.lastChoice.strategy},
      {"unit", std::to_string(TheWindow().autoplay.lastChoice.unit)},
      {"rolls", std::to_string(TheWindow().autoplay.lastChoice.rolls)},
      {"winner", std::to_string(int(TheWindow().autoplay.lastChoice.winner))},
      {"pace", std::to_string(int(TheWindow().autoplay.lastChoice.pace))},
      {"seed",
       TheWindow().autoplay.lastChoice.seeded ? std::to_string(TheWindow().autoplay.lastChoice.seed) : std::string()},
      {"stopLoss", std::to_string(TheWindow().autoplay.lastChoice.stopLoss)},
      {"winGoal", std::to_string(TheWindow().autoplay.lastChoice.winGoal)},
      {"dice", TheWindow().autoplay.lastChoice.dice},
  };
  std::string error;
  if (!CurrentPlatform().WritePrivateProfileStrings(kSection, entries, kFile, error))
    QMessageBox::warning(WindowPlatform().MainWindow(), QStringLiteral("Autoplay"), QString::fromStdString(error));
}

void OpenAutoplayDialog() {
  ReadLastChoice();
  QDialog dialog(WindowPlatform().MainWindow());
  dialog.setWindowTitle(QStringLiteral("Autoplay"));
  auto* form = new QFormLayout(&dialog);
  auto* strategy = new QComboBox(&dialog);
  strategy->setObjectName(QStringLiteral("strategy"));
  for (const std::string& name : sim::StrategyNames())
    strategy->addItem(QString::fromStdString(name), QString::fromStdString(name));
  for (const QString& file : ShippedStrategies()) strategy->addItem(QFileInfo(file).fileName(), file);
  strategy->addItem(QStringLiteral("Lua file..."), QString());
  const int last = TheWindow().autoplay.lastChoice.strategy.empty()
                       ? 0
                       : strategy->findData(QString::fromStdString(TheWindow().autoplay.lastChoice.strategy));
  if (last >= 0) {
    strategy->setCurrentIndex(last);
  } else if (!TheWindow().autoplay.lastChoice.strategy.empty()) {
    strategy->insertItem(strategy->count() - 1,
                         QFileInfo(QString::fromStdString(TheWindow().autoplay.lastChoice.strategy)).fileName(),
                         QString::fromStdString(TheWindow().autoplay.lastChoice.strategy));
    strategy->setCurrentIndex(strategy->count() - 2);
  }
  QObject::connect(strategy, &QComboBox::activated, &dialog, [strategy, &dialog](int index) {
    if (!strategy->itemData(index).toString().isEmpty()) return;
    const QString file = QFileDialog::getOpenFileName(&dialog, QStringLiteral("Lua Strategy"), QString(),
                                                      QStringLiteral("Lua strategies (*.lua)"));
    if (file.isEmpty()) {
      strategy->setCurrentIndex(0);
      return;
    }
    strategy->insertItem(index, QFileInfo(file).fileName(), file);
    strategy->setCurrentIndex(index);
  });
  form->addRow(QStringLiteral("&Strategy"), strategy);
  auto* unit = new QSpinBox(&dialog);
  unit->setObjectName(QStringLiteral("unit"));
  unit->setRange(1, 65535);
  unit->setValue(TheWindow().autoplay.lastChoice.unit);
  form->addRow(QStringLiteral("U&nit"), unit);
  auto* rolls = new QSpinBox(&dialog);
  rolls->setObjectName(QStringLiteral("rolls"));
  rolls->setRange(1, 100000000);
  rolls->setValue(int(TheWindow().autoplay.lastChoice.rolls));
  form->addRow(QStringLiteral("&Rolls"), rolls);
  auto* winner = new QComboBox(&dialog);
  winner->setObjectName(QStringLiteral("winner"));
  winner->addItem(QStringLiteral("Same Bet (Take Winnings)"));
  winner->addItem(QStringLiteral("Parlay Bet (Let it Ride!)"));
  winner->addItem(QStringLiteral("Take Winnings and Bet Back"));
  winner->setCurrentIndex(TheWindow().autoplay.lastChoice.winner == WinnerChoice::Same     ? 0
                          : TheWindow().autoplay.lastChoice.winner == WinnerChoice::Parlay ? 1
                                                                                           : 2);
  form->addRow(QStringLiteral("&Winners"), winner);
  auto* pace = new QComboBox(&dialog);
  pace->setObjectName(QStringLiteral("pace"));
  pace->addItem(QStringLiteral("Watch"));
  pace->addItem(QStringLiteral("Fast"));
  pace->addItem(QStringLiteral("Instant"));
  pace->setCurrentIndex(int(TheWindow().autoplay.lastChoice.pace));
  form->addRow(QStringLiteral("&Pace"), pace);
  auto* seed = new QLineEdit(&dialog);
  seed->setObjectName(QStringLiteral("seed"));
  seed->setPlaceholderText(QStringLiteral("random dice"));
  if (TheWindow().autoplay.lastChoice.seeded) seed->setText(QString::number(TheWindow().autoplay.lastChoice.seed));
  form->addRow(QStringLiteral("S&eed"), seed);
  // Dollars: the stretch ends once that much is lost, or once cash plus bets reaches the goal.
  auto money = [&dialog](const char* name, int64_t value) {
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(QLatin1String(name));
    edit->setPlaceholderText(QStringLiteral("none"));
    if (value > 0) edit->setText(QString::number(value));
    return edit;
  };
  auto* stopLoss = money("stopLoss", TheWindow().autoplay.lastChoice.stopLoss);
  form->addRow(QStringLiteral("Stop-&loss $"), stopLoss);
  auto* winGoal = money("winGoal", TheWindow().autoplay.lastChoice.winGoal);
  form->addRow(QStringLiteral("&Goal $"), winGoal);
  // Recorded throws instead of the seed's dice: a file of "3 4" lines, CSV rows or a session script.
  auto* dice = new QLineEdit(&dialog);
  dice->setObjectName(QStringLiteral("dice"));
  dice->setPlaceholderText(QStringLiteral("none"));
  dice->setText(QString::fromStdString(TheWindow().autoplay.lastChoice.dice));
  auto* diceRow = new QHBoxLayout;
  diceRow->addWidget(dice, 1);
  auto* browse = new QPushButton(QStringLiteral("&Browse..."), &dialog);
  browse->setObjectName(QStringLiteral("diceBrowse"));
  QObject::connect(browse, &QPushButton::clicked, &dialog, [dice, &dialog] {
    const QString file = QFileDialog::getOpenFileName(&dialog, QStringLiteral("Recorded Dice"), dice->text());
    if (!file.isEmpty()) dice->setText(file);
  });
  diceRow->addWidget(browse);
  auto* diceLabel = new QLabel(QStringLiteral("&Dice file"), &dialog);
  diceLabel->setBuddy(dice);
  form->addRow(diceLabel, diceRow);
  // What the stretch does to the game in play, said before the player confirms.
  auto* startNote = new QLabel(&dialog);
  startNote->setObjectName(QStringLiteral("startNote"));
  startNote->setWordWrap(true);
  auto tellStart = [startNote, seed, dice] {
    startNote->setText(seed->text().trimmed().isEmpty() && dice->text().trimmed().isEmpty()
                           ? QStringLiteral("Without a seed or a dice file the strategy plays on the table as it "
                                            "stands.")
                           : QStringLiteral("A seed or a dice file starts a new game, with the dice zandek-sim run "
                                            "throws for it; the game in play is kept in Recent Sessions."));
  };
  tellStart();
  QObject::connect(seed, &QLineEdit::textChanged, startNote, tellStart);
  QObject::connect(dice, &QLineEdit::textChanged, startNote, tellStart);
  form->addRow(startNote);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  form->addRow(buttons);
  AutoplayChoice choice;
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
    choice.strategy = strategy->currentData().toString().toStdString();
    choice.unit = unit->value();
    choice.rolls = rolls->value();
    choice.winner = winner->currentIndex() == 0   ? WinnerChoice::Same
                    : winner->currentIndex() == 1 ? WinnerChoice::Parlay
                                                  : WinnerChoice::TakeDown;
    choice.pace = AutoplayPace(pace->currentIndex());
    bool ok = true;
    const QString seedText = seed->text().trimmed();
    choice.seeded = !seedText.isEmpty();
    if (choice.seeded) choice.seed = seedText.toUInt(&ok);
    std::string why = ok ? std::string() : "the seed must be a whole number from 0 to 4294967295";
    auto dollars = [&why](QLineEdit* edit, const char* what, int64_t& into) {
      const QString text = edit->text().trimmed();
      bool read = true;
      into = text.isEmpty() ? 0 : text.toLongLong(&read);
      if (!text.isEmpty() && (!read || into < 1) && why.empty())
        why = std::string("the ") + what + " must be a whole number of dollars, or empty";
    };
    choice.dice = dice->text().trimmed().toStdString();
    dollars(stopLoss, "stop-loss", choice.stopLoss);
    dollars(winGoal, "goal", choice.winGoal);
    if (why.empty()) why = CheckAutoplay(choice);
    if (!why.empty()) {
      QMessageBox::warning(&dialog, QStringLiteral("Autoplay"), QString::fromStdString(why));
      return;
    }
    dialog.accept();
  });
  if (dialog.exec() != QDialog::Accepted) return;
  TheWindow().autoplay.lastChoice = choice;
  WriteLastChoice();
  StartAutoplay(choice, false);
}

void AutoplayCommand() {
  if (Playing() != nullptr) {
    Playing()->AskStop();
    return;
  }
  if (SessionPlaying()) return;
  OpenAutoplayDialog();
}

}  // namespace

// The folders of the shipped Lua strategies: installed beside the program, else in the source tree.
QStringList ShippedStrategies() {
  QStringList files;
  const QStringList folders = {QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zandek/strategies"),
                               QStringLiteral(ZANDEK_STRATEGIES_DIR)};
  for (const QString& folder : folders) {
    const QDir dir(folder);
    if (!dir.exists()) continue;
    for (const QString& name : dir.entryList({QStringLiteral("*.lua")}, QDir::Files, QDir::Name))
      files << dir.absoluteFilePath(name);
    // The first folder holding any Lua file wins; the two are never mixed, so no strategy is
    // listed twice.
    if (!files.isEmpty()) break;
  }
  return files;
}

void WireAutoplay(QtPlatform& platform) {
  TheWindow().platform = &platform;
  InstallMenuCommand(kMenuAutoplay, AutoplayCommand);
  // Each winner dialog the table shows, as it shows it, for the strategy's answer.
  WindowOwner::AutoplayPart& part = TheWindow().autoplay;
  CurrentTable().listeners.winnerShown.push_back(
      {&part, [&part](int32_t total, int32_t bet, int32_t winnings, const std::string& name) {
         part.shown = WinnerShown{name, total, bet, winnings};
       }});
}

std::string CheckAutoplay(const AutoplayChoice& choice) {
  try {
    // Its first roll on a table of its own that nobody sees, from the window's settings: a strategy that
    // fails there cannot start.
    sim::RunOptions trial = MakeOptions(choice);
    trial.rolls = 1;
    sim::StrategyRun run(trial);
    run.Roll();
  } catch (const sim::Fault& fault) {
    return fault.what;
  }
  return {};
}

void StartAutoplay(const AutoplayChoice& choice, bool quit) {
  if (Playing() != nullptr) return;
  TheWindow().autoplay.playing = std::make_unique<Autoplay>(WindowPlatform(), choice, quit);
}

void ForgetAutoplayChoices() {
  TheWindow().autoplay.lastChoice = AutoplayChoice{};
  TheWindow().autoplay.lastChoiceRead = false;
}

bool AutoplayPlaying() {
  return Playing() != nullptr;
}

// Accepts the exact lower-case words only; on false, `pace` keeps its value.
bool ReadAutoplayPace(const std::string& word, AutoplayPace& pace) {
  if (word == "watch")
    pace = AutoplayPace::Watch;
  else if (word == "fast")
    pace = AutoplayPace::Fast;
  else if (word == "instant")
    pace = AutoplayPace::Instant;
  else
    return false;
  return true;
}
