// The current platform instance and the event record shared with the game.
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

EventRecord Event;

namespace platform_detail {
Platform* current = nullptr;

void NoPlatform() {
  std::fputs("zandek: no platform is set\n", stderr);
  std::abort();
}
}  // namespace platform_detail

using platform_detail::current;

void SetCurrentPlatform(Platform* platform) {
  current = platform;
}

Platform* SwapCurrentPlatform(Platform* platform) {
  Platform* previous = current;
  current = platform;
  return previous;
}
