// The current table as zandek-sim replay's JSON lines give it, without what only one line's command showed.
#pragma once

#include <string>

// cash, rack, point, dice, total, the bets standing, the two switches, points made and lost, roll counts.
std::string TableStateJson();
