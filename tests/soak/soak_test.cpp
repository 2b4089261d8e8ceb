// A long seeded soak: random play through the real entry points, with the table's invariants checked after every step.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "betting/betting.h"
#include "display/display.h"
#include "model/dialogs.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "shell/shell.h"
#include "tests/support/fixture.h"

namespace {

constexpr int32_t kMaxMoney = std::numeric_limits<int32_t>::max();

// A million rolls, in the sanitizer build too (about four times slower there).
// ZANDEK_SOAK_ROLLS and ZANDEK_SOAK_SEED give other runs by hand.
int64_t RollsToPlay() {
  if (const char* text = std::getenv("ZANDEK_SOAK_ROLLS")) {
    const long long n = std::atoll(text);
    if (n > 0) return n;
  }
  return 1000000;
}

uint32_t SeedToPlay() {
  if (const char* text = std::getenv("ZANDEK_SOAK_SEED")) return uint32_t(std::strtoul(text, nullptr, 10));
  return 20261222;
}

// The bet items of the menus ("&Don't Pass", 18, is Don't Come during a point).
const int kBetItems[] = {
    kMenuPassLine,     kMenuDontPass,     kMenuCome,         kMenuPlaceFour,   kMenuPlaceFive,     kMenuPlaceSix,
    kMenuPlaceEight,   kMenuPlaceNine,    kMenuPlaceTen,     kMenuBigSix,      kMenuBigEight,      kMenuHardFour,
    kMenuHardSix,      kMenuHardEight,    kMenuHardTen,      kMenuField,       kMenuHorn,          kMenuTwo,
    kMenuThree,        kMenuSeven,        kMenuEleven,       kMenuTwelve,      kMenuAnyCraps,      kMenuCAndE,
    kMenuPassLineOdds, kMenuComeFourOdds, kMenuComeFiveOdds, kMenuComeSixOdds, kMenuComeEightOdds, kMenuComeNineOdds,
    kMenuComeTenOdds,  kMenuDontFourOdds, kMenuDontFiveOdds, kMenuDontSixOdds, kMenuDontEightOdds, kMenuDontNineOdds,
    kMenuDontTenOdds};

// Each odds slot with the flat bet it stands behind, its Odds menu item, and whether a $4 odds
// there is raised to $5.
struct OddsPair {
  const char* name;
  int32_t GameState::*odds;
  int32_t GameState::*flat;
  int item;
  bool raised;
};
const OddsPair kOdds[] = {
    {"passLineOddsBet", &GameState::passLineOddsBet, &GameState::passLineBet, kMenuPassLineOdds, true},
    {"comeOdds4", &GameState::comeOdds4, &GameState::comeBet4, kMenuComeFourOdds, false},
    {"comeOdds5", &GameState::comeOdds5, &GameState::comeBet5, kMenuComeFiveOdds, false},
    {"comeOdds6", &GameState::comeOdds6, &GameState::comeBet6, kMenuComeSixOdds, true},
    {"comeOdds8", &GameState::comeOdds8, &GameState::comeBet8, kMenuComeEightOdds, true},
    {"comeOdds9", &GameState::comeOdds9, &GameState::comeBet9, kMenuComeNineOdds, false},
    {"comeOdds10", &GameState::comeOdds10, &GameState::comeBet10, kMenuComeTenOdds, false},
    {"dontComeOdds4", &GameState::dontComeOdds4, &GameState::dontComeBet4, kMenuDontFourOdds, false},
    {"dontComeOdds5", &GameState::dontComeOdds5, &GameState::dontComeBet5, kMenuDontFiveOdds, false},
    {"dontComeOdds6", &GameState::dontComeOdds6, &GameState::dontComeBet6, kMenuDontSixOdds, true},
    {"dontComeOdds8", &GameState::dontComeOdds8, &GameState::dontComeBet8, kMenuDontEightOdds, true},
    {"dontComeOdds9", &GameState::dontComeOdds9, &GameState::dontComeBet9, kMenuDontNineOdds, false},
    {"dontComeOdds10", &GameState::dontComeOdds10, &GameState::dontComeBet10, kMenuDontTenOdds, false},
};

// The money on the table, exactly.
int64_t TableMoney() {
  int64_t sum = 0;
  for (const BetSlot& s : betSlots) sum += game.*s.slot;
  return sum;
}

// The money a step may move, taken before it.
struct Snapshot {
  int32_t cash = 0;
  int32_t slots[50] = {};
  int point = 0;

