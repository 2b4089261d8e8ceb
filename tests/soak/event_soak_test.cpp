// A seeded soak of the real event path: random input through PollEvent and the main loop, also during rolls and
// dialogs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "display/display.h"
#include "model/dialogs.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "settlement/settlement.h"
#include "shell/shell.h"
#include "tests/support/fixture.h"

namespace {

constexpr int32_t kMaxMoney = std::numeric_limits<int32_t>::max();

// The menu items a player can choose ("&Exit", 8, ends the process and is left out).
const int kItems[] = {kMenuNew,          kMenuConfigure,    kMenuRetrieveConfig, kMenuSaveConfig,     kMenuResults,
                      kMenuRoll,         kMenuAllBetsOff,   kMenuAllBetsDown,    kMenuBetsWorkOnCome, kMenuPassLine,
                      kMenuDontPass,     kMenuCome,         kMenuPlaceFour,      kMenuPlaceFive,      kMenuPlaceSix,
                      kMenuPlaceEight,   kMenuPlaceNine,    kMenuPlaceTen,       kMenuBigSix,         kMenuBigEight,
                      kMenuHardFour,     kMenuHardSix,      kMenuHardEight,      kMenuHardTen,        kMenuField,
                      kMenuHorn,         kMenuTwo,          kMenuThree,          kMenuSeven,          kMenuEleven,
                      kMenuTwelve,       kMenuAnyCraps,     kMenuCAndE,          kMenuPassLineOdds,   kMenuComeFourOdds,
                      kMenuComeFiveOdds, kMenuComeSixOdds,  kMenuComeEightOdds,  kMenuComeNineOdds,   kMenuComeTenOdds,
                      kMenuDontFourOdds, kMenuDontFiveOdds, kMenuDontSixOdds,    kMenuDontEightOdds,  kMenuDontNineOdds,
                      kMenuDontTenOdds,  kMenuHelp,         kMenuAbout};

int64_t TableMoney() {
  int64_t sum = 0;
  for (const BetSlot& s : betSlots) sum += game.*s.slot;
  return sum;
}

int64_t RollsCounted() {
  int64_t n = 0;
  for (int32_t c : game.rollCounts) n += c;
  return n;
}

// What settlement reports while a step runs: the rolls settled and the money they moved.
int rollsSettled = 0;
int64_t settledNet = 0;
void CountRoll() {
  ++rollsSettled;
}
void AddDecision(const BetDecision& d) {
  settledNet += d.net;
}

// The headless platform with a watch on its dialogs and message boxes, and the soak's turn at every
// poll of the main loop that finds nothing pending.
class WatchedPlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  std::function<void()> atIdle;
  std::string faults;
  int dialogsShown = 0;

  void PollEvent() override {
    if (atIdle && PendingEvents() == 0 && MouseButtons() == 0 && MainWindowTakesInput() && game.dialogShowing == 0)
      atIdle();
    HeadlessPlatform::PollEvent();
  }
  void ShowDialog(int dialog) override {
    for (int other : {kWinnerDialog, kConfigDialog, kBetDialog, kAboutDialog, kResultsDialog})
      if (other != dialog && FindDialog(other) != nullptr && FindDialog(other)->shown)
        faults += "dialog " + std::to_string(dialog) + " opened over dialog " + std::to_string(other) + "; ";
    ++dialogsShown;
    HeadlessPlatform::ShowDialog(dialog);
  }
  int Alert(AlertIcon icon, const std::string& text, int defaultButton, const std::string& labels,
            const std::string& caption) override {
    if (!MainWindowTakesInput()) faults += "a message box inside a dialog or wait: " + text + "; ";
    return HeadlessPlatform::Alert(icon, text, defaultButton, labels, caption);
  }
};

// One thing the player does while the table is idle.
enum class Act { Click, DoubleClick, RightClick, BothButtons, Menu, Key, Paint, StrayDialogInput };

struct Before {
  int32_t cash = 0;
  int64_t total = 0;  // cash + table
  int64_t rolls = 0;  // counted in the statistics
  bool tableEmpty = true;
  uint8_t allBetsOff = 0;
  int point = 0;
};

