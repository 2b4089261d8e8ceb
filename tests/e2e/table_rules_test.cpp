// Game > Table Rules... in the window: a preset chosen starts a new game there, named in the caption and
// remembered; a rule file that cannot be read keeps the table and says why.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "app/main_table_rules.h"
#include "model/game_state.h"
#include "shell/shell.h"
#include "tests/e2e/e2e_support.h"

namespace {

class TableRulesE2E : public E2ETest {
 protected:
  void TearDown() override {
    CurrentTable().rules = ClassicRules();
    E2ETest::TearDown();
  }
};

TEST_F(TableRulesE2E, APresetChosenStartsANewGameThereNamedAndRemembered) {
  WireTableRules(*platform);
  OpenGame();
  Give("a bet on the table and some cash gone", [] {
    game.passLineBet = 10;
    game.cash = 990;
  });
  ChooseMenu("&Game", "Ta&ble Rules...");
  WaitForWindow("Table Rules");
  When(
      "the choice is up", [] { return ShownWindow("Table Rules") != nullptr; },
      [] {
        QWidget* dialog = ShownWindow("Table Rules");
        auto* table = dialog->findChild<QComboBox*>("table");
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->currentText(), "Classic");
        const int strip = table->findData(QStringLiteral("strip"));
        ASSERT_GE(strip, 0);
        table->setCurrentIndex(strip);
        SaveShot(dialog->grab().toImage(), "table-rules");
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      });
  WaitUntil("the Strip table plays", [] { return Rules().name == "Strip 3-4-5x"; });
  QtPlatform* p = platform.get();
  Do("a new game at the Strip table", [this, p] {
    EXPECT_EQ(game.passLineBet, 0);
    EXPECT_EQ(game.cash, game.startingCash);
    EXPECT_TRUE(p->MainWindow()->windowTitle().endsWith(" - Strip 3-4-5x table"))
        << p->MainWindow()->windowTitle().toStdString();
    EXPECT_NE(ReadSettingsFile().find("[Table]\nrules=strip\n"), std::string::npos) << ReadSettingsFile();
    // a file that cannot be read leaves the table as it was, and says so
    const std::string bad = SettingsPath() + ".bad.table";
    std::ofstream(bad) << "name = Mine\nodds = 500\n";
    std::string why;
    EXPECT_FALSE(ChooseTableRules(bad, why));
    EXPECT_EQ(why, bad +
                       ", line 2, key odds: \"500\" is not a multiple from 1 to 100, or three joined by \"-\"; the "
                       "table stays Strip 3-4-5x");
    EXPECT_EQ(Rules().name, "Strip 3-4-5x");
    EXPECT_NE(ReadSettingsFile().find("rules=strip\n"), std::string::npos);
    std::filesystem::remove(bad);
  });
  CloseMainWindow();
  Play();
}

}  // namespace
