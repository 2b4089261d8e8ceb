// zandek-sim's command line, and every module of the simulator for the files that use them all.
#pragma once

#include "runner/headless_game.h"
#include "sim/cli.h"
#include "sim/odds_command.h"
#include "sim/replay.h"
#include "sim/report.h"
#include "sim/run.h"
#include "sim/stats.h"
#include "sim/strategy.h"
