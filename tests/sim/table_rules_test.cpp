// The table's rules as data: one changed row reaches every reader, a table line carries the rules in full.
#include "model/table_rules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "odds/odds.h"
#include "session/script_reader.h"
#include "settlement/settlement.h"
#include "shell/shell.h"
#include "sim/strategy.h"
#include "tests/sim/sim_main.h"
#include "tests/support/fixture.h"

namespace {

namespace fs = std::filesystem;

class TableRulesAtTheTable : public GameTest {};

std::string Temp(const std::string& name, const std::string& text) {
  const fs::path path = fs::temp_directory_path() / ("zandek-rules-" + std::to_string(::getpid()) + "-" + name);
  std::ofstream(path) << text;
  return path.string();
}

// The odds command's JSON line for a bet alone.
nlohmann::json OddsLine(const std::vector<std::string>& words, const std::string& bet) {
  std::vector<std::string> args = {"odds", "--json"};
  args.insert(args.end(), words.begin(), words.end());
  std::string out, err;
  EXPECT_EQ(RunSim(args, "", out, err), 0) << err;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json j = nlohmann::json::parse(line);
    if (j["bet"] == bet && !j.contains("odds")) return j;
  }
  ADD_FAILURE() << bet << " not in " << out;
  return {};
}

// A Hard Six paying 7 to 1 in place of 9 to 1, changed in its row alone: the settler pays it, the tip and
// the edge table say it, zandek-sim odds works its edge out anew (1 way to win 7, 10 to lose: -3/11 against
// -1/11), and the simulator bounds the bet by it.
TEST_F(TableRulesAtTheTable, OneChangedRowReachesEveryReader) {
  const std::string file = Temp("hard6.table", "name = Hard Six Seven\nhard-6 = 7 to 1\n");
  TableRules rules;
  RuleFileError error;
  ASSERT_TRUE(LoadTableRules(file, rules, error)) << error.Message();
  const auto shared = std::make_shared<const TableRules>(rules);
  CurrentTable().rules = shared;

  // the settler
  CurrentTable().answering = Answering::TakenDown;  // every win taken down, unseen
  game.point = 5;
  game.hardSixBet = 10;
  const int32_t cash = game.cash;
  game.die1 = game.die2 = 2;  // faces 3 and 3
  game.diceTotal = 6;
  SettleHardways();
  EXPECT_EQ(game.cash + game.hardSixBet - cash, 80) << "a $10 Hard Six paid $70 with its stake";

  // the tip over the Hard Six box
  game.hardSixBet = 0;
  game.rackAmount = 10;
  const std::string tip = odds::HoverText(490, 190);
  EXPECT_NE(tip.find("Pays 7 to 1\n"), std::string::npos) << tip;
  EXPECT_NE(tip.find("House edge 27.273 %"), std::string::npos) << tip;

  // the edge table that Bet Odds shows
  odds::Situation where;
  where.rules = shared;
  for (const odds::Row& r : odds::EdgeTable(where, 10, {2}))
    if (r.bet == "Hard Six") {
      EXPECT_EQ(r.pays, "7 to 1");
      EXPECT_EQ(odds::FractionText(r.expectedNet), "-3/11");
    }

  // zandek-sim odds, classic and with the file
  EXPECT_EQ(OddsLine({}, "Hard Six")["expectedNet"], "-1/11");
  EXPECT_EQ(OddsLine({"--table", file}, "Hard Six")["expectedNet"], "-3/11");
  EXPECT_EQ(OddsLine({"--table", file}, "Hard Six")["pays"], "7 to 1");

  // the run's bound: $8 back per dollar at most instead of $10
  EXPECT_EQ(sim::MostOnOneBet(sim::KindHard6, rules), 2 * sim::kMostCash / 16);
  EXPECT_EQ(sim::MostOnOneBet(sim::KindHard6, *ClassicRules()), 2 * sim::kMostCash / 20);
  fs::remove(file);
}

// What a casino table changes at the table itself, roll by roll.
TEST_F(TableRulesAtTheTable, CasinoRulesSettleAsTheirRowsSay) {
  struct Case {
    const char* what;
    const char* table;
    int32_t GameState::*slot;
    int point, face1, face2;
    int64_t change;  // cash and the slot after, less the cash before (the stake stood on the table)
  };
  const Case cases[] = {
      {"the Strip's Field doubles the 12", "strip", &GameState::fieldBet, 0, 6, 6, 30},
      {"the classic Field triples it", "classic", &GameState::fieldBet, 0, 6, 6, 40},
      {"the Strip bars the 12: a push", "strip", &GameState::dontPassBet, 0, 6, 6, 10},
      {"and pays the 2", "strip", &GameState::dontPassBet, 0, 1, 1, 20},
      {"the classic table bars the 2", "classic", &GameState::dontPassBet, 0, 1, 1, 10},
      {"a casino Big Six loses to a come-out seven", "strip", &GameState::bigSixBet, 0, 3, 4, 0},
      {"a classic one stands through it", "classic", &GameState::bigSixBet, 0, 3, 4, 10},
      {"a split Horn pays 27 to 4 on the 12", "strip", &GameState::hornBet, 0, 6, 6, 8 + 54},
      {"a whole one 30 to 4", "classic", &GameState::hornBet, 0, 6, 6, 8 + 60},
      {"30 for 1 on the 2 is 29 to 1", "for-one", &GameState::twoBet, 0, 1, 1, 10 + 290},
  };
  CurrentTable().answering = Answering::TakenDown;  // every win taken down, unseen
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TableRules rules;
    RuleFileError error;
    ASSERT_TRUE(LoadTableRules(c.table, rules, error)) << error.Message();
    CurrentTable().rules = std::make_shared<const TableRules>(rules);
    ClearAllBetSlots();
    game.point = int8_t(c.point);
    game.*c.slot = c.slot == &GameState::hornBet ? 8 : 10;
    const int64_t before = game.cash;
    game.die1 = uint8_t(c.face1 - 1);
    game.die2 = uint8_t(c.face2 - 1);
    game.diceTotal = c.face1 + c.face2;
    SettleRoll();
    EXPECT_EQ(int64_t(game.cash) + SumTableBets() - before, c.change);
  }
}

