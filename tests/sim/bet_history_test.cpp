// Undo, Redo and Bet Again on the simulator's table and in zandek-sim replay: every step since the last
// roll walked back and forth, what is no step, what ends the history, and the bets put back after a roll.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "model/bet_areas.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "runner/headless_game.h"
#include "session/script_writer.h"
#include "session/session.h"
#include "sim/replay.h"

namespace {

class BetHistoryTest : public ::testing::Test {
 protected:
  // A left click in the middle of an area of the table.
  void ClickArea(int32_t number) {
    for (const BetArea& a : betAreaTable)
      if (a.number == number) {
        table.Click((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2);
        return;
      }
    FAIL() << "no area " << number;
  }
  void Rack(int x) { table.Click(x, 420); }  // 125: a $5 chip, 60: the reset spot
  bool Enabled(int item) const { return table.ItemEnabled(item); }
  // What a bet can change: cash, the rack, the bets and the two switches, with the switches' marks.
  static std::string State(const HeadlessGame& t) {
    std::string s = "cash=" + std::to_string(game.cash) + " rack=" + std::to_string(game.rackAmount);
    for (const BetSlot& b : betSlots)
      if (game.*b.slot != 0) s += " " + std::string(b.name) + "=" + std::to_string(game.*b.slot);
    s += " off=" + std::to_string(game.allBetsOff) + (t.platform.menu.at(kMenuAllBetsOff).checked ? "/v" : "/-");
    s += " working=" + std::to_string(game.betsWorkOnComeOut) +
         (t.platform.menu.at(kMenuBetsWorkOnCome).checked ? "/v" : "/-");
    return s;
  }
  std::string State() const { return State(table); }

  HeadlessGame table{TableSettings{}, 1};
};

TEST_F(BetHistoryTest, UndoAndRedoWalkEveryStepSinceTheLastRoll) {
  EXPECT_FALSE(Enabled(kMenuUndo));
  EXPECT_FALSE(Enabled(kMenuRedo));
  EXPECT_FALSE(Enabled(kMenuBetAgain));
  Rack(125);
  ClickArea(kAreaPassLine);
  table.Roll(3, 3);  // a point of 6: the steps before the roll are gone
  EXPECT_FALSE(Enabled(kMenuUndo));

  std::vector<std::string> states = {State()};
  auto step = [&](const std::function<void()>& act) {
    act();
    states.push_back(State());
    EXPECT_NE(states.back(), states[states.size() - 2]) << "a step that changed nothing";
  };
  step([&] { table.Menu(kMenuPassLineOdds, "10"); });  // odds through the menu
  step([&] { ClickArea(kAreaEight); });                // a place bet by a click ($5 buys one unit of 6)
  step([&] { table.Menu(kMenuField, "7"); });          // a menu bet
  step([&] { table.Menu(kMenuAllBetsOff); });          // the switches
  step([&] { table.Menu(kMenuBetsWorkOnCome); });
  step([&] { table.Menu(kMenuPlaceEight, "", true); });  // a take-back
  step([&] { ClickArea(kAreaField); });                  // a bet made larger
  step([&] { table.Menu(kMenuAllBetsDown); });

  for (size_t i = states.size() - 1; i > 0; --i) {
    ASSERT_TRUE(Enabled(kMenuUndo)) << i;
    table.Menu(kMenuUndo);
    EXPECT_EQ(State(), states[i - 1]) << "undo to step " << i - 1;
  }
  EXPECT_FALSE(Enabled(kMenuUndo));
  for (size_t i = 1; i < states.size(); ++i) {
    ASSERT_TRUE(Enabled(kMenuRedo)) << i;
    table.Menu(kMenuRedo);
    EXPECT_EQ(State(), states[i]) << "redo to step " << i;
  }
  EXPECT_FALSE(Enabled(kMenuRedo));

  // A new bet after an undo: what was undone cannot be redone any more.
  table.Menu(kMenuUndo);
  table.Menu(kMenuUndo);
  EXPECT_TRUE(Enabled(kMenuRedo));
  table.Menu(kMenuHardSix, "3");
  EXPECT_FALSE(Enabled(kMenuRedo));
  table.Menu(kMenuUndo);
  EXPECT_EQ(State(), states[states.size() - 3]);
}

TEST_F(BetHistoryTest, TheRackARefusedBetAndAGreyedItemAreNoSteps) {
  Rack(125);
  Rack(125);  // $10 in the rack
  game.minimumBet = 25;
  ClickArea(kAreaField);                // too small: refused with its message
  table.Menu(kMenuPassLineOdds, "10");  // greyed on the come-out: not chosen
  table.Menu(kMenuField, "", false);    // nothing typed: too small as well
  EXPECT_FALSE(Enabled(kMenuUndo));
  EXPECT_EQ(game.rackAmount, 10);

  // The rack goes back with the step it stood at: a bet placed with $25 in the rack, then the rack
  // cleared, then undone, gives back the $25 rack as it was when the bet was placed.
  Rack(60);
  Rack(150);  // a $25 chip
  ClickArea(kAreaField);
  Rack(60);
  table.Menu(kMenuUndo);
  EXPECT_EQ(game.rackAmount, 25);
  EXPECT_EQ(game.fieldBet, 0);
}

TEST_F(BetHistoryTest, ARollAndANewGameEndTheHistory) {
  table.Menu(kMenuField, "5");
  table.Menu(kMenuAllBetsOff);
  table.Roll(1, 2);  // all bets off: the roll settles nothing, but the dice are thrown
  EXPECT_FALSE(Enabled(kMenuUndo));
  table.Menu(kMenuField, "5");
  table.Menu(kMenuUndo);
  EXPECT_TRUE(Enabled(kMenuRedo));
  table.Menu(kMenuNew);
  EXPECT_FALSE(Enabled(kMenuUndo));
  EXPECT_FALSE(Enabled(kMenuRedo));
  table.Menu(kMenuRedo);  // greyed: nothing happens
  EXPECT_EQ(game.fieldBet, 0);
}

TEST_F(BetHistoryTest, BetAgainPutsBackWhatTheSevenOutTookWhereTheTableTakesIt) {
  table.Menu(kMenuPassLine, "10");
  table.Roll(3, 3);  // point 6
  table.Menu(kMenuPassLineOdds, "20");
  table.Menu(kMenuPlaceEight, "12");
  table.Menu(kMenuHardSix, "2");
  table.Menu(kMenuCome, "5");
  table.Roll(1, 3);  // the come bet travels to the 4
  ASSERT_EQ(game.comeBet4, 5);
  table.Menu(kMenuField, "5");
  EXPECT_FALSE(Enabled(kMenuBetAgain));  // the 4 took nothing off the table
  table.Roll(4, 3);                      // seven-out
  ASSERT_TRUE(Enabled(kMenuBetAgain));
  const std::string afterRoll = State();
  const int32_t cash = game.cash;

  table.Menu(kMenuBetAgain);
  // On the come-out: the pass line, the place bet, the hardway and the field come back; the odds and
  // the come bet on the 4 do not (no point for them to stand behind or beside).
  EXPECT_EQ(game.passLineBet, 10);
  EXPECT_EQ(game.placeBet8, 12);
  EXPECT_EQ(game.hardSixBet, 2);
  EXPECT_EQ(game.fieldBet, 5);
  EXPECT_EQ(game.passLineOddsBet, 0);
  EXPECT_EQ(game.comeBet + game.comeBet4, 0);
  EXPECT_EQ(game.cash, cash - 29);
  EXPECT_FALSE(Enabled(kMenuBetAgain));  // once

  // One step: undone at once, and Bet Again is offered again.
  table.Menu(kMenuUndo);
  EXPECT_EQ(State(), afterRoll);
  EXPECT_FALSE(Enabled(kMenuUndo));
  EXPECT_TRUE(Enabled(kMenuBetAgain));
  table.Menu(kMenuRedo);
  EXPECT_EQ(game.cash, cash - 29);
  EXPECT_FALSE(Enabled(kMenuBetAgain));
}

TEST_F(BetHistoryTest, BetAgainTakesBackTakenDownWinnersAndKeepsTheMenuBetsChecks) {
  // A winner taken down comes back; one left on the table does not come twice.
  table.winnerChoice = WinnerChoice::TakeDown;
  table.Menu(kMenuPassLine, "10");
  table.Menu(kMenuField, "5");
  table.Roll(1, 1);  // craps: the pass line lost, the field won and taken down
  table.winnerChoice = WinnerChoice::Same;
  table.Menu(kMenuBetAgain);
  EXPECT_EQ(game.passLineBet, 10);
  EXPECT_EQ(game.fieldBet, 5);

  // Too little cash for the bets: the table's message, once, and nothing placed.
  table.Menu(kMenuNew);
  table.Menu(kMenuPassLine, "600");
  table.Menu(kMenuSeven, "390");
  table.Roll(1, 2);  // craps: both lost, $10 left
  table.ClearShown();
  const int32_t cash = game.cash;
  ASSERT_EQ(cash, 10);
  table.Menu(kMenuBetAgain);
  EXPECT_EQ(table.Messages(), std::vector<int>{2});  // OutOfCash
  EXPECT_EQ(game.cash, cash);
  EXPECT_EQ(game.passLineBet, 0);
  EXPECT_FALSE(Enabled(kMenuUndo));

  // Below a minimum raised since: BetTooSmall, once.
  table.Menu(kMenuNew);
  table.Menu(kMenuField, "5");
  table.Menu(kMenuSeven, "5");
  table.Roll(2, 3);  // both lost
  game.minimumBet = 10;
  table.ClearShown();
  table.Menu(kMenuBetAgain);
  EXPECT_EQ(table.Messages(), std::vector<int>{1});  // BetTooSmall
  EXPECT_EQ(game.fieldBet + game.sevenBet, 0);
}

TEST_F(BetHistoryTest, TheScriptSaysUndoRedoAndAgainAndReplaysToTheSameTable) {
  InstallSession();
  TellTableEvent(TableEvent::Opened);
  table.Menu(kMenuField, "5");
  table.Menu(kMenuSeven, "3");
  table.Menu(kMenuUndo);
  table.Menu(kMenuUndo);
  table.Menu(kMenuRedo);
  table.Roll(2, 3);
  table.Menu(kMenuBetAgain);
  table.Menu(kMenuRedo);  // greyed: not written
  const std::string script = SessionScriptText("2026-12-22 08:00");
  const int32_t cash = game.cash;
  const int32_t field = game.fieldBet;
  RemoveSession();
  EXPECT_NE(script.find("\nundo\nundo\nredo\nroll 2 3\nagain\n"), std::string::npos) << script;

  std::istringstream in(script);
  std::ostringstream out, err;
  ASSERT_EQ(sim::Replay(in, out, err, 1), 0) << err.str();
  std::istringstream lines(out.str());
  std::string line, last;
  while (std::getline(lines, line)) last = line;
  const nlohmann::json j = nlohmann::json::parse(last);
  EXPECT_EQ(j["cmd"], "again");
  EXPECT_EQ(j["cash"], cash);
  EXPECT_EQ(field, 5);
  EXPECT_EQ(j["bets"], nlohmann::json::parse(R"({"fieldBet":5})"));

  std::istringstream faulty("undo 2\n");
  EXPECT_EQ(sim::Replay(faulty, out, err, 1), 2);
  EXPECT_NE(err.str().find("line 1: undo takes nothing after it"), std::string::npos) << err.str();
}

}  // namespace