  void Take() {
    cash = game.cash;
    point = game.point;
    for (int i = 0; i < 50; ++i) slots[i] = game.*betSlots[i].slot;
  }
  bool Unchanged() const {
    if (game.cash != cash) return false;
    for (int i = 0; i < 50; ++i)
      if (game.*betSlots[i].slot != slots[i]) return false;
    return true;
  }
  int64_t Total() const {
    int64_t sum = cash;
    for (int32_t s : slots) sum += s;
    return sum;
  }
  bool TableEmpty() const {
    for (int32_t s : slots)
      if (s != 0) return false;
    return true;
  }
};

enum class Step {
  ChipRack,
  TableClick,
  MenuBet,
  Roll,
  AllBetsDown,
  AllBetsOff,
  BetsWorking,
  NewGame,
  Configure,
  Fortune
};

const char* StepName(Step s) {
  switch (s) {
    case Step::ChipRack:
      return "chip rack click";
    case Step::TableClick:
      return "table click";
    case Step::MenuBet:
      return "menu bet";
    case Step::Roll:
      return "roll";
    case Step::AllBetsDown:
      return "All Bets Down";
    case Step::AllBetsOff:
      return "All Bets Off";
    case Step::BetsWorking:
      return "Bets Work on Come";
    case Step::NewGame:
      return "New";
    case Step::Configure:
      return "Configure";
    case Step::Fortune:
      return "a fortune";
  }
  return "?";
}

// With drawing off a dialog's saved screen is never looked at: it is kept one pixel instead of a
// whole window, so that a million rolls with their dialogs do not spend their time filling it.
class SoakPlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  Picture CapturePicture(int x1, int y1, int x2, int y2) override {
    if (drawingEnabled) return HeadlessPlatform::CapturePicture(x1, y1, x2, y2);
    return AddPicture(HeadlessImage{1, 1, {0}});
  }
};