class EventSoak : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    auto watched = std::make_unique<WatchedPlatform>(settingsFolder.string());
    watched_ = watched.get();
    platform_ = std::move(watched);
    SetCurrentPlatform(platform_.get());
    const TableSettings settings;
    OpenTable(&settings);
    platform().closeWhenIdle = false;
    platform().dialogResponder = [this](HeadlessPlatform& p, int dialog) { Answer(p, dialog); };
    platform().duringWait = [this](HeadlessPlatform& p) {
      if (OneIn(3)) Stray(p);
    };
    watched_->atIdle = [this] { Idle(); };
    CurrentTable().listeners.rollSettled.push_back({this, CountRoll});
    CurrentTable().listeners.betDecided.push_back({this, AddDecision});
  }
  void TearDown() override {
    CurrentTable().StopListening(this);
    GameTest::TearDown();
  }

  uint32_t Random(uint32_t n) { return uint32_t(player_() % n); }
  bool OneIn(uint32_t n) { return Random(n) == 0; }

  void Push(const ScriptedEvent& e) {
    platform().PushEvent(e);
    ++events_;
  }
  void Mouse(int32_t buttons, int32_t x, int32_t y) {
    ScriptedEvent e;
    e.event.eventKind = EventMouse;
    e.event.eventButtons = buttons;
    e.event.eventWindow = 1;
    e.buttonsAfter = buttons & (ButtonLeft | ButtonRight | ButtonMiddle);
    e.x = x;
    e.y = y;
    Push(e);
  }
  void Record(EventKind kind, int item, int dialog, int control, int window) {
    ScriptedEvent e;
    e.event.eventKind = kind;
    e.event.eventItem = item;
    e.event.eventDialog = dialog;
    e.event.eventControl = control;
    e.event.eventWindow = window;
    e.buttonsAfter = platform().MouseButtons();
    Push(e);
  }
  int X() { return int(Random(640)); }
  int Y() { return OneIn(3) ? 415 + int(Random(65)) : int(Random(415)); }

  // Input for the main window at a moment when it takes none: a roll's frames, a dialog, the wait for
  // the mouse. All of it must come to nothing.
  void Stray(HeadlessPlatform& p) {
    const uint32_t r = Random(4);
    if (r == 0) {
      Record(EventMenu, kItems[Random(std::size(kItems))], 0, 0, 1);
    } else if (r == 1) {
      const int x = X(), y = Y();
      Mouse(ButtonLeft, x, y);
      Mouse(0, x, y);
    } else if (r == 2) {
      Mouse(ButtonRight, X(), Y());
      Mouse(0, X(), Y());
    } else {
      Record(EventKey, 0, 0, 0, 1);
    }
    (void)p;
  }

  // The player's answers, as in the play soak; every dialog also gets stray input for the main window first.
  void Answer(HeadlessPlatform& p, int dialog) {
    const bool fresh = watched_->dialogsShown != answered_;
    answered_ = watched_->dialogsShown;
    if (!fresh) return;  // later polls: the default button
    if (OneIn(2)) Stray(p);
    if (dialog == kWinnerDialog) {
      p.SetCheck(kWinnerDialog, kWinnerParlay + int(Random(3)), true);
      if (OneIn(2)) {
        p.PushEnter(kWinnerDialog);
        ++events_;
      }
      // Now and then OK is pressed with the mouse and held past the dialog's end.
      if (OneIn(4)) p.SetMouse(ButtonLeft, 340, 185);
    } else if (dialog == kConfigDialog) {
      p.SetCheck(kConfigDialog, kConfigCash100 + int(Random(3)), true);
      p.SetCheck(kConfigDialog, kConfigOddsSingle + int(Random(3)), true);
      p.SetCheck(kConfigDialog, kConfigMinimum1 + int(Random(4)), true);
      const uint32_t r = Random(20);
      Record(EventControl, 0, kConfigDialog, r == 0 ? kConfigSave : r < 5 ? kConfigCancel : kConfigUse, kConfigDialog);
    } else if (dialog == kBetDialog) {
      static const char* const kTyped[] = {"", "0", "-5", "3.9", "1e1", "$20", "  7", "x", "99999999999"};
      p.SetControlText(kBetDialog, kBetAmount,
                       OneIn(2) ? std::to_string(1 + Random(OneIn(4) ? 200 : 30)) : kTyped[Random(std::size(kTyped))]);
      for (uint32_t i = Random(3); i > 0; --i)
        Record(EventControl, 0, kBetDialog, kBetChip1 + int(Random(3)), kBetDialog);
      if (OneIn(5)) p.SetCheck(kBetDialog, kBetTakeBack, true);
      if (OneIn(2)) Record(EventMenu, kDefaultCommand, kBetDialog, 0, kBetDialog);
    }
  }

  // The main loop found nothing pending: the step before is over. Check it, then do the next one.
  void Idle() {
    if (started_) Check();
    if (!watched_->faults.empty() || events_ >= target_) {
      platform().PushClose();
      watched_->atIdle = nullptr;
      return;
    }
    started_ = true;
    before_ = {game.cash, int64_t(game.cash) + TableMoney(), RollsCounted(), TableMoney() == 0, game.allBetsOff,
               game.point};
    rollsSettled = 0;
    settledNet = 0;
    platform().mainWindowFocused = !OneIn(20);
    const uint32_t r = Random(100);
    act_ = r < 30   ? Act::Click
           : r < 33 ? Act::DoubleClick
           : r < 55 ? Act::RightClick
           : r < 58 ? Act::BothButtons
           : r < 90 ? Act::Menu
           : r < 94 ? Act::Key
           : r < 97 ? Act::Paint
                    : Act::StrayDialogInput;
    item_ = 0;
    switch (act_) {
      case Act::Click: {
        Mouse(ButtonLeft, X(), Y());
        if (OneIn(4)) Mouse(ButtonLeft, X(), Y());  // dragged elsewhere before the release
        Mouse(0, -1, -1);
        break;
      }
      case Act::DoubleClick: {
        const int x = X(), y = Y();
        Mouse(ButtonLeft, x, y);
        Mouse(0, x, y);
        Mouse(ButtonLeft | ButtonDoubleClick, x, y);
        Mouse(0, x, y);
        break;
      }
      case Act::RightClick:
        Mouse(ButtonRight, X(), Y());
        Mouse(0, -1, -1);
        break;
      case Act::BothButtons:
        Mouse(ButtonLeft | ButtonRight, X(), Y());
        Mouse(OneIn(2) ? ButtonLeft : ButtonRight, -1, -1);
        Mouse(0, -1, -1);
        break;
      case Act::Menu:
        // New and Configure are rarer than the rest, as a player would choose them.
        do item_ = kItems[Random(std::size(kItems))];
        while ((item_ == kMenuNew || item_ == kMenuConfigure || item_ == kMenuRetrieveConfig ||
                item_ == kMenuSaveConfig) &&
               !OneIn(8));
        if (!platform().menu[item_].enabled) {
          item_ = 0;  // a greyed item cannot be chosen
          Record(EventPaint, 0, 0, 0, 1);
        } else {
          Record(EventMenu, item_, 0, 0, 1);
        }
        break;
      case Act::Key:
        Record(EventKey, 0, 0, 0, 1);
        break;
      case Act::Paint:
        Record(EventPaint, 0, 0, 0, 1);
        break;
      case Act::StrayDialogInput:
        // Records of dialogs that are not open: an Enter and a button.
        Record(EventMenu, kDefaultCommand, kBetDialog, 0, kBetDialog);
        Record(EventControl, kWinnerOk, kWinnerDialog, kWinnerOk, kWinnerDialog);
        break;
    }
    ++steps_;
  }

  void Fault(const std::string& what) { watched_->faults += what + "; "; }

  void Check() {
    if (platform().FindDialog(kWinnerDialog) || platform().FindDialog(kBetDialog) ||
        platform().FindDialog(kConfigDialog) || !platform().mainWindowEnabled || game.dialogShowing != 0)
      Fault("a dialog outlived its step");
    for (const BetSlot& s : betSlots)
      if (game.*s.slot < 0) Fault(std::string(s.name) + " is negative");
    const int point = game.point;
    if (point != 0 && point != 4 && point != 5 && point != 6 && point != 8 && point != 9 && point != 10)
      Fault("point " + std::to_string(point));
    // The point and the puck agree: the puck stands on the point, turned on, else it shows off.
    static const int kPuckX[11] = {0, 0, 0, 0, 95, 150, 210, 0, 270, 326, 385};
    if (point > 0 && game.puckX != kPuckX[point]) Fault("the puck stands at " + std::to_string(game.puckX));
    const Picture face = point > 0 ? game.puckOnBitmap : game.puckOffBitmap;
    const HeadlessImage* picture = platform().FindPicture(face);
    if (picture != nullptr && platform().Window().At(game.puckX + 18, 28) != picture->At(18, 18))
      Fault(std::string("the puck does not show ") + (point > 0 ? "ON" : "OFF"));
    // A new game leaves the menu as it was; a roll that moves the point relabels item 18 after the bet it now places.
    if (rollsSettled == 1 && point != before_.point &&
        platform().menu[kMenuDontPass].text != (point > 0 ? "&Don't Come" : "&Don't Pass"))
      Fault("the Don't Pass item reads " + platform().menu[kMenuDontPass].text);

    totalRolls_ += rollsSettled;
    const int64_t total = int64_t(game.cash) + TableMoney();
    const bool newGame = item_ == kMenuNew || item_ == kMenuConfigure;
    if (rollsSettled > 1) Fault(std::to_string(rollsSettled) + " rolls in one step");
    if (newGame) {
      if (game.cash != game.startingCash || TableMoney() != 0 || game.point != 0 || game.rackAmount != 0 ||
          RollsCounted() != 0)
        Fault("the new game did not start with the starting cash and an empty table");
      if (rollsSettled != 0) Fault("a roll inside a new game");
      return;
    }
    if (RollsCounted() != before_.rolls + rollsSettled) Fault("the statistics count another roll than was settled");
    if (act_ != Act::RightClick && act_ != Act::BothButtons && item_ != kMenuRoll && rollsSettled != 0)
      Fault("a roll without a roll command");
    // Money moves only by settlement (by exactly what it decided), placing or taking back; what lies
    // beyond the top of the cash's range is lost once the cash stands there.
    const int64_t expected = before_.total + settledNet;
    if (total != expected && !(game.cash == kMaxMoney && total < expected))
      Fault("cash + table went from " + std::to_string(before_.total) + " to " + std::to_string(total) + " (settled " +
            std::to_string(settledNet) + ")");
    if (rollsSettled == 1) {
      if (game.cash < before_.cash) Fault("cash fell on a roll");
      if ((before_.tableEmpty || before_.allBetsOff == 1) && total != before_.total) Fault("an idle roll moved money");
    }
  }

  std::string State() const {
    std::ostringstream s;
    s << "cash=" << game.cash << " point=" << int(game.point) << " rack=" << game.rackAmount << " [" << Slots() << "]";
    return s.str();
  }

  // Plays at least `target` events from the seed; stops at the first broken invariant.
  void Run(uint32_t seed, int64_t target) {
    player_.seed(seed);
    platform().SeedRandom(seed);
    target_ = target;
    MainLoop();
    EXPECT_EQ(watched_->faults, "") << "seed " << seed << ", step " << steps_ << ", event " << events_ << ": "
                                    << State();
    if (!watched_->faults.empty()) return;
    EXPECT_GE(events_, target);
    std::cout << "[ soak     ] seed " << seed << ": " << events_ << " events in " << steps_ << " steps, "
              << platform().droppedInput << " dropped, " << watched_->dialogsShown << " dialogs, " << totalRolls_
              << " rolls\n";
  }

  WatchedPlatform* watched_ = nullptr;
  std::mt19937 player_;
  int64_t events_ = 0, target_ = 0, steps_ = 0, totalRolls_ = 0;
  int answered_ = 0;
  bool started_ = false;
  Act act_ = Act::Paint;
  int item_ = 0;
  Before before_;
};

