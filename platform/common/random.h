// The game's own dice generator: a 32-bit linear congruential step, exactly uniform below n.
#pragma once

#include <cstdint>

class DiceRandom {
 public:
  explicit DiceRandom(uint32_t seed = 1) : seed_(seed) {}
  void Seed(uint32_t seed) { seed_ = seed; }
  uint32_t State() const { return seed_; }
  // A whole number from 0 to n - 1, each equally likely (n from 1 to 65536; anything else gives 0).
  // Multiply-shift on the generator's high 16 bits, with the biased tail rejected. Written here so that
  // a caller throwing many dice has the step inlined.
  int32_t Below(int32_t n) {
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
  // `count` numbers below n, as `count` calls of Below give them.
  void BelowMany(int32_t n, int32_t* out, int count) {
    if (n <= 1 || n > 65536) {
      for (int i = 0; i < count; ++i) out[i] = 0;
      return;
    }
    const uint32_t range = uint32_t(n);
    const uint32_t threshold = (65536u - range) % range;
    // The state in a local: `out` may alias it, which would put a store and a load in every step.
    uint32_t seed = seed_;
    auto next16 = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return seed >> 16;
    };
    for (int i = 0; i < count; ++i) {
      uint32_t m = range * next16();
      while ((m & 0xFFFFu) < threshold) m = range * next16();
      out[i] = int32_t(m >> 16);
    }
    seed_ = seed;
  }
  // Moves on as `count` calls of Below(n) would, their numbers unread: a few instructions a number fewer.
  void Skip(int32_t n, int count) {
    if (n <= 1 || n > 65536) return;
    const uint32_t range = uint32_t(n);
    const uint32_t threshold = (65536u - range) % range;
    uint32_t seed = seed_;
    // One step of the generator; a number in the rejected tail is drawn again, so it does not count.
    auto step = [&seed, range, threshold, &count] {
      seed = seed * 1103515245u + 12345u;
      if (((range * (seed >> 16)) & 0xFFFFu) >= threshold) --count;
    };
    // Four steps at a time while four numbers are left at least: each of them is needed.
    while (count >= 4) {
      step();
      step();
      step();
      step();
    }
    while (count > 0) step();
    seed_ = seed;
  }

 private:
  uint32_t Next16() {
    seed_ = seed_ * 1103515245u + 12345u;
    return seed_ >> 16;
  }
  uint32_t seed_;
};