class Soak : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    platform_ = std::make_unique<SoakPlatform>(settingsFolder.string());
    SetCurrentPlatform(platform_.get());
    const TableSettings settings;
    OpenTable(&settings);
    platform().drawingEnabled = false;
    platform().closeWhenIdle = false;
    platform().SetHandlers(HandleMenuCommand, HandleWindowEvent);
    platform().dialogResponder = [this](HeadlessPlatform& p, int dialog) { Answer(p, dialog); };
  }

  uint32_t Random(uint32_t n) { return uint32_t(player() % n); }
  bool OneIn(uint32_t n) { return Random(n) == 0; }

  // The player's answers: a random choice in every winner dialog; in the bet dialog an amount typed,
  // built with the chip buttons or both, now and then "Take Back Bet"; any settings in the
  // configuration dialog. Then OK, Enter or the dialog's other buttons.
  void Answer(HeadlessPlatform& p, int dialog) {
    if (dialog == kWinnerDialog) {
      const uint32_t r = Random(10);
      const int choice = r < 2 ? 0 : r < 7 ? 1 : 2;  // parlay, same bet, take it all
      p.SetCheck(kWinnerDialog, kWinnerParlay + choice, true);
      ++winnerChoices[choice];
      if (OneIn(2)) p.PushEnter(kWinnerDialog);
      return;
    }
    if (dialog == kConfigDialog) {
      p.SetCheck(kConfigDialog, kConfigCash100 + int(Random(3)), true);
      p.SetCheck(kConfigDialog, kConfigOddsSingle + int(Random(3)), true);
      p.SetCheck(kConfigDialog, kConfigMinimum1 + int(Random(4)), true);
      const uint32_t r = Random(20);
      p.PushControl(kConfigDialog, r == 0 ? kConfigSave : r < 5 ? kConfigCancel : kConfigUse);  // Save, Cancel, Use
      return;
    }
    if (dialog == kBetDialog && !freshBetDialog && p.FindDialog(kBetDialog)->Find(kBetAmount)->textSelected) {
      p.PushEscape(kBetDialog);  // back after a refusal: the player gives up
      return;
    }
    if (dialog != kBetDialog || !freshBetDialog) return;  // later polls: OK, the default button (Escape if greyed)
    freshBetDialog = false;
    static const char* const kTyped[] = {"", "0", "-5", "3.9", "1e1", "$20", "2d1", "  7", "x", "+12", "99999999999"};
    const uint32_t r = Random(10);
    std::string typed;
    if (r < 5) {
      typed = std::to_string(1 + Random(OneIn(4) ? 200 : 30));
    } else if (r < 6) {
      typed = std::to_string(OneIn(2) ? game.cash : game.cash / 2);  // a high roller
    } else {
      typed = kTyped[Random(std::size(kTyped))];
    }
    p.SetControlText(kBetDialog, kBetAmount, typed);
    const uint32_t chips = OneIn(2) ? 0 : Random(4);
    for (uint32_t i = 0; i < chips; ++i) p.PushControl(kBetDialog, kBetChip1 + int(Random(3)));
    if (OneIn(5)) p.SetCheck(kBetDialog, kBetTakeBack, true);
    if (OneIn(2)) p.PushEnter(kBetDialog);
  }

  // A menu command, dispatched by the platform to the game's menu handler.
  void Menu(int item) {
    platform().PushMenu(item);
    platform().PollEvent();
  }

  // A left click released at (x, y), as the main loop hands it on.
  void Click(int x, int y) {
    platform().SetMouse(ButtonLeft, x, y);
    HandleTableClick();
  }

  Step ChooseStep() {
    // All Bets Off is a short pause: turned on now and then, and soon off again.
    if (game.allBetsOff == 1 && OneIn(8)) return Step::AllBetsOff;
    // A broke player with an empty table starts again.
    if (game.cash < 5 && TableMoney() == 0 && OneIn(4)) return Step::NewGame;
    const uint32_t r = Random(1000);
    if (r < 300) return Step::ChipRack;
    if (r < 600) return Step::TableClick;
    if (r < 800) return Step::MenuBet;
    if (r < 810) return Step::AllBetsDown;
    if (r < 815) return Step::AllBetsOff;
    if (r < 825) return Step::BetsWorking;
    if (r < 826) return Step::NewGame;
    if (r < 828) return Step::Configure;
    if (r < 829 && OneIn(10)) return Step::Fortune;
    return Step::Roll;
  }

  // Carries out one step; a menu bet names its item in `detail`.
  void Play(Step step, std::string& detail) {
    switch (step) {
      case Step::ChipRack:
        // Across the whole rack: the reset spot, the four chips and the gaps around them.
        Click(30 + int(Random(171)), 415 + int(Random(65)));
        break;
      case Step::TableClick:
        Click(int(Random(640)), int(Random(415)));
        break;
      case Step::MenuBet: {
        const int item = kBetItems[Random(std::size(kBetItems))];
        detail = " item " + std::to_string(item);
        if (!platform().menu[item].enabled) return;  // a greyed Odds item cannot be chosen
        freshBetDialog = true;
        Menu(item);
        freshBetDialog = false;
        break;
      }
      case Step::Roll:
        Menu(kMenuRoll);
        ++rolls;
        ++rollsSinceNew;
        break;
      case Step::AllBetsDown:
        Menu(kMenuAllBetsDown);
        break;
      case Step::AllBetsOff:
        Menu(kMenuAllBetsOff);
        break;
      case Step::BetsWorking:
        Menu(kMenuBetsWorkOnCome);
        break;
      case Step::NewGame:
        Menu(kMenuNew);
        rollsSinceNew = 0;
        break;
      case Step::Configure:
        Menu(kMenuConfigure);  // every way out of the dialog starts a new game
        rollsSinceNew = 0;
        break;
      case Step::Fortune:
        // Not a move of the game: the player is handed cash close to the top of its range, so that
        // the play that follows runs into the limits of the 32-bit sums.
        game.cash = kMaxMoney - int32_t(Random(OneIn(2) ? 10 : 100000));
        break;
    }
  }

  // Every invariant of the table after a step; "" when all hold.
  std::string Check(Step step, const Snapshot& before) {
    std::ostringstream fault;
    for (const BetSlot& s : betSlots)
      if (game.*s.slot < 0) fault << s.name << " is negative (" << game.*s.slot << "); ";
    for (const OddsPair& o : kOdds) {
      const int64_t odds = game.*o.odds;
      const int64_t limit = int64_t(game.oddsMultiple) * (game.*o.flat);
      // A $4 odds raised to $5 may stand over a limit of 4.
      const bool raise = o.raised && odds == 5 && limit == 4;
      if (odds > limit && !raise) fault << o.name << " " << odds << " above its limit " << limit << "; ";
    }
    const int p = game.point;
    if (p != 0 && p != 4 && p != 5 && p != 6 && p != 8 && p != 9 && p != 10) fault << "point " << p << "; ";
    int64_t counted = 0;
    for (int32_t c : game.rollCounts) counted += c;
    if (counted != rollsSinceNew) fault << "rollCounts sum to " << counted << " after " << rollsSinceNew << " rolls; ";
    if (int64_t(game.pointsMade) + game.pointsLost > rollsSinceNew) fault << "more points decided than rolls; ";
    if (game.rackAmount < 0) fault << "rackAmount " << game.rackAmount << "; ";
    // An offer is never above the cash, so only the unit rules overdraw it: by $5 at most (a $6 unit
    // bought with the last $1). Anything lower is a sum that wrapped around.
    if (game.cash < -5) fault << "cash " << game.cash << " overdrawn by more than one unit; ";

    const bool refused = !platform().alerts.empty();
    const int64_t total = int64_t(game.cash) + TableMoney();
    switch (step) {
      case Step::ChipRack:
      case Step::TableClick:
      case Step::MenuBet:
      case Step::AllBetsDown:
        if (refused && !before.Unchanged()) fault << "a refused offer moved money; ";
        // Money moves between cash and the table and is never made or lost, save what lies beyond
        // the top of the cash's range once the cash stands there.
        if (total != before.Total() && !(game.cash == kMaxMoney && total < before.Total()))
          fault << "cash + table went from " << before.Total() << " to " << total << "; ";
        if (step == Step::AllBetsDown && TableMoney() != 0) fault << "All Bets Down left bets; ";
        break;
      case Step::Roll:
        if (before.TableEmpty() && !before.Unchanged()) fault << "a roll with an empty table moved money; ";
        if (game.allBetsOff == 1 && !before.Unchanged()) fault << "a roll with All Bets Off moved money; ";
        // Settling only pays: cash never falls on a roll (a wrap-around would).
        if (game.cash < before.cash) fault << "cash fell on a roll from " << before.cash << " to " << game.cash << "; ";
        // After a roll every Odds item follows its bet and the point; a roll that moves the point
        // relabels item 18 after the bet it now places.
        for (const OddsPair& o : kOdds)
          if (platform().menu[o.item].enabled != (game.*o.flat >= 1 && game.point > 0))
            fault << "Odds item " << o.item << " enabled " << platform().menu[o.item].enabled << "; ";
        if (game.point != before.point && platform().menu[18].text != (game.point > 0 ? "&Don't Come" : "&Don't Pass"))
          fault << "item 18 reads " << platform().menu[18].text << "; ";
        break;
      case Step::NewGame:
      case Step::Configure:
        if (game.cash != game.startingCash || TableMoney() != 0 || game.point != 0)
          fault << "a new game did not start afresh; ";
        break;
      case Step::AllBetsOff:
      case Step::BetsWorking:
        if (!before.Unchanged()) fault << "a switch moved money; ";
        break;
      case Step::Fortune:
        break;
    }
    return fault.str();
  }

  static std::string State() {
    std::ostringstream s;
    s << "cash=" << game.cash << " point=" << int(game.point) << " dice=" << game.die1 + 1 << "+" << game.die2 + 1
      << " rack=" << game.rackAmount << " odds=" << int(game.oddsMultiple) << " minimum=" << game.minimumBet
      << " allBetsOff=" << int(game.allBetsOff) << " working=" << int(game.betsWorkOnComeOut) << " [" << Slots() << "]";
    return s.str();
  }

  // Plays `target` rolls from the seed and prints what the play went through; stops at the first
  // broken invariant with the step, the seed and the state before and after.
  void Run(uint32_t seed, int64_t target) {
    player.seed(seed);
    platform().SeedRandom(seed);
    Menu(kMenuNew);
    int64_t steps = 0, tableMessages = 0, rollsWithBets = 0, stepsAtTheTop = 0;
    int32_t highestCash = game.cash;
    while (rolls < target) {
      const Step step = ChooseStep();
      // The headless platform's records are emptied each step so that they do not grow for a million rolls.
      platform().alerts.clear();
      platform().dialogTitlesShown.clear();
      Snapshot before;
      before.Take();
      const std::string stateBefore = State();
      std::string detail;
      Play(step, detail);
      ++steps;
      tableMessages += int64_t(platform().alerts.size());
      if (step == Step::Roll && !before.TableEmpty()) ++rollsWithBets;
      if (game.cash > highestCash) highestCash = game.cash;
      if (game.cash == kMaxMoney) ++stepsAtTheTop;
      const std::string fault = Check(step, before);
      if (!fault.empty()) {
        ADD_FAILURE() << "seed " << seed << ", step " << steps << " (" << StepName(step) << detail << "), roll "
                      << rolls << ": " << fault << "\n  before: " << stateBefore << "\n  after:  " << State();
        return;
      }
    }
    std::cout << "[ soak     ] seed " << seed << ": " << rolls << " rolls (" << rollsWithBets << " with bets), "
              << steps << " steps, " << tableMessages << " table messages, winner choices " << winnerChoices[0] << "/"
              << winnerChoices[1] << "/" << winnerChoices[2] << " (parlay/same/take), highest cash " << highestCash
              << ", steps with cash at the top " << stepsAtTheTop << "\n";
    // The random play reached every kind of decision.
    EXPECT_GT(winnerChoices[0], 0);
    EXPECT_GT(winnerChoices[2], 0);
    EXPECT_GT(tableMessages, 0);
    EXPECT_GT(stepsAtTheTop, 0);
  }

  std::mt19937 player;
  bool freshBetDialog = false;
  int64_t rolls = 0;
  int64_t rollsSinceNew = 0;
  int64_t winnerChoices[3] = {};
};