int64_t EventsToPlay() {
  if (const char* text = std::getenv("ZANDEK_EVENT_SOAK_EVENTS")) {
    const long long n = std::atoll(text);
    if (n > 0) return n;
  }
  return 100000;
}

TEST_F(EventSoak, RandomInputKeepsEveryInvariant) {
  uint32_t seed = 20261222;
  if (const char* text = std::getenv("ZANDEK_EVENT_SOAK_SEED")) seed = uint32_t(std::strtoul(text, nullptr, 10));
  Run(seed, EventsToPlay());
}

// Seeds that broke an invariant when input during a roll's frames was kept for later and a dialog's
// loop handed the main window's commands on: each is a short run that reached the fault.
struct Row {
  uint32_t seed;
  int64_t events;
  const char* found;
};

void PrintTo(const Row& row, std::ostream* os) {
  *os << "seed " << row.seed << ": " << row.found;
}

class EventSoakRow : public EventSoak, public ::testing::WithParamInterface<Row> {};

TEST_P(EventSoakRow, KeepsEveryInvariant) {
  Run(GetParam().seed, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Found, EventSoakRow,
    ::testing::Values(Row{20261222, 2000, "a bet placed during the frames: cash fell on a roll"},
                      Row{1, 2000, "a Roll chosen during the frames rolled again: 2 rolls in one step"},
                      Row{2, 2000, "a new game inside a roll: the statistics and the puck disagree"},
                      Row{4, 2000, "a second roll inside a winner dialog"},
                      Row{5, 2000, "a place bet during the frames: cash fell on a roll"},
                      Row{8, 2000, "the whole cash bet on Any Craps during the frames"}),
    [](const ::testing::TestParamInfo<Row>& row) { return "Seed" + std::to_string(row.param.seed); });

}  // namespace
