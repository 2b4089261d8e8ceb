// The current platform instance and the event record shared with the game.
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

EventRecord Event;

namespace {
Platform* current = nullptr;
}

Platform& CurrentPlatform() {
  if (current == nullptr) {
    std::fputs("zandek: no platform is set\n", stderr);
    std::abort();
  }
  return *current;
}

void SetCurrentPlatform(Platform* platform) {
  current = platform;
}

Platform* SwapCurrentPlatform(Platform* platform) {
  Platform* previous = current;
  current = platform;
  return previous;
}