// A session's table line holds the rules in full: read back, it gives the same table, whatever file it
// came from; a line that names none is the classic table.
TEST(TableLine, CarriesTheRulesInFull) {
  for (const TablePreset& preset : TablePresets()) {
    SCOPED_TRACE(preset.key);
    TableRules rules;
    RuleFileError error;
    ASSERT_TRUE(LoadTableRules(preset.key, rules, error)) << error.Message();
    const std::string line = ScriptLine(TableCommandOf(rules));
    Command read;
    std::string fault;
    ASSERT_TRUE(ParseScriptLine(line, read, fault)) << fault << "\n" << line;
    const std::shared_ptr<const TableRules> back = RulesOfCommand(read);
    EXPECT_EQ(WriteTableRules(*back), WriteTableRules(rules));
    EXPECT_EQ(back->rows, rules.rows);
  }
  Command none;
  std::string fault;
  ASSERT_TRUE(ParseScriptLine("table", none, fault)) << fault;
  EXPECT_EQ(RulesOfCommand(none), ClassicRules());
  EXPECT_FALSE(ParseScriptLine("table odds = 200", none, fault));
  EXPECT_NE(fault.find("key odds"), std::string::npos) << fault;
}

// A run on a casino table recorded, and the record replayed without --table: the record names its table,
// so the replay ends with the cash and bets the run left.
TEST(TableLine, ARecordedCasinoRunReplaysToTheSameCashAndBets) {
  const std::string record = Temp("record.txt", "");
  std::string out, err;
  ASSERT_EQ(RunSim({"run", "--table", "strip", "--strategy", "come-odds", "--rolls", "400", "--cash", "20000",
                    "--record", record, "--json", "--quiet"},
                   "", out, err),
            0)
      << err;
  const int64_t net = nlohmann::json::parse(out)["net"].get<int64_t>();
  std::string replayed;
  ASSERT_EQ(RunSim({"replay", record}, "", replayed, err), 0) << err;
  const size_t lastLine = replayed.rfind('\n', replayed.size() - 2);
  const std::string last = replayed.substr(lastLine == std::string::npos ? 0 : lastLine + 1);
  const nlohmann::json j = nlohmann::json::parse(last);
  int64_t onTable = 0;
  for (const auto& [slot, amount] : j["bets"].items()) onTable += amount.get<int64_t>();
  EXPECT_EQ(j["cash"].get<int64_t>() + onTable, 20000 + net);
  std::ifstream in(record);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\ntable name = Strip 3-4-5x | odds = 3-4-5 |"), std::string::npos);
  fs::remove(record);
}

// --table plays replay and stats at a table; a script's own table line wins over it; the table's maximum
// refuses a bet above it and takes one at it.
TEST(TableOption, ReplayAndStatsPlayTheTable) {
  struct Case {
    const char* what;
    std::vector<std::string> words;
    std::string script;
    const char* key;  // in the last JSON line (replay) or the object (stats)
    int64_t value;
  };
  const std::string field12 = "menu 36 amount=10\nroll 6 6\n";  // $10 on the Field, a 12
  const Case cases[] = {
      {"stats at the classic table: the 12 pays 3 to 1", {"stats", "--json", "-"}, field12, "net", 30},
      {"stats at the Strip table: 2 to 1", {"stats", "--json", "--table", "strip", "-"}, field12, "net", 20},
      {"a table line wins over --table",
       {"stats", "--json", "--table", "strip", "-"},
       "table name = Mine | field-12 = 5 to 1\n" + field12,
       "net",
       50},
      {"replay at the Strip table: $20 won, the $10 riding",
       {"replay", "--table", "strip", "-"},
       field12,
       "cash",
       1010},
      {"the maximum refuses $6000 at the Strip table",
       {"replay", "--table", "strip", "-"},
       "config cash=20000\nmenu 1\nmenu 17 amount=6000\n",
       "cash",
       20000},
      {"and takes $5000",
       {"replay", "--table", "strip", "-"},
       "config cash=20000\nmenu 1\nmenu 17 amount=5000\n",
       "cash",
       15000},
      {"the cash check of odds takes the Strip's 4x behind a 5: $40 of the last $40",
       {"replay", "--table", "strip", "-"},
       "config cash=50\nmenu 1\nmenu 17 amount=10\nroll 2 3\nmenu 47 amount=40\n",
       "cash",
       0},
      {"the classic table has no maximum",
       {"replay", "-"},
       "config cash=20000\nmenu 1\nmenu 17 amount=6000\n",
       "cash",
       14000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out, err;
    ASSERT_EQ(RunSim(c.words, c.script, out, err), 0) << err;
    const size_t lastLine = out.rfind('\n', out.size() - 2);
    const nlohmann::json j = nlohmann::json::parse(out.substr(lastLine == std::string::npos ? 0 : lastLine + 1));
    EXPECT_EQ(j[c.key].get<int64_t>(), c.value);
  }
}

}  // namespace
