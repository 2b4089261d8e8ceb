// Multiply-shift on the generator's high 16 bits, with the biased tail rejected.
#include "platform/common/random.h"

uint32_t DiceRandom::Next16() {
  seed_ = seed_ * 1103515245u + 12345u;
  return seed_ >> 16;
}

int32_t DiceRandom::Below(int32_t n) {
  if (n <= 1 || n > 65536) return 0;
  const uint32_t range = uint32_t(n);
  uint32_t m = range * Next16();
  uint32_t low = m & 0xFFFFu;
  if (low < range) {
    const uint32_t threshold = (65536u - range) % range;
    while (low < threshold) {
      m = range * Next16();
      low = m & 0xFFFFu;
    }
  }
  return int32_t(m >> 16);
}
