// The five settings in "Zandek!.ini": read with the reading defaults, written as plain decimal.
#include <cstdint>
#include <string>

#include "model/game_state.h"
#include "shell/shell.h"

namespace {

constexpr const char* kSection = "Zandek!";
constexpr const char* kFile = "Zandek!.ini";

// The platform gives an unsigned 16-bit value.
uint16_t ReadKey(const char* key, int defaultValue) {
  return uint16_t(GetPrivateProfileInt(kSection, key, defaultValue, kFile));
}

void WriteKey(const char* key, int32_t value) {
  WritePrivateProfileString(kSection, key, std::to_string(value), kFile);
}

}  // namespace

void ReadSettings() {
  // The wide fields take the value whole, the one-byte fields its low 8 bits.
  game.startingCash = ReadKey("Cash", 100);
  game.oddsMultiple = uint8_t(ReadKey("Odds", 2) & 0xFF);
  game.minimumBet = ReadKey("Minimum", 1);
  game.betsWorkOnComeOut = uint8_t(ReadKey("Working", 0) & 0xFF);
  game.soundOn = uint8_t(ReadKey("Sound", 1) & 0xFF);
}

void WriteSettings() {
  WriteKey("Cash", game.startingCash);
  WriteKey("Odds", game.oddsMultiple);
  WriteKey("Minimum", game.minimumBet);
  WriteKey("Working", game.betsWorkOnComeOut);
  WriteKey("Sound", game.soundOn);
}

bool SettingsFileExists() {
  return CurrentPlatform().FileExists(kFile);
}