TEST_F(Soak, RandomPlayKeepsEveryInvariant) {
  Run(SeedToPlay(), RollsToPlay());
}

// Faults the soak found; each is the shortest way there.
class SoakFinding : public GameTest {
 protected:
  void Menu(int item) {
    Event = EventRecord{};
    Event.eventKind = EventMenu;
    Event.eventItem = item;
    HandleMenuCommand();
  }
  void Click(int x, int y) {
    platform().SetMouse(ButtonLeft, x, y);
    HandleTableClick();
  }
  // A roll whose last frame shows the two faces (1 to 6).
  void Roll(int face1, int face2) {
    for (int frame = 1; frame < 15; ++frame) platform().ScriptRandom({0, 0});
    platform().ScriptRandom({face1 - 1, face2 - 1});
    Menu(kMenuRoll);
  }
};

// A point decided under All Bets Off leaves the pass line and its odds standing into the come-out.
// Whatever then empties the pass line must not leave the odds behind it: behind no bet the Passline
// Odds item is greyed, a made point does not pay them, and the next seven-out sweeps them away, so
// the player's money is lost without a decision. The odds do not work without a point, so they come
// back with the pass line, whichever way it goes.
struct EmptyPassLine {
  const char* rule;
  int face1, face2;  // the come-out roll, 0 for none
  int winnerChoice;  // the winner dialog's button for a come-out win
  int32_t cash;      // after it, from 1000 with $10 on the pass line and $20 odds
};

