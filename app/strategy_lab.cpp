// The strategy lab's window: the choices, a run of sessions on every core with its progress and a stop,
// the charts drawn through the platform and the table of figures, all fed by sim/lab.
#include "app/strategy_lab.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "app/main_autoplay.h"
#include "app/window_owner.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_widgets.h"
#include "shell/shell.h"
#include "sim/lab.h"
#include "sim/shards.h"
#include "sim/strategy.h"

namespace {

// Plays chosen strategies against each other on a background thread and shows the outcome as
// charts and a table. Start gathers the choices and the game's settings, hands them to
// sim::LabSetUp and starts the worker; the worker touches no widget and leaves its outcome in
// result_ or fault_. A timer on the window's thread runs Poll, which moves the bar and, once
// finished_ is set, joins the worker and shows the figures. A joinable worker_ is what counts as
// running, so a new run can start only after Poll has joined the last one. Stopping is a request
// through stopAsked_, made by the Stop button, by closing and by the destructor.
class LabWindow : public QWidget {
 public:
  explicit LabWindow(QtPlatform& platform) : QWidget(nullptr, Qt::Window), platform_(platform) {
    setWindowTitle(QStringLiteral("ZANDEK! Strategy Lab"));
    setObjectName(QStringLiteral("strategyLab"));
    // Qt leaves this window out when it decides whether the last window has closed, so an open lab
    // does not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* top = new QHBoxLayout;
    auto* form = new QFormLayout;
    const char* const preset[sim::kLabMostStrategies] = {"pass-odds", "iron-cross", "", ""};
    for (int i = 0; i < sim::kLabMostStrategies; ++i) {
      auto* box = new QComboBox(this);
      box->setObjectName(QStringLiteral("strategy%1").arg(i + 1));
      box->setEditable(true);  // bets as NAME=AMOUNT+... may be typed
      box->addItem(QStringLiteral("(none)"), QString());
      for (const std::string& name : sim::StrategyNames())
        box->addItem(QString::fromStdString(name), QString::fromStdString(name));
      for (const QString& file : ShippedStrategies()) box->addItem(QFileInfo(file).fileName(), file);
      // findData gives -1 for a preset name that is not in the list, and max turns that into index
      // 0, "(none)".
      box->setCurrentIndex(std::max(0, box->findData(QString::fromLatin1(preset[i]))));
      if (preset[i][0] == '\0') box->setCurrentIndex(0);
      strategies_[i] = box;
      form->addRow(QStringLiteral("Strategy &%1").arg(i + 1), box);
    }
    auto spin = [this, form](const char* name, const QString& label, int low, int high, int value,
                             const QString& special = QString()) {
      auto* s = new QSpinBox(this);
      s->setObjectName(QLatin1String(name));
      s->setRange(low, high);
      s->setValue(value);
      // Qt shows the special text in place of the lowest value, so a stop-loss or goal of 0 reads
      // "none"; this works because those two ranges begin at 0.
      if (!special.isEmpty()) s->setSpecialValueText(special);
      form->addRow(label, s);
      return s;
    };
    unit_ = spin("unit", QStringLiteral("U&nit $"), 1, 65535, 10);
    bankroll_ = spin("bankroll", QStringLiteral("&Bankroll $"), 1, int(sim::kMostBankroll), 300);
    stopLoss_ =
        spin("stopLoss", QStringLiteral("Stop-&loss $"), 0, int(sim::kMostBankroll), 150, QStringLiteral("none"));
    winGoal_ = spin("winGoal", QStringLiteral("&Goal $"), 0, 1000000000, 450, QStringLiteral("none"));
    sessions_ = spin("sessions", QStringLiteral("S&essions"), 1, int(sim::kMostSessions), 4000);
    rolls_ = spin("rolls", QStringLiteral("&Rolls a session"), 1, int(sim::kMostSessionRolls), 300);
    // A spin box holds an int, so the highest seed is the highest int; with 0 as the lowest, the
    // cast to uint32_t in Start never meets a negative number.
    seed_ = spin("seed", QStringLiteral("See&d"), 0, 2147483647, 1);
    run_ = new QPushButton(QStringLiteral("&Run"), this);
    run_->setObjectName(QStringLiteral("run"));
    run_->setDefault(true);
    stop_ = new QPushButton(QStringLiteral("S&top"), this);
    stop_->setObjectName(QStringLiteral("stop"));
    stop_->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(run_);
    buttons->addWidget(stop_);
    form->addRow(buttons);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setRange(0, 1000);
    progress_->setValue(0);
    form->addRow(progress_);
    status_ = new QLabel(QStringLiteral("On the table's settings, every core at work."), this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    form->addRow(status_);
    top->addLayout(form);
    area_ = new PictureArea(QSize(sim::kLabChartWidth, sim::kLabChartHeight), Qt::white, this);
    area_->setFixedSize(sim::kLabChartWidth, sim::kLabChartHeight);
    top->addWidget(area_, 0, Qt::AlignTop);
    // The charts are drawn through the platform onto this area, so it is registered before the
    // first DrawCharts at the end of the constructor and taken back in the destructor.
    platform_.SetDrawingSurface(sim::kLabDialog, sim::kLabPicture, area_);
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("figures"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(table_, 1);
    QObject::connect(run_, &QPushButton::clicked, this, [this] { Start(); });
    // Only asks: the buttons change back when Poll sees that the worker has finished.
    QObject::connect(stop_, &QPushButton::clicked, this, [this] { stopAsked_ = true; });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    QObject::connect(escape, &QShortcut::activated, this, &QWidget::close);
    timer_.setInterval(100);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    resize(1000, 720);
    DrawCharts(nullptr, "Choose up to four strategies and press Run.");
  }
  // The charts of the figures there are (else the message), drawn again when the area is made anew at a zoom.
  void DrawCharts(const sim::CompareReport* report, const std::string& message) {
    // Remembers what is on show so that DrawChartsAgain can repeat it. No lock is taken here,
    // because Poll and DrawChartsAgain call this with mutex_ already held and a std::mutex cannot
    // be locked twice by one thread.
    chartsOfReport_ = report != nullptr;
    chartMessage_ = message;
    sim::DrawLabCharts(report, message);
  }
  void DrawChartsAgain() {
    std::lock_guard<std::mutex> lock(mutex_);
    // result_ may still hold the last run's report while a new run plays; chartsOfReport_ is false
    // then, so the message is drawn again and not the old figures.
    DrawCharts(chartsOfReport_ && result_ ? &*result_ : nullptr, chartMessage_);
  }

  ~LabWindow() override {
    stopAsked_ = true;
    // Destroying a std::thread that is still joinable ends the program, and the worker uses this
    // object's members, so the destructor waits for it after asking it to stop.
    if (worker_.joinable()) worker_.join();
    if (!platformGone) platform_.SetDrawingSurface(sim::kLabDialog, sim::kLabPicture, nullptr);
  }
  bool platformGone = false;  // the game has ended: its platform is going
  LabWindow(const LabWindow&) = delete;
  LabWindow& operator=(const LabWindow&) = delete;

  bool Running() const { return worker_.joinable(); }

 protected:
  void closeEvent(QCloseEvent* event) override {
    // The window is not waited for here: the timer keeps running, and Poll joins the worker and
    // sets the buttons back even while the window is hidden.
    stopAsked_ = true;  // a run in progress ends with the window
    QWidget::closeEvent(event);
  }

 private:
  // The word a strategy box gives: the file of a shipped Lua strategy, else what it shows.
  std::string Word(const QComboBox* box) const {
    // Looked up by the text and not by the current index, which in an editable box can stay on the
    // last chosen item while something else is typed. "(none)" gives an empty word, and a shipped
    // file gives its path although the box shows only the file name.
    const int at = box->findText(box->currentText());
    if (at >= 0) return box->itemData(at).toString().toStdString();
    return box->currentText().trimmed().toStdString();
  }

  void Start() {
    // While a worker is joinable it reads contenders_ and rules_ by reference, so they must not be
    // set up again; assigning to a joinable worker_ would also end the program.
    if (Running()) return;
    sim::LabChoice choice;
    for (const QComboBox* box : strategies_) choice.strategies.push_back(Word(box));
    choice.unit = unit_->value();
    choice.bankroll = bankroll_->value();
    choice.stopLoss = stopLoss_->value();
    choice.winGoal = winGoal_->value();
    choice.sessions = sessions_->value();
    choice.rolls = rolls_->value();
    choice.seed = uint32_t(seed_->value());
    sim::RunOptions options;
    options.seed = choice.seed;
    options.watchdogEndsCall = true;  // a strategy's call that never returns ends the lab's run, not the game
    options.table.startingCash = game.startingCash;
    options.table.minimumBet = game.minimumBet;
    options.table.oddsMultiple = game.oddsMultiple;
    options.table.betsWorkOnComeOut = game.betsWorkOnComeOut;
    options.table.rules = CurrentTable().rules;  // the lab plays the table's rules
    try {
      // Choices that cannot be played are reported here, before any button or flag has changed, so
      // the window stays ready for another try.
      sim::LabSetUp(choice, options.table, contenders_, rules_);
    } catch (const sim::Fault& fault) {
      status_->setText(QString::fromStdString(fault.what));
      return;
    }
    done_ = 0;
    // The most rolls the run can take, as the measure for the bar: two contenders at 4000 sessions
    // of 300 rolls give 2,400,000.
    of_ = rules_.sessions * rules_.rolls * int64_t(contenders_.size());
    // Both flags are cleared before the thread starts; a leftover stop request would end the new
    // run, and a leftover finished_ would make Poll join it too early.
    stopAsked_ = false;
    finished_ = false;
    progress_->setValue(0);
    run_->setEnabled(false);
    stop_->setEnabled(true);
    status_->setText(QStringLiteral("Playing %1 sessions of each strategy...").arg(rules_.sessions));
    DrawCharts(nullptr, "Playing...");
    const int jobs = sim::DefaultJobs();
    worker_ = std::thread([this, options, jobs] {
      std::optional<sim::CompareReport> report;
      std::string fault;
      try {
        // The progress callback only stores into an atomic, as it may be called off the window's
        // thread. stopAsked_ goes in by address so that a later request reaches the run in
        // progress.
        report = sim::RunCompare(
            options, contenders_, rules_, jobs, [this](int64_t done, int64_t, double) { done_ = done; }, &stopAsked_);
      } catch (const sim::Fault& f) {
        fault = f.what;
      }
      // Locked only after the run is over, so the window can redraw its charts during play without
      // waiting. finished_ is set last, when the outcome is already in place.
      std::lock_guard<std::mutex> lock(mutex_);
      result_ = std::move(report);
      fault_ = fault;
      finished_ = true;
    });
    timer_.start();
  }

  void Poll() {
    // In thousandths: 600,000 done of 2,400,000 puts the bar at 250. The cap keeps it within its
    // range, and of_ is checked first because it is the divisor.
    if (of_ > 0) progress_->setValue(int(std::min<int64_t>(1000, done_.load() * 1000 / of_)));
    if (!finished_.load()) return;
    timer_.stop();
    // The wait is short, since finished_ is set as the worker's last step. Joining makes Running()
    // false, which lets Start begin another run.
    worker_.join();
    run_->setEnabled(true);
    stop_->setEnabled(false);
    std::lock_guard<std::mutex> lock(mutex_);
    // No report means that a fault ended the run; the text "stopped" marks the player's own stop
    // and gets a plain message in place of the fault's.
    if (!result_) {
      status_->setText(fault_ == "stopped" ? QStringLiteral("Stopped: no figures.") : QString::fromStdString(fault_));
      progress_->setValue(0);
      DrawCharts(nullptr, fault_ == "stopped" ? "Stopped." : fault_);
      return;
    }
    // Set outright, because the last progress count need not come to of_.
    progress_->setValue(1000);
    status_->setText(
        QStringLiteral("%1 sessions of each strategy, on the same dice.").arg(result_->rows[0].sessions.sessions));
    DrawCharts(&*result_, "");
    Fill(*result_);
  }

  void Fill(const sim::CompareReport& report) {
    const std::vector<std::string> columns = sim::LabColumns();
    const std::vector<std::vector<std::string>> rows = sim::LabRows(report, contenders_);
    // Clearing drops the old items and headings but keeps the table's dimensions, so both counts
    // are set anew, and before the headings, which only reach columns that exist. The table owns
    // the items it is given.
    table_->clear();
    table_->setColumnCount(int(columns.size()));
    table_->setRowCount(int(rows.size()));
    QStringList header;
    for (const std::string& c : columns) header << QString::fromStdString(c);
    table_->setHorizontalHeaderLabels(header);
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c)
        table_->setItem(int(r), int(c), new QTableWidgetItem(QString::fromStdString(rows[r][c])));
    FitColumns();
  }

  // Every column in sight without scrolling sideways: each as wide as its contents while they fit, else the
  // wide ones narrowed (never below their heading) with their figures wrapped onto more lines, a figure and
  // its range breaking at a space. Room is kept for the scroll bar the taller rows may need.
  void FitColumns() {
    const int columns = table_->columnCount();
    // Resizing calls this too, before any report has filled the table.
    if (columns == 0) return;
    table_->setWordWrap(true);
    // Starts from the natural widths each time, so columns narrowed earlier widen again when the
    // window grows.
    table_->resizeColumnsToContents();
    // The viewport's width without scroll bars, less the vertical bar's, whether or not it shows yet: Qt
    // shows and hides the bar later, as the rows take their heights.
    const int room = table_->maximumViewportSize().width() -
                     table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table_);
    std::vector<int> width(static_cast<size_t>(columns)), spare(static_cast<size_t>(columns));
    int total = 0, spareTotal = 0;
    for (int c = 0; c < columns; ++c) {
      width[size_t(c)] = table_->columnWidth(c);
      const int least = std::max(table_->horizontalHeader()->sectionSizeHint(c), 40);
      // What a column can give up before it reaches its heading's width or 40 pixels; a column
      // already at or under that gives nothing.
      spare[size_t(c)] = std::max(0, width[size_t(c)] - least);
      total += width[size_t(c)];
      spareTotal += spare[size_t(c)];
    }
    const int over = total - room;
    if (over > 0 && spareTotal > 0) {
      // When even all the spare width is too little, every column goes down to its least and the
      // table still scrolls sideways.
      const int cut = std::min(over, spareTotal);
      int taken = 0;
      std::vector<int> give(static_cast<size_t>(columns));
      for (int c = 0; c < columns; ++c) {  // in proportion to what each can give
        // Spare widths of 200, 50 and 0 with 101 pixels to cut give 80, 20 and 0, rounded down;
        // the loop below takes the missing pixel from the first column. The product is made in 64
        // bits so that it cannot overflow an int.
        give[size_t(c)] = int(int64_t(cut) * spare[size_t(c)] / spareTotal);
        taken += give[size_t(c)];
      }
      // Ends because cut is never more than spareTotal: while pixels are missing, some column
      // still has one to give.
      for (int c = 0; taken < cut; c = (c + 1) % columns)  // the rounding, a pixel from each that has one left
        if (give[size_t(c)] < spare[size_t(c)]) ++give[size_t(c)], ++taken;
      for (int c = 0; c < columns; ++c) table_->setColumnWidth(c, width[size_t(c)] - give[size_t(c)]);
    }
    // Comes after the widths are settled, since they decide how many lines the wrapped figures
    // need.
    table_->resizeRowsToContents();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    FitColumns();
  }

