// The --csv file of a run: one row per shooter, whole numbers only, so no field ever needs quoting.
#include "sim/shooter_csv.h"

#include <ostream>
#include <string>

namespace sim {

void WriteShooterCsv(std::ostream& out, const std::vector<ShooterRow>& rows) {
  std::string text = "rolls,net,pointsMade\n";
  for (const ShooterRow& row : rows) {
    text += std::to_string(row.rolls);
    text += ',';
    text += std::to_string(row.net);
    text += ',';
    text += std::to_string(row.pointsMade);
    text += '\n';
    if (text.size() > (1 << 16)) {
      out << text;
      text.clear();
    }
  }
  out << text;
}

}  // namespace sim
