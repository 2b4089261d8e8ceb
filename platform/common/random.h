// The game's own dice generator: a 32-bit linear congruential step, exactly uniform below n.
#pragma once

#include <cstdint>

class DiceRandom {
 public:
  explicit DiceRandom(uint32_t seed = 1) : seed_(seed) {}
  void Seed(uint32_t seed) { seed_ = seed; }
  uint32_t State() const { return seed_; }
  // A whole number from 0 to n - 1, each equally likely (n from 1 to 65536; anything else gives 0).
  int32_t Below(int32_t n);

 private:
  uint32_t Next16();
  uint32_t seed_;
};