TEST_F(SoakFinding, NoOddsAreLeftBehindAnEmptyPassLine) {
  const EmptyPassLine cases[] = {
      {"taking the pass line back returns its odds", 0, 0, 0, 1000},
      {"a come-out 2 loses the pass line and returns the odds", 1, 1, 0, 990},
      {"a come-out 7 taken down returns the odds with bet and winnings", 3, 4, kWinnerTakeAll, 1010},
  };
  BuildMenuBar();
  for (const EmptyPassLine& c : cases) {
    SCOPED_TRACE(c.rule);
    ClearAllBetSlots();
    game.cash = 1000;
    game.rackAmount = 10;
    Click(100, 360);  // the pass line
    Roll(3, 3);
    game.rackAmount = 20;
    Click(100, 400);  // its odds behind the point of 6
    ASSERT_EQ(Slots(), "passLineBet=10 passLineOddsBet=20");
    Menu(kMenuAllBetsOff);
    Roll(3, 4);
    Menu(kMenuAllBetsOff);  // and on again
    ASSERT_EQ(game.point, 0);
    ASSERT_EQ(Slots(), "passLineBet=10 passLineOddsBet=20");
    if (c.face1 == 0) {
      game.rackAmount = 0;
      Click(100, 360);
    } else {
      platform().dialogResponder = [&](HeadlessPlatform& p, int dialog) { p.SetCheck(dialog, c.winnerChoice, true); };
      Roll(c.face1, c.face2);
      platform().dialogResponder = nullptr;
    }
    EXPECT_EQ(Slots(), "");
    EXPECT_EQ(game.cash, c.cash);
  }
}

// All Bets Down once saturated the table's total before adding it to the cash, so a table worth more
// than the top of the range lost money although the cash ended below the top. The cash takes the
// exact sum of cash and table, saturated once.
TEST_F(SoakFinding, AllBetsDownSaturatesTheSumOfCashAndTable) {
  game.cash = -2;
  game.placeBet9 = kMaxMoney;
  game.passLineBet = 10;
  Menu(kMenuAllBetsDown);
  EXPECT_EQ(game.cash, kMaxMoney);
  EXPECT_EQ(Slots(), "");
}

}  // namespace
