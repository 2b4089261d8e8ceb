// The --csv file of a run: one row per shooter.
#pragma once

#include <iosfwd>
#include <vector>

#include "sim/run.h"

namespace sim {

// A header line "rolls,net,pointsMade", then one line per shooter.
void WriteShooterCsv(std::ostream& out, const std::vector<ShooterRow>& rows);

}  // namespace sim
