// The strategy lab in the real window: four strategies played in sessions on every core, its figures the
// simulator's for the same choices, and a long run stopped.
#include "app/strategy_lab.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/table_events.h"
#include "shell/shell.h"
#include "tests/e2e/e2e_support.h"

namespace {

// Drives the strategy lab through its own widgets, found by object name, and checks what its table
// and status line say. Each test lines up steps with Do, WaitUntil and When, ending with
// CloseMainWindow, before Play() plays them; what the steps gather is compared after Play()
// returns. The first test holds the lab's figures against a separate zandek-sim run with the same
// settings, while the others cover a run stopped midway and choices that are refused.
class StrategyLabE2E : public E2ETest {
 protected:
  void SetUp() override {
    E2ETest::SetUp();
    WireStrategyLab(*platform);
    OpenGame();
    TellTableEvent(TableEvent::Opened);
  }
};

// Looks the lab up afresh on each call and gives null when there is no lab window or no child of
// that type and name. Choose and Set use the result unchecked, so they belong in steps that run
// once the lab shows.
template <typename T>
T* Find(const char* name) {
  QWidget* lab = StrategyLabWindow();
  return lab != nullptr ? lab->findChild<T*>(QLatin1String(name)) : nullptr;
}

// Boxes count from 1, matching the object names "strategy1" and up. findText gives -1 for a text
// that is not in the list, and that text is then typed into the box instead.
void Choose(int box, const QString& text) {
  QComboBox* b = Find<QComboBox>(("strategy" + std::to_string(box)).c_str());
  const int at = b->findText(text);
  if (at >= 0)
    b->setCurrentIndex(at);
  else
    b->setEditText(text);
}

// QSpinBox pulls a value outside its range to the nearest limit without a word, so the numbers
// used here must lie within each box's range.
void Set(const char* name, int value) {
  Find<QSpinBox>(name)->setValue(value);
}

// An empty text while the label cannot be found lets the waiting conditions simply stay false.
QString StatusText() {
  QLabel* status = Find<QLabel>("status");
  return status != nullptr ? status->text() : QString();
}

// The figures of zandek-sim compare for the lab's choices below.
nlohmann::json Simulated() {
  QProcess sim;
  // These arguments mirror the choices made in the first test, in the same order; a change to one
  // side needs the same change to the other, or the figures no longer match.
  sim.start(QStringLiteral(ZANDEK_BINARY_DIR "/zandek-sim"),
            {QStringLiteral("compare"), QStringLiteral("pass-odds"), QStringLiteral("iron-cross"),
             QStringLiteral(ZANDEK_SOURCE_DIR "/sim/strategies/molly.lua"), QStringLiteral("dontPass=10"),
             QStringLiteral("--bankroll"), QStringLiteral("300"), QStringLiteral("--sessions"), QStringLiteral("3000"),
             QStringLiteral("--session-rolls"), QStringLiteral("300"), QStringLiteral("--win-goal"),
             QStringLiteral("450"), QStringLiteral("--seed"), QStringLiteral("5"), QStringLiteral("--json")});
  // A simulator that does not start, takes over two minutes or exits with an error gives a null
  // JSON value, which the caller asserts against.
  if (!sim.waitForFinished(120000) || sim.exitCode() != 0) return nullptr;
  return nlohmann::json::parse(sim.readAllStandardOutput().toStdString());
}

TEST_F(StrategyLabE2E, FourStrategiesGiveTheSimulatorsFiguresInTheTablesWords) {
  Do("open the lab from the Game menu", [] { CarryOutMenu(kMenuStrategyLab); });
  WaitUntil("the lab shows", [] { return StrategyLabWindow() != nullptr && StrategyLabWindow()->isVisible(); });
  Do("choose four strategies and run them", [] {
    Choose(1, QStringLiteral("pass-odds"));
    Choose(2, QStringLiteral("iron-cross"));
    Choose(3, QStringLiteral("molly.lua"));
    Choose(4, QStringLiteral("dontPass=10"));
    Set("bankroll", 300);
    Set("stopLoss", 0);
    Set("winGoal", 450);
    Set("sessions", 3000);
    Set("rolls", 300);
    Set("seed", 5);
    QTest::mouseClick(Find<QPushButton>("run"), Qt::LeftButton);
  });
  // The step copies the figures out as text because it closes the lab before they are compared;
  // the step and the test body share these vectors.
  auto rows = std::make_shared<std::vector<std::vector<std::string>>>();
  auto columns = std::make_shared<std::vector<std::string>>();
  When(
      "the figures are in", [] { return StatusText().startsWith(QStringLiteral("3000 sessions")); },
      [rows, columns] {
        QTableWidget* table = Find<QTableWidget>("figures");
        for (int c = 0; c < table->columnCount(); ++c)
          columns->push_back(table->horizontalHeaderItem(c)->text().toStdString());
        for (int r = 0; r < table->rowCount(); ++r) {
          rows->emplace_back();
          // A cell without an item is kept as an empty string, so that every row stays aligned
          // with the headings.
          for (int c = 0; c < table->columnCount(); ++c)
            rows->back().push_back(table->item(r, c) ? table->item(r, c)->text().toStdString() : "");
        }
        EXPECT_EQ(Find<QProgressBar>("progress")->value(), 1000);
        // Every column in sight at the lab's first size: nothing to scroll sideways to. (The columns' widths, not
        // the scroll bar: Qt sets the bar's range a turn of the event loop after the widths change.)
        int columnsWide = 0;
        for (int c = 0; c < table->columnCount(); ++c) columnsWide += table->columnWidth(c);
        EXPECT_LE(columnsWide, table->viewport()->width()) << "the figures run past the table's right edge";
        if (const char* folder = std::getenv("ZANDEK_DOC_PICTURES"); folder != nullptr && folder[0] != '\0')
          StrategyLabWindow()->grab().save(QDir(QString::fromLocal8Bit(folder)).filePath("strategy-lab.png"));
        StrategyLabWindow()->close();
      });
  CloseMainWindow();
  Play();

  const nlohmann::json sim = Simulated();
  ASSERT_FALSE(sim.is_null());
  // Rows 0 to 3 are the strategies in box order and the pairs start at row 4; this assertion also
  // keeps the row indexes below in range.
  ASSERT_EQ(rows->size(), 4u + 6u);  // four strategies, six pairs
  // A figure by its column's heading.
  auto at = [&](size_t row, const char* heading) {
    // An unknown heading comes back as a "no column" text, so the comparison fails with a readable
    // message instead of reading past the row's end.
    const auto c = std::find(columns->begin(), columns->end(), heading);
    return c == columns->end() ? std::string("no column ") + heading : (*rows)[row][size_t(c - columns->begin())];
  };
  EXPECT_EQ(at(0, "Bets"), "Pass Line $10, Pass Line Odds at full odds");
  EXPECT_EQ(at(3, "Bets"), "Don't Pass $10");
  EXPECT_EQ(at(2, "Strategy"), "molly.lua");
  EXPECT_EQ(at(4, "Strategy"), "pass-odds - iron-cross");
  for (size_t s = 0; s < 4; ++s) {
    const nlohmann::json& ends = sim["strategies"][s]["sessions"]["ends"];
    char ruin[64];
    // The simulator gives fractions and the table percentages: 0.1234 with bounds 0.111 and 0.136
    // becomes "12.3 % (11.1 to 13.6)".
    std::snprintf(ruin, sizeof ruin, "%.1f %% (%.1f to %.1f)", 100 * ends["ruin"]["value"].get<double>(),
                  100 * ends["ruin"]["low"].get<double>(), 100 * ends["ruin"]["high"].get<double>());
    EXPECT_EQ(at(s, "Ruin"), ruin) << s;
    char length[32];
    std::snprintf(length, sizeof length, "%.1f", sim["strategies"][s]["sessions"]["meanLength"]["value"].get<double>());
    EXPECT_EQ(at(s, "Mean rolls"), length) << s;
    // Only the sign is compared, not the amount: rfind from position 0 returns 0 just when the
    // text begins with "-$" or "$".
    EXPECT_EQ(
        at(s, "Net a session")
            .rfind(std::signbit(sim["strategies"][s]["sessions"]["meanNet"]["value"].get<double>()) ? "-$" : "$", 0),
        0u)
        << at(s, "Net a session");
  }
}

TEST_F(StrategyLabE2E, ALongRunIsStoppedAndLeavesNoFigures) {
  Do("open the lab", [] { CarryOutMenu(kMenuStrategyLab); });
  WaitUntil("the lab shows", [] { return StrategyLabWindow() != nullptr && StrategyLabWindow()->isVisible(); });
  Do("start a long run", [] {
    Choose(1, QStringLiteral("come-odds"));
    Choose(2, QStringLiteral("field"));
    Set("stopLoss", 0);
    Set("winGoal", 0);
    Set("bankroll", 100000);
    // Up to 200000 times 100 rolls for a strategy, so that the run is still going when Stop is
    // clicked.
    Set("sessions", 200000);
    Set("rolls", 100);
    QTest::mouseClick(Find<QPushButton>("run"), Qt::LeftButton);
  });
  // Waiting for progress above zero makes the click land in a run that is under way, not one yet
  // to begin.
  When(
      "it plays", [] { return Find<QProgressBar>("progress")->value() > 0 && Find<QPushButton>("stop")->isEnabled(); },
      [] { QTest::mouseClick(Find<QPushButton>("stop"), Qt::LeftButton); });
  When(
      "it has stopped", [] { return StatusText() == QStringLiteral("Stopped: no figures."); },
      [] {
        EXPECT_TRUE(Find<QPushButton>("run")->isEnabled());
        EXPECT_FALSE(Find<QPushButton>("stop")->isEnabled());
        EXPECT_EQ(Find<QTableWidget>("figures")->rowCount(), 0);
        StrategyLabWindow()->close();
      });
  CloseMainWindow();
  Play();
}

TEST_F(StrategyLabE2E, AChoiceThatCannotBePlayedIsToldAndNothingRuns) {
  Do("open the lab", [] { CarryOutMenu(kMenuStrategyLab); });
  WaitUntil("the lab shows", [] { return StrategyLabWindow() != nullptr && StrategyLabWindow()->isVisible(); });
  auto said = std::make_shared<std::vector<QString>>();
  Do("a goal below the bankroll, then a strategy of no name", [said] {
    Set("bankroll", 500);
    Set("winGoal", 400);
    QTest::mouseClick(Find<QPushButton>("run"), Qt::LeftButton);
    // Read in the same step as the click, so the refusal has to be told before the click returns.
    said->push_back(StatusText());
    // Clears the first refusal's cause, so that the second message can only be about the
    // strategy's name.
    Set("winGoal", 0);
    Choose(2, QStringLiteral("lucky-sevens"));
    QTest::mouseClick(Find<QPushButton>("run"), Qt::LeftButton);
    said->push_back(StatusText());
    EXPECT_TRUE(Find<QPushButton>("run")->isEnabled());
    StrategyLabWindow()->close();
  });
  CloseMainWindow();
  Play();
  ASSERT_EQ(said->size(), 2u);
  EXPECT_EQ((*said)[0], QStringLiteral("the goal must be above the bankroll $500"));
  EXPECT_TRUE((*said)[1].startsWith(QStringLiteral("no strategy is named \"lucky-sevens\"")))
      << (*said)[1].toStdString();
}

}  // namespace
