// The current table's core (its platform and event) on each thread.
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

namespace platform_detail {
thread_local constinit CurrentTableSlot currentTable __attribute__((tls_model("local-exec"))) = {};

void NoPlatform() {
  std::fputs("zandek: no platform is set\n", stderr);
  std::abort();
}
}  // namespace platform_detail

void SetCurrentPlatform(Platform* platform) {
  platform_detail::CurrentCore().platform = platform;
}

Platform* SwapCurrentPlatform(Platform* platform) {
  Platform*& current = platform_detail::CurrentCore().platform;
  Platform* previous = current;
  current = platform;
  return previous;
}
