// The five settings and the sound's volume in "Zandek!.ini": read with the reading defaults, written as plain decimal.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/game_state.h"
#include "shell/shell.h"

namespace {

constexpr const char* kSection = "Zandek!";
constexpr const char* kFile = "Zandek!.ini";

// The platform gives an unsigned 16-bit value.
uint16_t ReadKey(const char* key, int defaultValue) {
  return uint16_t(GetPrivateProfileInt(kSection, key, defaultValue, kFile));
}

}  // namespace

void ReadSettings() {
  // The wide fields take the value whole, the one-byte fields its low 8 bits (as a config line's do).
  // The five settings are a config command the executor carries out (the session writes it so).
  CarryOutConfig(ConfigCommand(ReadKey("Cash", 100), ReadKey("Minimum", 1), ReadKey("Odds", 2), ReadKey("Working", 0),
                               ReadKey("Sound", 1)),
                 true);
  // A percentage: above 100 is the full loudness; missing (a file of an older game) is full loudness too.
  game.soundVolume = uint8_t(std::min<uint16_t>(ReadKey("Volume", 100), 100));
}

void WriteSettings() {
  // The six keys in one replacement of the file: a save cut short leaves all the old values or all the
  // new, and a save that fails is told, or the player would lose the settings without knowing.
  const std::vector<std::pair<std::string, std::string>> keys = {
      {"Cash", std::to_string(game.startingCash)},  {"Odds", std::to_string(game.oddsMultiple)},
      {"Minimum", std::to_string(game.minimumBet)}, {"Working", std::to_string(game.betsWorkOnComeOut)},
      {"Sound", std::to_string(game.soundOn)},      {"Volume", std::to_string(game.soundVolume)},
  };
  std::string error;
  if (!WritePrivateProfileStrings(kSection, keys, kFile, error)) Alert(AlertStop, error, 1, "  OK  ", "Settings");
}

bool SettingsFileExists() {
  return CurrentPlatform().FileExists(kFile);
}
