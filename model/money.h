// Whole-dollar sums that stay inside the signed 32-bit range instead of overflowing.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

inline int32_t Saturate(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(value);
}

// An amount as the player reads it: "$25", and "-$25" below zero.
inline std::string Dollars(int64_t amount) {
  const uint64_t magnitude = amount < 0 ? 0 - uint64_t(amount) : uint64_t(amount);
  return (amount < 0 ? "-$" : "$") + std::to_string(magnitude);
}

// target += amount, saturating.
inline void AddMoney(int32_t& target, int64_t amount) {
  target = Saturate(int64_t(target) + amount);
}
