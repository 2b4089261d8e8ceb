// The configuration dialog: starting cash, odds, minimum bet and sound; every way out starts a new game.
#include <string>

#include "display/display.h"
#include "model/game_state.h"
#include "model/resets.h"
#include "shell/shell.h"

namespace {

constexpr int kDialog = 9;
constexpr int kSoundBox = 115;
constexpr int kUse = 117, kSave = 118, kCancel = 119;

struct Control {
  int id;
  const char* text;
  ControlKind kind;
  int x, y, width, height;
};

// In tab order; the first radio button of each group starts the group.
constexpr Control kControls[] = {
    {100, "Starting Cash Amount", ControlGroupBox, 5, 10, 230, 50},
    {101, "$100", ControlRadioGroupStart, 10, 30, 64, 24},
    {102, "$500", ControlRadioButton, 80, 30, 64, 24},
    {103, "$1000", ControlRadioButton, 150, 30, 64, 24},
    {104, "Odds", ControlGroupBox, 5, 65, 230, 50},
    {105, "Single", ControlRadioGroupStart, 15, 85, 64, 24},
    {106, "Double", ControlRadioButton, 85, 85, 70, 25},
    {107, "Triple", ControlRadioButton, 160, 85, 64, 24},
    {108, "Minimum Bet", ControlGroupBox, 5, 120, 230, 50},
    {109, "$1", ControlRadioGroupStart, 15, 140, 45, 25},
    {110, "$2", ControlRadioButton, 65, 140, 40, 25},
    {111, "$5", ControlRadioButton, 110, 140, 45, 25},
    {112, "$10", ControlRadioButton, 160, 140, 50, 25},
    {kSoundBox, "Enable Sound", ControlCheckBox, 40, 185, 130, 20},
    {kUse, "Use", ControlDefaultPushButton, 5, 215, 75, 32},
    {kSave, "Save", ControlDefaultPushButton, 85, 215, 75, 32},
    {kCancel, "Cancel", ControlDefaultPushButton, 165, 215, 75, 32},
};

// One radio group: the buttons and the value each stands for; the last one also shows any other value.
struct Choice {
  int id;
  int32_t value;
};
constexpr Choice kCash[] = {{101, 100}, {102, 500}, {103, 1000}};
constexpr Choice kOdds[] = {{105, 1}, {106, 2}, {107, 3}};
constexpr Choice kMinimum[] = {{109, 1}, {110, 2}, {111, 5}, {112, 10}};

template <size_t N>
void MarkChoice(const Choice (&group)[N], int32_t value) {
  int id = group[N - 1].id;
  for (const Choice& c : group)
    if (c.value == value) {
      id = c.id;
      break;
    }
  CurrentPlatform().SetCheck(kDialog, id, true);
}

// A group with no button marked leaves its field as it was.
template <size_t N, typename Field>
void ApplyChoice(const Choice (&group)[N], Field& field) {
  for (const Choice& c : group)
    if (CurrentPlatform().IsChecked(kDialog, c.id)) {
      field = Field(c.value);
      return;
    }
}

}  // namespace

void RunConfigDialog() {
  Platform& p = CurrentPlatform();
  OpenModal(kDialog, 70, 75, 247, 280, "Configuration");
  for (const Control& c : kControls) p.AddControl(kDialog, c.id, c.kind, c.text, c.x, c.y, c.width, c.height);
  ShowModal(kDialog);

  MarkChoice(kCash, game.startingCash);
  MarkChoice(kOdds, game.oddsMultiple);
  MarkChoice(kMinimum, game.minimumBet);
  p.SetCheck(kDialog, kSoundBox, game.soundOn == 1);

  WaitForModalEnd(kDialog, {kUse, kSave, kCancel});

  // The button with the keyboard focus decides: a clicked button has just taken it, and Enter on
  // any other control acts as "Use".
  const int focus = p.FocusedControl(kDialog);
  if (focus != kCancel) {
    ApplyChoice(kCash, game.startingCash);
    ApplyChoice(kOdds, game.oddsMultiple);
    ApplyChoice(kMinimum, game.minimumBet);
    game.soundOn = p.IsChecked(kDialog, kSoundBox) ? 1 : 0;
    if (focus == kSave) WriteSettings();
  }
  NewGame();

  CloseModal(kDialog, ModalScreen::Keep);
  DrawStatusLine();
  game.skipRepaint = 0;  // the new game has repainted the whole table
}
