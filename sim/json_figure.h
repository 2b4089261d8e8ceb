// A figure of the simulator's JSON reports, as their text writes it.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace sim {

// Nine significant digits ("%.9g"), put into the JSON as the double nearest those digits; a whole number
// goes in as an integer, so -1 stays "-1" (not "-1.0"). Not a number (no interval) is null.
inline nlohmann::ordered_json JsonFigure(double v) {
  if (!std::isfinite(v)) return nullptr;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", v);
  const double rounded = std::strtod(buffer, nullptr);
  if (rounded == std::trunc(rounded) && std::fabs(rounded) < 1e15) return static_cast<int64_t>(rounded);
  return rounded;
}

}  // namespace sim