 private:
  QtPlatform& platform_;
  QComboBox* strategies_[sim::kLabMostStrategies] = {};
  QSpinBox *unit_ = nullptr, *bankroll_ = nullptr, *stopLoss_ = nullptr, *winGoal_ = nullptr, *sessions_ = nullptr,
           *rolls_ = nullptr, *seed_ = nullptr;
  QPushButton *run_ = nullptr, *stop_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* status_ = nullptr;
  PictureArea* area_ = nullptr;
  QTableWidget* table_ = nullptr;
  QTimer timer_;
  std::thread worker_;
  std::atomic<bool> stopAsked_{false}, finished_{false};
  std::atomic<int64_t> done_{0};
  // Written by Start before the timer runs and read by Poll, both on the window's thread, so it
  // needs no atomic, unlike done_.
  int64_t of_ = 0;
  std::vector<sim::Contender> contenders_;
  sim::SessionRules rules_;
  // Guards result_ and fault_, which the worker writes and the window's thread reads.
  std::mutex mutex_;
  std::optional<sim::CompareReport> result_;
  std::string fault_;
  std::string chartMessage_;
  bool chartsOfReport_ = false;
};

void OpenStrategyLab() {
  // A reference to the owner's pointer, so the new window is stored there and later calls find the
  // same one, with its choices and figures.
  QWidget*& lab = TheWindow().lab;
  if (lab == nullptr) {
    lab = new LabWindow(WindowPlatform());
    // The window goes with the game's platform (a run in progress is stopped and waited for).
    QObject::connect(TheWindow().platform.data(), &QObject::destroyed, [] {
      QWidget*& gone = TheWindow().lab;
      if (gone == nullptr) return;
      // Qt sends destroyed from QObject's own destructor, when the QtPlatform part is already
      // gone; the flag keeps the window's destructor from calling it.
      static_cast<LabWindow*>(gone)->platformGone = true;
      delete gone;
      gone = nullptr;
    });
  }
  const QSize area = lab->findChild<PictureArea*>()->size();
  WindowPlatform().ShowSideWindow(lab, QSize(900, 600));
  // Showing may have changed the chart area's size, and then the picture drawn for the old size
  // has to be drawn again.
  if (lab->findChild<PictureArea*>()->size() != area) static_cast<LabWindow*>(lab)->DrawChartsAgain();
}

}  // namespace

void WireStrategyLab(QtPlatform& platform) {
  // Must be set before the menu command can run, as OpenStrategyLab reaches the platform through
  // WindowPlatform(), which dereferences this pointer.
  TheWindow().platform = &platform;
  InstallMenuCommand(kMenuStrategyLab, OpenStrategyLab);
}

// Null before the first opening and again once the platform is destroyed; closing the window does
// not reset the pointer here.
QWidget* StrategyLabWindow() {
  return TheWindow().lab;
}
