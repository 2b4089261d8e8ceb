// The configuration dialog: starting cash, odds, minimum bet, sound and its volume; every way out starts a new game.
#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include "display/display.h"
#include "display/resets.h"
#include "model/dialogs.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "shell/shell.h"

namespace {

struct Control {
  int id;
  const char* text;
  ControlKind kind;
  int x, y, width, height;
};

// In tab order; the first radio button of each group starts the group.
constexpr Control kControls[] = {
    {kConfigCashBox, "Starting Cash Amount", ControlGroupBox, 5, 10, 230, 50},
    {kConfigCash100, "$100", ControlRadioGroupStart, 10, 30, 64, 24},
    {kConfigCash500, "$500", ControlRadioButton, 80, 30, 64, 24},
    {kConfigCash1000, "$1000", ControlRadioButton, 150, 30, 64, 24},
    {kConfigOddsBox, "Odds", ControlGroupBox, 5, 65, 230, 50},
    {kConfigOddsSingle, "Single", ControlRadioGroupStart, 15, 85, 64, 24},
    {kConfigOddsDouble, "Double", ControlRadioButton, 85, 85, 70, 25},
    {kConfigOddsTriple, "Triple", ControlRadioButton, 160, 85, 64, 24},
    {kConfigMinimumBox, "Minimum Bet", ControlGroupBox, 5, 120, 230, 50},
    {kConfigMinimum1, "$1", ControlRadioGroupStart, 15, 140, 45, 25},
    {kConfigMinimum2, "$2", ControlRadioButton, 65, 140, 40, 25},
    {kConfigMinimum5, "$5", ControlRadioButton, 110, 140, 45, 25},
    {kConfigMinimum10, "$10", ControlRadioButton, 160, 140, 50, 25},
    {kConfigSound, "Enable Sound", ControlCheckBox, 40, 185, 130, 20},
    {kConfigVolume, "Volume", ControlPercent, 172, 183, 63, 24},
    {kConfigUse, "Use", ControlDefaultPushButton, 5, 215, 75, 32},
    {kConfigSave, "Save", ControlDefaultPushButton, 85, 215, 75, 32},
    {kConfigCancel, "Cancel", ControlDefaultPushButton, 165, 215, 75, 32},
    {kConfigNewGameNote, "Each way out starts a new game.", ControlStatic, 5, 252, 235, 20},
};

// One radio group: the buttons and the value each stands for; the last one also shows any other value.
struct Choice {
  int id;
  int32_t value;
};
constexpr Choice kCash[] = {{kConfigCash100, 100}, {kConfigCash500, 500}, {kConfigCash1000, 1000}};
constexpr Choice kOdds[] = {{kConfigOddsSingle, 1}, {kConfigOddsDouble, 2}, {kConfigOddsTriple, 3}};
constexpr Choice kMinimum[] = {
    {kConfigMinimum1, 1}, {kConfigMinimum2, 2}, {kConfigMinimum5, 5}, {kConfigMinimum10, 10}};

template <size_t N>
void MarkChoice(const Choice (&group)[N], int32_t value) {
  int id = group[N - 1].id;
  for (const Choice& c : group)
    if (c.value == value) {
      id = c.id;
      break;
    }
  CurrentPlatform().SetCheck(kConfigDialog, id, true);
}

// A group with no button marked leaves its field as it was.
template <size_t N, typename Field>
void ApplyChoice(const Choice (&group)[N], Field& field) {
  for (const Choice& c : group)
    if (CurrentPlatform().IsChecked(kConfigDialog, c.id)) {
      field = Field(c.value);
      return;
    }
}

// The volume field's number, 0 to 100; anything else leaves the volume as it was.
uint8_t VolumeFrom(const std::string& text, uint8_t volume) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 100) return volume;
  return uint8_t(value);
}

}  // namespace

void RunConfigDialog() {
  Platform& p = CurrentPlatform();
  OpenModal(kConfigDialog, 70, 75, 247, 300, "Configuration");  // tall enough to say it starts a new game
  for (const Control& c : kControls) p.AddControl(kConfigDialog, c.id, c.kind, c.text, c.x, c.y, c.width, c.height);
  p.GiveCloseBox(kConfigDialog);
  ShowModal(kConfigDialog);

  MarkChoice(kCash, game.startingCash);
  MarkChoice(kOdds, game.oddsMultiple);
  MarkChoice(kMinimum, game.minimumBet);
  p.SetCheck(kConfigDialog, kConfigSound, game.soundOn == 1);
  p.SetControlText(kConfigDialog, kConfigVolume, std::to_string(game.soundVolume));

  // Escape and the close box are "Cancel".
  do PollEvent();
  while (!ModalEnds(kConfigDialog, {kConfigUse, kConfigSave, kConfigCancel}) && !ModalCancelled(kConfigDialog));
  const bool cancelled = ModalCancelled(kConfigDialog);

  // Otherwise the button with the keyboard focus decides: a clicked button has just taken it, and
  // Enter on any other control acts as "Use".
  const int focus = cancelled ? kConfigCancel : p.FocusedControl(kConfigDialog);
  if (focus != kConfigCancel) {
    // The choices are a config command the executor carries out (the session writes it so).
    int32_t cash = game.startingCash, odds = game.oddsMultiple, minimum = game.minimumBet;
    ApplyChoice(kCash, cash);
    ApplyChoice(kOdds, odds);
    ApplyChoice(kMinimum, minimum);
    CarryOutConfig(
        ConfigCommand(cash, minimum, odds, game.betsWorkOnComeOut, p.IsChecked(kConfigDialog, kConfigSound) ? 1 : 0),
        true);
    game.soundVolume = VolumeFrom(p.ControlText(kConfigDialog, kConfigVolume), game.soundVolume);
    if (focus == kConfigSave) WriteSettings();
  }
  // Every way out answers Configure with a new game (the session writes it so).
  TellAnswered(Command::MenuItem(kMenuConfigure));
  NewGame();

  CloseModal(kConfigDialog, ModalScreen::Keep);
  DrawStatusLine();
  game.skipRepaint = 0;  // the new game has repainted the whole table
}
