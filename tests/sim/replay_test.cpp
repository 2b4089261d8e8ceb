// Replay scripts on the simulator's table: the worked examples line by line, the errors, the start state.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "model/menu_items.h"
#include "platform/common/random.h"
#include "shell/shell.h"
#include "sim/sim.h"

namespace {

// Feeds short replay scripts to the simulator through in-memory streams and compares its JSON
// lines, error text and exit status with values worked out beforehand. Play is the common path: it
// hands a script to sim::Replay, and Lines cuts the output so that tests can count and index it.
// The table-driven tests loop over cases made of a rule, a script and its expected result. The
// Table tests build a HeadlessGame themselves and read the global game, so anything to be compared
// must be copied out before the next table is made. The last test runs the built program through
// the shell.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops the newline and reports nothing after a final one, so "a\nb\n" gives two
  // elements and empty output gives none. That lets r.out.size() stand for the number of printed
  // lines. A blank line in the middle would still count as an element.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// What one script left behind. The output is split into lines because tests index it, while the
// error stays one raw string so that tests can compare it whole, including the newline at its end.
struct Replayed {
  // Replay's return value: the tests here expect 0 for a script read to its end and 2 for one
  // stopped by a faulty line. A bet that the table refuses is not a faulty line and still gives 0.
  int status;
  std::vector<std::string> out;
  std::string err;
};

// Runs a script in this process with streams of its own, so no output carries over from one call
// to the next. The seed matters to scripts that let the game throw the dice with "menu 11"; a
// script that spells out its faces with "roll" can leave it at the default.
Replayed Play(const std::string& script, uint32_t seed = 1) {
  std::istringstream in(script);
  std::ostringstream out, err;
  const int status = sim::Replay(in, out, err, seed);
  // The members are filled by position, so this order has to follow the struct: status, output
  // lines, error. The streams are read only here, after Replay has returned, and so hold
  // everything it wrote.
  return {status, Lines(out.str()), err.str()};
}

// One worked example: a whole session as the script, and the complete text of each line it must
// print. Comment lines in a script print nothing, so expected can be shorter than the script: the
// first example has eight script lines but seven expected ones, beginning with "line":2.
struct ReplayCase {
  // Used only to label failures through SCOPED_TRACE; nothing is looked up by it, so it can be
  // reworded freely.
  const char* rule;
  const char* script;
  // Full lines compared byte for byte, so the order of the JSON keys and of the bets and winners
  // inside them is part of what is tested. Adding or renaming a field in the simulator's output
  // means changing each of these strings.
  std::vector<std::string> expected;
};

// Every expected line is worked out by hand from the rules; the scripts follow the worked examples of
// the placement, entry, message and settlement rules.
// clang-format off
const ReplayCase kWorkedExamples[] = {
    {"the Field loses and the place Eight, Big Eight and Hard Eight win in that order on a hard eight",
     "# point 6 with the pass line, then the place Eight, Big Eight, Field and Hard Eight\n"
     "menu 17 amount=10\n"
     "roll 2 4\n"
     "menu 23 amount=12\n"
     "menu 27 amount=5\n"
     "menu 36 amount=5\n"
     "menu 32 amount=5\n"
     "roll 4 4\n",
     {
         "{\"line\":2,\"cmd\":\"menu 17 amount=10\",\"cash\":990,\"rack\":0,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{\"passLineBet\":10},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":3,\"cmd\":\"roll 2 4\",\"cash\":990,\"rack\":0,\"point\":6,\"dice\":[2,4],\"total\":6,\"bets\":{\"passLineBet\":10},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":4,\"cmd\":\"menu 23 amount=12\",\"cash\":978,\"rack\":0,\"point\":6,\"dice\":[2,4],\"total\":6,\"bets\":{\"passLineBet\":10,\"placeBet8\":12},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":5,\"cmd\":\"menu 27 amount=5\",\"cash\":973,\"rack\":0,\"point\":6,\"dice\":[2,4],\"total\":6,\"bets\":{\"passLineBet\":10,\"placeBet8\":12,\"bigEightBet\":5},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":6,\"cmd\":\"menu 36 amount=5\",\"cash\":968,\"rack\":0,\"point\":6,\"dice\":[2,4],\"total\":6,\"bets\":{\"passLineBet\":10,\"fieldBet\":5,\"placeBet8\":12,\"bigEightBet\":5},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":7,\"cmd\":\"menu 32 amount=5\",\"cash\":963,\"rack\":0,\"point\":6,\"dice\":[2,4],\"total\":6,\"bets\":{\"passLineBet\":10,\"fieldBet\":5,\"placeBet8\":12,\"hardEightBet\":5,\"bigEightBet\":5},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":8,\"cmd\":\"roll 4 4\",\"cash\":1027,\"rack\":0,\"point\":6,\"dice\":[4,4],\"total\":8,\"bets\":{\"passLineBet\":10,\"placeBet8\":12,\"hardEightBet\":5,\"bigEightBet\":5},\"winners\":[{\"name\":\"Eight\",\"total\":8,\"bet\":12,\"winnings\":14},{\"name\":\"Big Eight\",\"total\":8,\"bet\":5,\"winnings\":5},{\"name\":\"Hard Eight\",\"total\":8,\"bet\":5,\"winnings\":45}],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,1,0,0,0,0]}"}},
    {"a seven-out pays the don't bet on 4 straight to cash and the Seven through its dialog, then sweeps",
     "menu 17 amount=10\n"
     "roll 2 4\n"
     "menu 47 amount=20\n"
     "menu 18 amount=10\n"
     "roll 1 3\n"
     "menu 19 amount=5\n"
     "roll 4 5\n"
     "menu 52 amount=6\n"
     "menu 23 amount=12\n"
     "menu 31 amount=5\n"
     "menu 36 amount=5\n"
     "menu 40 amount=5\n"
     "roll 3 4\n",
     {
         "{\"line\":1,\"cmd\":\"menu 17 amount=10\",\"cash\":990,\"rack\":0,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{\"passLineBet\":10},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":2,\"cmd\":\"roll 2 4\",\"cash\":990,\"rack\":0,\"point\":6,\"dice\":[2,4],\"total\":6,\"bets\":{\"passLineBet\":10},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":3,\"cmd\":\"menu 47 amount=20\",\"cash\":970,\"rack\":0,\"point\":6,\"dice\":[2,4],\"total\":6,\"bets\":{\"passLineBet\":10,\"passLineOddsBet\":20},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":4,\"cmd\":\"menu 18 amount=10\",\"cash\":960,\"rack\":0,\"point\":6,\"dice\":[2,4],\"total\":6,\"bets\":{\"passLineBet\":10,\"dontComeBet\":10,\"passLineOddsBet\":20},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":5,\"cmd\":\"roll 1 3\",\"cash\":960,\"rack\":0,\"point\":6,\"dice\":[1,3],\"total\":4,\"bets\":{\"passLineBet\":10,\"dontComeBet4\":10,\"passLineOddsBet\":20},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,1,0,1,0,0,0,0,0,0]}",
         "{\"line\":6,\"cmd\":\"menu 19 amount=5\",\"cash\":955,\"rack\":0,\"point\":6,\"dice\":[1,3],\"total\":4,\"bets\":{\"passLineBet\":10,\"comeBet\":5,\"dontComeBet4\":10,\"passLineOddsBet\":20},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,1,0,1,0,0,0,0,0,0]}",
         "{\"line\":7,\"cmd\":\"roll 4 5\",\"cash\":955,\"rack\":0,\"point\":6,\"dice\":[4,5],\"total\":9,\"bets\":{\"passLineBet\":10,\"dontComeBet4\":10,\"passLineOddsBet\":20,\"comeBet9\":5},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,1,0,1,0,0,1,0,0,0]}",
         "{\"line\":8,\"cmd\":\"menu 52 amount=6\",\"cash\":949,\"rack\":0,\"point\":6,\"dice\":[4,5],\"total\":9,\"bets\":{\"passLineBet\":10,\"dontComeBet4\":10,\"passLineOddsBet\":20,\"comeBet9\":5,\"comeOdds9\":6},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,1,0,1,0,0,1,0,0,0]}",
         "{\"line\":9,\"cmd\":\"menu 23 amount=12\",\"cash\":937,\"rack\":0,\"point\":6,\"dice\":[4,5],\"total\":9,\"bets\":{\"passLineBet\":10,\"placeBet8\":12,\"dontComeBet4\":10,\"passLineOddsBet\":20,\"comeBet9\":5,\"comeOdds9\":6},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,1,0,1,0,0,1,0,0,0]}",
         "{\"line\":10,\"cmd\":\"menu 31 amount=5\",\"cash\":932,\"rack\":0,\"point\":6,\"dice\":[4,5],\"total\":9,\"bets\":{\"passLineBet\":10,\"placeBet8\":12,\"hardSixBet\":5,\"dontComeBet4\":10,\"passLineOddsBet\":20,\"comeBet9\":5,\"comeOdds9\":6},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,1,0,1,0,0,1,0,0,0]}",
         "{\"line\":11,\"cmd\":\"menu 36 amount=5\",\"cash\":927,\"rack\":0,\"point\":6,\"dice\":[4,5],\"total\":9,\"bets\":{\"passLineBet\":10,\"fieldBet\":5,\"placeBet8\":12,\"hardSixBet\":5,\"dontComeBet4\":10,\"passLineOddsBet\":20,\"comeBet9\":5,\"comeOdds9\":6},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,1,0,1,0,0,1,0,0,0]}",
         "{\"line\":12,\"cmd\":\"menu 40 amount=5\",\"cash\":922,\"rack\":0,\"point\":6,\"dice\":[4,5],\"total\":9,\"bets\":{\"passLineBet\":10,\"fieldBet\":5,\"placeBet8\":12,\"sevenBet\":5,\"hardSixBet\":5,\"dontComeBet4\":10,\"passLineOddsBet\":20,\"comeBet9\":5,\"comeOdds9\":6},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,1,0,1,0,0,1,0,0,0]}",
         "{\"line\":13,\"cmd\":\"roll 3 4\",\"cash\":962,\"rack\":0,\"point\":0,\"dice\":[3,4],\"total\":7,\"bets\":{\"sevenBet\":5},\"winners\":[{\"name\":\"Seven\",\"total\":7,\"bet\":5,\"winnings\":20}],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":1,\"rollCounts\":[0,0,1,0,1,1,0,1,0,0,0]}"}},
    {"don't pass bar, wins and travel, lay odds, pass line odds, come bets and their odds, working on the come-out",
     "menu 18 amount=10\n"
     "roll 1 1\n"
     "roll 6 6\n"
     "roll 1 2\n"
     "roll 5 6\n"
     "menu 18 amount=10\n"
     "roll 4 5\n"
     "menu 58 amount=15\n"
     "roll 3 4\n"
     "menu 17 amount=10\n"
     "roll 1 5\n"
     "menu 47 amount=10\n"
     "roll 2 4\n"
     "roll 3 3\n"
     "menu 19 amount=5\n"
     "roll 1 3\n"
     "menu 48 amount=10\n"
     "menu 19 amount=5\n"
     "roll 2 2\n"
     "menu 48 amount=10\n"
     "menu 48 takeback\n"
     "menu 19 amount=10\n"
     "roll 2 3\n"
     "menu 49 amount=20\n"
     "roll 4 2\n"
     "roll 1 4\n"
     "roll 3 4\n"
     "menu 14\n"
     "roll 3 3\n"
     "menu 19 amount=10\n"
     "roll 1 4\n"
     "menu 49 amount=20\n"
     "roll 5 1\n"
     "roll 2 3\n",
     {
         "{\"line\":1,\"cmd\":\"menu 18 amount=10\",\"cash\":990,\"rack\":0,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{\"dontPassBet\":10},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":2,\"cmd\":\"roll 1 1\",\"cash\":990,\"rack\":0,\"point\":0,\"dice\":[1,1],\"total\":2,\"bets\":{\"dontPassBet\":10},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[1,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":3,\"cmd\":\"roll 6 6\",\"cash\":1000,\"rack\":0,\"point\":0,\"dice\":[6,6],\"total\":12,\"bets\":{\"dontPassBet\":10},\"winners\":[{\"name\":\"Don't Pass\",\"total\":12,\"bet\":10,\"winnings\":10}],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[1,0,0,0,0,0,0,0,0,0,1]}",
         "{\"line\":4,\"cmd\":\"roll 1 2\",\"cash\":1010,\"rack\":0,\"point\":0,\"dice\":[1,2],\"total\":3,\"bets\":{\"dontPassBet\":10},\"winners\":[{\"name\":\"Don't Pass\",\"total\":3,\"bet\":10,\"winnings\":10}],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[1,1,0,0,0,0,0,0,0,0,1]}",
         "{\"line\":5,\"cmd\":\"roll 5 6\",\"cash\":1010,\"rack\":0,\"point\":0,\"dice\":[5,6],\"total\":11,\"bets\":{},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[1,1,0,0,0,0,0,0,0,1,1]}",
         "{\"line\":6,\"cmd\":\"menu 18 amount=10\",\"cash\":1000,\"rack\":0,\"point\":0,\"dice\":[5,6],\"total\":11,\"bets\":{\"dontPassBet\":10},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[1,1,0,0,0,0,0,0,0,1,1]}",
         "{\"line\":7,\"cmd\":\"roll 4 5\",\"cash\":1000,\"rack\":0,\"point\":9,\"dice\":[4,5],\"total\":9,\"bets\":{\"dontComeBet9\":10},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[1,1,0,0,0,0,0,1,0,1,1]}",
         "{\"line\":8,\"cmd\":\"menu 58 amount=15\",\"cash\":985,\"rack\":0,\"point\":9,\"dice\":[4,5],\"total\":9,\"bets\":{\"dontComeBet9\":10,\"dontComeOdds9\":15},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[1,1,0,0,0,0,0,1,0,1,1]}",
         "{\"line\":9,\"cmd\":\"roll 3 4\",\"cash\":1030,\"rack\":0,\"point\":0,\"dice\":[3,4],\"total\":7,\"bets\":{},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":1,\"rollCounts\":[1,1,0,0,0,1,0,1,0,1,1]}",
         "{\"line\":10,\"cmd\":\"menu 17 amount=10\",\"cash\":1020,\"rack\":0,\"point\":0,\"dice\":[3,4],\"total\":7,\"bets\":{\"passLineBet\":10},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":1,\"rollCounts\":[1,1,0,0,0,1,0,1,0,1,1]}",
         "{\"line\":11,\"cmd\":\"roll 1 5\",\"cash\":1020,\"rack\":0,\"point\":6,\"dice\":[1,5],\"total\":6,\"bets\":{\"passLineBet\":10},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":1,\"rollCounts\":[1,1,0,0,1,1,0,1,0,1,1]}",
         "{\"line\":12,\"cmd\":\"menu 47 amount=10\",\"cash\":1010,\"rack\":0,\"point\":6,\"dice\":[1,5],\"total\":6,\"bets\":{\"passLineBet\":10,\"passLineOddsBet\":10},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":1,\"rollCounts\":[1,1,0,0,1,1,0,1,0,1,1]}",
         "{\"line\":13,\"cmd\":\"roll 2 4\",\"cash\":1042,\"rack\":0,\"point\":0,\"dice\":[2,4],\"total\":6,\"bets\":{\"passLineBet\":10},\"winners\":[{\"name\":\"Pass Line\",\"total\":6,\"bet\":10,\"winnings\":10}],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":1,\"pointsLost\":1,\"rollCounts\":[1,1,0,0,2,1,0,1,0,1,1]}",
         "{\"line\":14,\"cmd\":\"roll 3 3\",\"cash\":1042,\"rack\":0,\"point\":6,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":10},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":1,\"pointsLost\":1,\"rollCounts\":[1,1,0,0,3,1,0,1,0,1,1]}",
         "{\"line\":15,\"cmd\":\"menu 19 amount=5\",\"cash\":1037,\"rack\":0,\"point\":6,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":10,\"comeBet\":5},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":1,\"pointsLost\":1,\"rollCounts\":[1,1,0,0,3,1,0,1,0,1,1]}",
         "{\"line\":16,\"cmd\":\"roll 1 3\",\"cash\":1037,\"rack\":0,\"point\":6,\"dice\":[1,3],\"total\":4,\"bets\":{\"passLineBet\":10,\"comeBet4\":5},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":1,\"pointsLost\":1,\"rollCounts\":[1,1,1,0,3,1,0,1,0,1,1]}",
         "{\"line\":17,\"cmd\":\"menu 48 amount=10\",\"cash\":1027,\"rack\":0,\"point\":6,\"dice\":[1,3],\"total\":4,\"bets\":{\"passLineBet\":10,\"comeBet4\":5,\"comeOdds4\":10},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":1,\"pointsLost\":1,\"rollCounts\":[1,1,1,0,3,1,0,1,0,1,1]}",
         "{\"line\":18,\"cmd\":\"menu 19 amount=5\",\"cash\":1022,\"rack\":0,\"point\":6,\"dice\":[1,3],\"total\":4,\"bets\":{\"passLineBet\":10,\"comeBet\":5,\"comeBet4\":5,\"comeOdds4\":10},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":1,\"pointsLost\":1,\"rollCounts\":[1,1,1,0,3,1,0,1,0,1,1]}",
         "{\"line\":19,\"cmd\":\"roll 2 2\",\"cash\":1062,\"rack\":0,\"point\":6,\"dice\":[2,2],\"total\":4,\"bets\":{\"passLineBet\":10,\"comeBet4\":5},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":1,\"pointsLost\":1,\"rollCounts\":[1,1,2,0,3,1,0,1,0,1,1]}",
         "{\"line\":20,\"cmd\":\"menu 48 amount=10\",\"cash\":1052,\"rack\":0,\"point\":6,\"dice\":[2,2],\"total\":4,\"bets\":{\"passLineBet\":10,\"comeBet4\":5,\"comeOdds4\":10},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":1,\"pointsLost\":1,\"rollCounts\":[1,1,2,0,3,1,0,1,0,1,1]}",
         "{\"line\":21,\"cmd\":\"menu 48 takeback\",\"cash\":1067,\"rack\":0,\"point\":6,\"dice\":[2,2],\"total\":4,\"bets\":{\"passLineBet\":10},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":1,\"pointsLost\":1,\"rollCounts\":[1,1,2,0,3,1,0,1,0,1,1]}",
         "{\"line\":22,\"cmd\":\"menu 19 amount=10\",\"cash\":1057,\"rack\":0,\"point\":6,\"dice\":[2,2],\"total\":4,\"bets\":{\"passLineBet\":10,\"comeBet\":10},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":1,\"pointsLost\":1,\"rollCounts\":[1,1,2,0,3,1,0,1,0,1,1]}",
         "{\"line\":23,\"cmd\":\"roll 2 3\",\"cash\":1057,\"rack\":0,\"point\":6,\"dice\":[2,3],\"total\":5,\"bets\":{\"passLineBet\":10,\"comeBet5\":10},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":1,\"pointsLost\":1,\"rollCounts\":[1,1,2,1,3,1,0,1,0,1,1]}",
         "{\"line\":24,\"cmd\":\"menu 49 amount=20\",\"cash\":1037,\"rack\":0,\"point\":6,\"dice\":[2,3],\"total\":5,\"bets\":{\"passLineBet\":10,\"comeBet5\":10,\"comeOdds5\":20},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":1,\"pointsLost\":1,\"rollCounts\":[1,1,2,1,3,1,0,1,0,1,1]}",
         "{\"line\":25,\"cmd\":\"roll 4 2\",\"cash\":1047,\"rack\":0,\"point\":0,\"dice\":[4,2],\"total\":6,\"bets\":{\"passLineBet\":10,\"comeBet5\":10,\"comeOdds5\":20},\"winners\":[{\"name\":\"Pass Line\",\"total\":6,\"bet\":10,\"winnings\":10}],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":2,\"pointsLost\":1,\"rollCounts\":[1,1,2,1,4,1,0,1,0,1,1]}",
         "{\"line\":26,\"cmd\":\"roll 1 4\",\"cash\":1047,\"rack\":0,\"point\":5,\"dice\":[1,4],\"total\":5,\"bets\":{\"passLineBet\":10,\"comeBet5\":10,\"comeOdds5\":20},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":2,\"pointsLost\":1,\"rollCounts\":[1,1,2,2,4,1,0,1,0,1,1]}",
         "{\"line\":27,\"cmd\":\"roll 3 4\",\"cash\":1047,\"rack\":0,\"point\":0,\"dice\":[3,4],\"total\":7,\"bets\":{},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":2,\"pointsLost\":2,\"rollCounts\":[1,1,2,2,4,2,0,1,0,1,1]}",
         "{\"line\":28,\"cmd\":\"menu 14\",\"cash\":1047,\"rack\":0,\"point\":0,\"dice\":[3,4],\"total\":7,\"bets\":{},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":1,\"pointsMade\":2,\"pointsLost\":2,\"rollCounts\":[1,1,2,2,4,2,0,1,0,1,1]}",
         "{\"line\":29,\"cmd\":\"roll 3 3\",\"cash\":1047,\"rack\":0,\"point\":6,\"dice\":[3,3],\"total\":6,\"bets\":{},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":1,\"pointsMade\":2,\"pointsLost\":2,\"rollCounts\":[1,1,2,2,5,2,0,1,0,1,1]}",
         "{\"line\":30,\"cmd\":\"menu 19 amount=10\",\"cash\":1037,\"rack\":0,\"point\":6,\"dice\":[3,3],\"total\":6,\"bets\":{\"comeBet\":10},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":1,\"pointsMade\":2,\"pointsLost\":2,\"rollCounts\":[1,1,2,2,5,2,0,1,0,1,1]}",
         "{\"line\":31,\"cmd\":\"roll 1 4\",\"cash\":1037,\"rack\":0,\"point\":6,\"dice\":[1,4],\"total\":5,\"bets\":{\"comeBet5\":10},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":1,\"pointsMade\":2,\"pointsLost\":2,\"rollCounts\":[1,1,2,3,5,2,0,1,0,1,1]}",
         "{\"line\":32,\"cmd\":\"menu 49 amount=20\",\"cash\":1017,\"rack\":0,\"point\":6,\"dice\":[1,4],\"total\":5,\"bets\":{\"comeBet5\":10,\"comeOdds5\":20},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":1,\"pointsMade\":2,\"pointsLost\":2,\"rollCounts\":[1,1,2,3,5,2,0,1,0,1,1]}",
         "{\"line\":33,\"cmd\":\"roll 5 1\",\"cash\":1017,\"rack\":0,\"point\":0,\"dice\":[5,1],\"total\":6,\"bets\":{\"comeBet5\":10,\"comeOdds5\":20},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":1,\"pointsMade\":3,\"pointsLost\":2,\"rollCounts\":[1,1,2,3,6,2,0,1,0,1,1]}",
         "{\"line\":34,\"cmd\":\"roll 2 3\",\"cash\":1087,\"rack\":0,\"point\":5,\"dice\":[2,3],\"total\":5,\"bets\":{},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":1,\"pointsMade\":3,\"pointsLost\":2,\"rollCounts\":[1,1,2,4,6,2,0,1,0,1,1]}"}},
    {"place bets ride in whole units, the Field pays double and triple, one-roll bets each bring their dialog in order",
     "winner parlay\n"
     "menu 17 amount=5\n"
     "roll 4 4\n"
     "menu 20 amount=5\n"
     "menu 22 amount=12\n"
     "roll 1 3\n"
     "roll 2 4\n"
     "winner same\n"
     "menu 36 amount=10\n"
     "roll 1 1\n"
     "roll 6 6\n"
     "roll 2 2\n"
     "roll 3 3\n"
     "menu 37 amount=4\n"
     "menu 44 amount=2\n"
     "menu 39 amount=1\n"
     "menu 43 amount=1\n"
     "menu 38 amount=1\n"
     "roll 1 2\n"
     "roll 5 6\n"
     "roll 3 4\n"
     "menu 38 amount=1\n"
     "menu 37 amount=4\n"
     "roll 1 1\n",
     {
         "{\"line\":1,\"cmd\":\"winner parlay\",\"cash\":1000,\"rack\":0,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":2,\"cmd\":\"menu 17 amount=5\",\"cash\":995,\"rack\":0,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{\"passLineBet\":5},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":3,\"cmd\":\"roll 4 4\",\"cash\":995,\"rack\":0,\"point\":8,\"dice\":[4,4],\"total\":8,\"bets\":{\"passLineBet\":5},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,1,0,0,0,0]}",
         "{\"line\":4,\"cmd\":\"menu 20 amount=5\",\"cash\":990,\"rack\":0,\"point\":8,\"dice\":[4,4],\"total\":8,\"bets\":{\"passLineBet\":5,\"placeBet4\":5},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,1,0,0,0,0]}",
         "{\"line\":5,\"cmd\":\"menu 22 amount=12\",\"cash\":978,\"rack\":0,\"point\":8,\"dice\":[4,4],\"total\":8,\"bets\":{\"passLineBet\":5,\"placeBet4\":5,\"placeBet6\":12},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,1,0,0,0,0]}",
         "{\"line\":6,\"cmd\":\"roll 1 3\",\"cash\":982,\"rack\":0,\"point\":8,\"dice\":[1,3],\"total\":4,\"bets\":{\"passLineBet\":5,\"placeBet4\":10,\"placeBet6\":12},\"winners\":[{\"name\":\"Four\",\"total\":4,\"bet\":5,\"winnings\":9}],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,1,0,0,0,1,0,0,0,0]}",
         "{\"line\":7,\"cmd\":\"roll 2 4\",\"cash\":984,\"rack\":0,\"point\":8,\"dice\":[2,4],\"total\":6,\"bets\":{\"passLineBet\":5,\"placeBet4\":10,\"placeBet6\":24},\"winners\":[{\"name\":\"Six\",\"total\":6,\"bet\":12,\"winnings\":14}],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,1,0,1,0,1,0,0,0,0]}",
         "{\"line\":8,\"cmd\":\"winner same\",\"cash\":984,\"rack\":0,\"point\":8,\"dice\":[2,4],\"total\":6,\"bets\":{\"passLineBet\":5,\"placeBet4\":10,\"placeBet6\":24},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,1,0,1,0,1,0,0,0,0]}",
         "{\"line\":9,\"cmd\":\"menu 36 amount=10\",\"cash\":974,\"rack\":0,\"point\":8,\"dice\":[2,4],\"total\":6,\"bets\":{\"passLineBet\":5,\"fieldBet\":10,\"placeBet4\":10,\"placeBet6\":24},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,1,0,1,0,1,0,0,0,0]}",
         "{\"line\":10,\"cmd\":\"roll 1 1\",\"cash\":994,\"rack\":0,\"point\":8,\"dice\":[1,1],\"total\":2,\"bets\":{\"passLineBet\":5,\"fieldBet\":10,\"placeBet4\":10,\"placeBet6\":24},\"winners\":[{\"name\":\"Field\",\"total\":2,\"bet\":10,\"winnings\":20}],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[1,0,1,0,1,0,1,0,0,0,0]}",
         "{\"line\":11,\"cmd\":\"roll 6 6\",\"cash\":1024,\"rack\":0,\"point\":8,\"dice\":[6,6],\"total\":12,\"bets\":{\"passLineBet\":5,\"fieldBet\":10,\"placeBet4\":10,\"placeBet6\":24},\"winners\":[{\"name\":\"Field\",\"total\":12,\"bet\":10,\"winnings\":30}],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[1,0,1,0,1,0,1,0,0,0,1]}",
         "{\"line\":12,\"cmd\":\"roll 2 2\",\"cash\":1052,\"rack\":0,\"point\":8,\"dice\":[2,2],\"total\":4,\"bets\":{\"passLineBet\":5,\"fieldBet\":10,\"placeBet4\":10,\"placeBet6\":24},\"winners\":[{\"name\":\"Field\",\"total\":4,\"bet\":10,\"winnings\":10},{\"name\":\"Four\",\"total\":4,\"bet\":10,\"winnings\":18}],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[1,0,2,0,1,0,1,0,0,0,1]}",
         "{\"line\":13,\"cmd\":\"roll 3 3\",\"cash\":1080,\"rack\":0,\"point\":8,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":5,\"placeBet4\":10,\"placeBet6\":24},\"winners\":[{\"name\":\"Six\",\"total\":6,\"bet\":24,\"winnings\":28}],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[1,0,2,0,2,0,1,0,0,0,1]}",
         "{\"line\":14,\"cmd\":\"menu 37 amount=4\",\"cash\":1076,\"rack\":0,\"point\":8,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":5,\"placeBet4\":10,\"placeBet6\":24,\"hornBet\":4},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[1,0,2,0,2,0,1,0,0,0,1]}",
         "{\"line\":15,\"cmd\":\"menu 44 amount=2\",\"cash\":1074,\"rack\":0,\"point\":8,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":5,\"placeBet4\":10,\"placeBet6\":24,\"hornBet\":4,\"cAndEBet\":2},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[1,0,2,0,2,0,1,0,0,0,1]}",
         "{\"line\":16,\"cmd\":\"menu 39 amount=1\",\"cash\":1073,\"rack\":0,\"point\":8,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":5,\"placeBet4\":10,\"placeBet6\":24,\"threeBet\":1,\"hornBet\":4,\"cAndEBet\":2},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[1,0,2,0,2,0,1,0,0,0,1]}",
         "{\"line\":17,\"cmd\":\"menu 43 amount=1\",\"cash\":1072,\"rack\":0,\"point\":8,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":5,\"placeBet4\":10,\"placeBet6\":24,\"threeBet\":1,\"hornBet\":4,\"anyCrapsBet\":1,\"cAndEBet\":2},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[1,0,2,0,2,0,1,0,0,0,1]}",
         "{\"line\":18,\"cmd\":\"menu 38 amount=1\",\"cash\":1071,\"rack\":0,\"point\":8,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":5,\"placeBet4\":10,\"placeBet6\":24,\"threeBet\":1,\"twoBet\":1,\"hornBet\":4,\"anyCrapsBet\":1,\"cAndEBet\":2},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[1,0,2,0,2,0,1,0,0,0,1]}",
         "{\"line\":19,\"cmd\":\"roll 1 2\",\"cash\":1114,\"rack\":0,\"point\":8,\"dice\":[1,2],\"total\":3,\"bets\":{\"passLineBet\":5,\"placeBet4\":10,\"placeBet6\":24,\"threeBet\":1,\"hornBet\":4,\"anyCrapsBet\":1,\"cAndEBet\":2},\"winners\":[{\"name\":\"Three\",\"total\":3,\"bet\":1,\"winnings\":15},{\"name\":\"Horn\",\"total\":3,\"bet\":4,\"winnings\":15},{\"name\":\"C and E\",\"total\":3,\"bet\":2,\"winnings\":6},{\"name\":\"Any Craps\",\"total\":3,\"bet\":1,\"winnings\":7}],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[1,1,2,0,2,0,1,0,0,0,1]}",
         "{\"line\":20,\"cmd\":\"roll 5 6\",\"cash\":1144,\"rack\":0,\"point\":8,\"dice\":[5,6],\"total\":11,\"bets\":{\"passLineBet\":5,\"placeBet4\":10,\"placeBet6\":24,\"hornBet\":4,\"cAndEBet\":2},\"winners\":[{\"name\":\"Horn\",\"total\":11,\"bet\":4,\"winnings\":15},{\"name\":\"C and E\",\"total\":11,\"bet\":2,\"winnings\":15}],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[1,1,2,0,2,0,1,0,0,1,1]}",
         "{\"line\":21,\"cmd\":\"roll 3 4\",\"cash\":1144,\"rack\":0,\"point\":0,\"dice\":[3,4],\"total\":7,\"bets\":{},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":1,\"rollCounts\":[1,1,2,0,2,1,1,0,0,1,1]}",
         "{\"line\":22,\"cmd\":\"menu 38 amount=1\",\"cash\":1143,\"rack\":0,\"point\":0,\"dice\":[3,4],\"total\":7,\"bets\":{\"twoBet\":1},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":1,\"rollCounts\":[1,1,2,0,2,1,1,0,0,1,1]}",
         "{\"line\":23,\"cmd\":\"menu 37 amount=4\",\"cash\":1139,\"rack\":0,\"point\":0,\"dice\":[3,4],\"total\":7,\"bets\":{\"twoBet\":1,\"hornBet\":4},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":1,\"rollCounts\":[1,1,2,0,2,1,1,0,0,1,1]}",
         "{\"line\":24,\"cmd\":\"roll 1 1\",\"cash\":1199,\"rack\":0,\"point\":0,\"dice\":[1,1],\"total\":2,\"bets\":{\"twoBet\":1,\"hornBet\":4},\"winners\":[{\"name\":\"Aces\",\"total\":2,\"bet\":1,\"winnings\":30},{\"name\":\"Horn\",\"total\":2,\"bet\":4,\"winnings\":30}],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":1,\"rollCounts\":[2,1,2,0,2,1,1,0,0,1,1]}"}},
    {"the chip rack, table clicks, bet dialog amounts, odds limits, unit rules, the four messages, bets down and off",
     "click 120 450\n"
     "click 150 450\n"
     "click 60 416\n"
     "click 100 450\n"
     "click 200 300\n"
     "click 60 416\n"
     "config minimum=25\n"
     "click 200 300\n"
     "click 120 450\n"
     "click 500 110\n"
     "config cash=3 minimum=1\n"
     "menu 1\n"
     "click 120 450\n"
     "click 300 20\n"
     "config cash=1000\n"
     "menu 1\n"
     "menu 17 amount=10\n"
     "roll 3 3\n"
     "menu 47 amount=25\n"
     "menu 47 amount=5\n"
     "menu 47 takeback\n"
     "menu 47 amount=15\n"
     "menu 47 amount=10\n"
     "menu 17 takeback\n"
     "menu 17 amount=0\n"
     "menu 22 amount=1\n"
     "menu 23 amount=25\n"
     "menu 21 amount=7\n"
     "menu 59 amount=5\n"
     "config minimum=10\n"
     "menu 37 amount=10\n"
     "menu 37 amount=12\n"
     "menu 13\n"
     "config minimum=1\n"
     "menu 1\n"
     "menu 17 amount=2\n"
     "roll 2 2\n"
     "menu 47 amount=4\n"
     "menu 12\n"
     "roll 3 4\n"
     "menu 12\n",
     {
         "{\"line\":1,\"cmd\":\"click 120 450\",\"cash\":1000,\"rack\":5,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":2,\"cmd\":\"click 150 450\",\"cash\":1000,\"rack\":30,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":3,\"cmd\":\"click 60 416\",\"cash\":1000,\"rack\":0,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":4,\"cmd\":\"click 100 450\",\"cash\":1000,\"rack\":1,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":5,\"cmd\":\"click 200 300\",\"cash\":999,\"rack\":1,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{\"fieldBet\":1},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":6,\"cmd\":\"click 60 416\",\"cash\":999,\"rack\":0,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{\"fieldBet\":1},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":7,\"cmd\":\"config minimum=25\",\"cash\":999,\"rack\":0,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{\"fieldBet\":1},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":8,\"cmd\":\"click 200 300\",\"cash\":1000,\"rack\":0,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":9,\"cmd\":\"click 120 450\",\"cash\":1000,\"rack\":5,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":10,\"cmd\":\"click 500 110\",\"cash\":1000,\"rack\":5,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{},\"winners\":[],\"messages\":[\"BetTooSmall\"],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":11,\"cmd\":\"config cash=3 minimum=1\",\"cash\":1000,\"rack\":5,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":12,\"cmd\":\"menu 1\",\"cash\":3,\"rack\":0,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":13,\"cmd\":\"click 120 450\",\"cash\":3,\"rack\":5,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":14,\"cmd\":\"click 300 20\",\"cash\":3,\"rack\":5,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{},\"winners\":[],\"messages\":[\"OutOfCash\"],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":15,\"cmd\":\"config cash=1000\",\"cash\":3,\"rack\":5,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":16,\"cmd\":\"menu 1\",\"cash\":1000,\"rack\":0,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":17,\"cmd\":\"menu 17 amount=10\",\"cash\":990,\"rack\":0,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{\"passLineBet\":10},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":18,\"cmd\":\"roll 3 3\",\"cash\":990,\"rack\":0,\"point\":6,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":10},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":19,\"cmd\":\"menu 47 amount=25\",\"cash\":970,\"rack\":0,\"point\":6,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":10,\"passLineOddsBet\":20},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":20,\"cmd\":\"menu 47 amount=5\",\"cash\":970,\"rack\":0,\"point\":6,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":10,\"passLineOddsBet\":20},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":21,\"cmd\":\"menu 47 takeback\",\"cash\":990,\"rack\":0,\"point\":6,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":10},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":22,\"cmd\":\"menu 47 amount=15\",\"cash\":975,\"rack\":0,\"point\":6,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":10,\"passLineOddsBet\":15},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":23,\"cmd\":\"menu 47 amount=10\",\"cash\":970,\"rack\":0,\"point\":6,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":10,\"passLineOddsBet\":20},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":24,\"cmd\":\"menu 17 takeback\",\"cash\":970,\"rack\":0,\"point\":6,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":10,\"passLineOddsBet\":20},\"winners\":[],\"messages\":[\"CannotRemoveBet\"],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":25,\"cmd\":\"menu 17 amount=0\",\"cash\":970,\"rack\":0,\"point\":6,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":10,\"passLineOddsBet\":20},\"winners\":[],\"messages\":[\"BetTooSmall\"],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":26,\"cmd\":\"menu 22 amount=1\",\"cash\":964,\"rack\":0,\"point\":6,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":10,\"placeBet6\":6,\"passLineOddsBet\":20},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":27,\"cmd\":\"menu 23 amount=25\",\"cash\":940,\"rack\":0,\"point\":6,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":10,\"placeBet6\":6,\"placeBet8\":24,\"passLineOddsBet\":20},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":28,\"cmd\":\"menu 21 amount=7\",\"cash\":935,\"rack\":0,\"point\":6,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":10,\"placeBet5\":5,\"placeBet6\":6,\"placeBet8\":24,\"passLineOddsBet\":20},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":29,\"cmd\":\"menu 59 amount=5\",\"cash\":935,\"rack\":0,\"point\":6,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":10,\"placeBet5\":5,\"placeBet6\":6,\"placeBet8\":24,\"passLineOddsBet\":20},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":30,\"cmd\":\"config minimum=10\",\"cash\":935,\"rack\":0,\"point\":6,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":10,\"placeBet5\":5,\"placeBet6\":6,\"placeBet8\":24,\"passLineOddsBet\":20},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":31,\"cmd\":\"menu 37 amount=10\",\"cash\":935,\"rack\":0,\"point\":6,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":10,\"placeBet5\":5,\"placeBet6\":6,\"placeBet8\":24,\"passLineOddsBet\":20},\"winners\":[],\"messages\":[\"IncreaseBet\"],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":32,\"cmd\":\"menu 37 amount=12\",\"cash\":923,\"rack\":0,\"point\":6,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":10,\"placeBet5\":5,\"placeBet6\":6,\"placeBet8\":24,\"hornBet\":12,\"passLineOddsBet\":20},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":33,\"cmd\":\"menu 13\",\"cash\":1000,\"rack\":0,\"point\":6,\"dice\":[3,3],\"total\":6,\"bets\":{},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":34,\"cmd\":\"config minimum=1\",\"cash\":1000,\"rack\":0,\"point\":6,\"dice\":[3,3],\"total\":6,\"bets\":{},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,1,0,0,0,0,0,0]}",
         "{\"line\":35,\"cmd\":\"menu 1\",\"cash\":1000,\"rack\":0,\"point\":0,\"dice\":[3,3],\"total\":6,\"bets\":{},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":36,\"cmd\":\"menu 17 amount=2\",\"cash\":998,\"rack\":0,\"point\":0,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":2},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,0,0,0,0,0,0,0,0,0]}",
         "{\"line\":37,\"cmd\":\"roll 2 2\",\"cash\":998,\"rack\":0,\"point\":4,\"dice\":[2,2],\"total\":4,\"bets\":{\"passLineBet\":2},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,1,0,0,0,0,0,0,0,0]}",
         "{\"line\":38,\"cmd\":\"menu 47 amount=4\",\"cash\":993,\"rack\":0,\"point\":4,\"dice\":[2,2],\"total\":4,\"bets\":{\"passLineBet\":2,\"passLineOddsBet\":5},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,1,0,0,0,0,0,0,0,0]}",
         "{\"line\":39,\"cmd\":\"menu 12\",\"cash\":993,\"rack\":0,\"point\":4,\"dice\":[2,2],\"total\":4,\"bets\":{\"passLineBet\":2,\"passLineOddsBet\":5},\"winners\":[],\"messages\":[],\"allBetsOff\":1,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":0,\"rollCounts\":[0,0,1,0,0,0,0,0,0,0,0]}",
         "{\"line\":40,\"cmd\":\"roll 3 4\",\"cash\":993,\"rack\":0,\"point\":0,\"dice\":[3,4],\"total\":7,\"bets\":{\"passLineBet\":2,\"passLineOddsBet\":5},\"winners\":[],\"messages\":[],\"allBetsOff\":1,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":1,\"rollCounts\":[0,0,1,0,0,1,0,0,0,0,0]}",
         "{\"line\":41,\"cmd\":\"menu 12\",\"cash\":993,\"rack\":0,\"point\":0,\"dice\":[3,4],\"total\":7,\"bets\":{\"passLineBet\":2,\"passLineOddsBet\":5},\"winners\":[],\"messages\":[],\"allBetsOff\":0,\"betsWorkOnComeOut\":0,\"pointsMade\":0,\"pointsLost\":1,\"rollCounts\":[0,0,1,0,0,1,0,0,0,0,0]}"}},
};
// clang-format on

TEST(Replay, WorkedExamplesGiveTheirLinesExactly) {
  // The stake leaves the cash when the bet is placed, so a losing roll takes nothing more. In the
  // first example the cash before the hard eight is 963; the roll adds 14 + 5 + 45 = 64 to give
  // 1027, and the lost $5 Field bet simply disappears from "bets". Winning place, Big Eight and
  // hardway bets stay up, so only their winnings are added.
  for (const ReplayCase& c : kWorkedExamples) {
    // The cases share the assertions below, so without this trace a failure would not tell which
    // example it came from.
    SCOPED_TRACE(c.rule);
    // The scripts give their dice with "roll", so the default seed will do. In the seven-out
    // example the last roll lifts the cash from 922 to 962: the don't bet on 4 returns its $10
    // stake and $10 won, and the Seven adds 20. The don't bet shows no winner entry, because it is
    // paid straight to cash.
    const Replayed r = Play(c.script);
    // A script whose lines are all accepted ends with 0, and the next check requires the error
    // stream to be untouched as well.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // Must be an ASSERT: the loop below indexes r.out up to the size of expected, and a shorter
    // output would be read past its end. It leaves the whole test, so later examples are not run
    // once a count is wrong.
    ASSERT_EQ(r.out.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(r.out[i], c.expected[i]) << "output line " << i + 1;
  }
}

// The cash never goes below zero: what an offer takes once the table has made it its bet (a place bet raised
// to its unit, odds of $4 made $5) is what the cash must cover, by a click and by the bet dialog alike;
// a raise the cash covers is still placed.
TEST(Replay, AnOfferRaisedBeyondTheCashIsRefused) {
  // A case for the cash limit. Only the end state matters here, so it holds a fragment of the last
  // output line instead of the full list that ReplayCase keeps.
  struct Case {
    const char* rule;
    // A std::string and not a const char* because the odds cases are joined at run time from a
    // config line and the shared odds4 text.
    std::string script;
    // Has to be one unbroken stretch of the JSON, since it is searched for as a single substring.
    // Starting at "cash" leaves out the line number and the command, which differ from case to
    // case.
    const char* last;  // what the last line's output holds, from "cash" to "messages"
  };
  // $10 on the pass line, the point 6, then $4 in hand on the pass line odds.
  const std::string odds4 =
      "menu 1\nclick 130 430\nclick 130 430\nclick 200 360\nroll 3 3\nclick 60 430\n"
      "click 104 430\nclick 104 430\nclick 104 430\nclick 104 430\nclick 200 400\n";
  // With cash=14, odds4 starts a new game, puts $10 on the pass line and leaves $4. The roll makes
  // the point 6, the rack is emptied and four $1 clicks put 4 in hand. The table makes those odds
  // 5, more than the 4 left, so the offer ends in OutOfCash and the bet is not placed. With
  // cash=15 there is $5 left, the 5 is covered and the cash ends at 0. The rack still shows 4 in
  // both cases, as a click does not use up the chips in hand.
  const Case cases[] = {
      {"a click of $5 on Place Eight with $5 cash", "config cash=5\nmenu 1\nclick 130 430\nclick 295 150\n",
       "\"cash\":5,\"rack\":5,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{},\"winners\":[],\"messages\":["
       "\"OutOfCash\"]"},
      {"$3 typed on Place Six with $3 cash", "config cash=3\nmenu 1\nmenu 22 amount=3\n",
       "\"cash\":3,\"rack\":0,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{},\"winners\":[],\"messages\":["
       "\"OutOfCash\"]"},
      {"$5 typed on Place Six with $6 cash", "config cash=6\nmenu 1\nmenu 22 amount=5\n",
       "\"cash\":0,\"rack\":0,\"point\":0,\"dice\":[1,6],\"total\":0,\"bets\":{\"placeBet6\":6},\"winners\":[],"
       "\"messages\":[]"},
      {"odds of $4 with $4 cash", "config cash=14\n" + odds4,
       "\"cash\":4,\"rack\":4,\"point\":6,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":10},\"winners\":[],"
       "\"messages\":[\"OutOfCash\"]"},
      {"odds of $4 with $5 cash", "config cash=15\n" + odds4,
       "\"cash\":0,\"rack\":4,\"point\":6,\"dice\":[3,3],\"total\":6,\"bets\":{\"passLineBet\":10,\"passLineOddsBet\":"
       "5},"
       "\"winners\":[],\"messages\":[]"},
  };
  // The place bets follow the same rule with a unit of 6: $3 typed with $3 cash would become 6 and
  // is refused, while $5 typed with $6 cash becomes 6 and leaves exactly 0. The limit is therefore
  // reached but not passed, and it is the raised amount that is compared with the cash, not the
  // typed one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    const Replayed r = Play(c.script);
    // A refused bet is a normal result reported in "messages", so the status is 0 for the refused
    // and the accepted cases alike. The error text is printed in case a click or menu line was
    // rejected as a script error.
    ASSERT_EQ(r.status, 0) << r.err;
    // back() on an empty vector is undefined behaviour, so the test stops here if nothing was
    // printed.
    ASSERT_FALSE(r.out.empty());
    // Only the last line is examined; the earlier ones merely set the table up. The full line is
    // added to the message because a failed find says nothing about what was there instead.
    EXPECT_NE(r.out.back().find(c.last), std::string::npos) << r.out.back();
  }
}

// Settings fields as the settings file would give them: 0 to 65535, the low 8 bits for one-byte fields.
TEST(Replay, ConfigClampsLikeTheSettingsFile) {
  // One script of ten commands, each printing a line, so r.out[i] belongs to command i + 1. The
  // "menu 1" lines matter: a configured cash shows only after the next new game. Indexes 1, 3 and
  // 5 are those new games, 8 is the odds bet and 9 the sound change. Inserting a command shifts
  // all indexes after it.
  const Replayed r = Play(
      "config cash=70000\nmenu 1\nconfig cash=-5 working=257\nmenu 1\nconfig cash=1000 odds=259\nmenu 1\n"
      "menu 17 amount=10\nroll 1 3\nmenu 47 amount=100\nconfig sound=1\n");
  ASSERT_EQ(r.status, 0);
  // The checks below use fixed indexes up to 9, so they need exactly these ten lines to exist.
  ASSERT_EQ(r.out.size(), 10u);
  // The first command has asked for 70000, but its own output still shows the cash the table began
  // with.
  EXPECT_NE(r.out[0].find("\"cash\":1000,"), std::string::npos) << "a new cash waits for the next new game";
  // 70000 is held at the top of the range. Cutting it to 16 bits instead would have given 70000 -
  // 65536 = 4464, which this check would catch.
  EXPECT_NE(r.out[1].find("\"cash\":65535,"), std::string::npos);
  // 257 is 256 + 1, so its low 8 bits are 1 and the flag is on. Unlike the cash, it shows in the
  // output of the config line itself, before any new game.
  EXPECT_NE(r.out[2].find("\"betsWorkOnComeOut\":1,"), std::string::npos) << "257 keeps its low 8 bits";
  // -5 is held at the bottom of the range; taken as an unsigned 16-bit number it would have been
  // 65531. The comma in the pattern matters, as it keeps "cash":0 from matching only the start of
  // a longer text.
  EXPECT_NE(r.out[3].find("\"cash\":0,"), std::string::npos);
  // 259 is 256 + 3, leaving 3. With $10 on the pass line the odds may be 3 times 10, so the 100
  // asked for is cut to 30 without a message. The closing brace in the pattern ties the match to
  // the end of the bets.
  EXPECT_NE(r.out[8].find("\"passLineOddsBet\":30}"), std::string::npos) << "259 is triple odds";
  // 1000 less the $10 pass line bet and the $30 of odds. The cut amount is charged, not the 100
  // that was typed.
  EXPECT_NE(r.out[8].find("\"cash\":960,"), std::string::npos);
  // Compares the two lines from "cash" to the end, since "line" and "cmd" must differ. Turning the
  // sound on is accepted but changes nothing that the output shows. substr would throw if "cash"
  // were not found, so both lines need that key.
  EXPECT_EQ(r.out[9].substr(r.out[9].find("\"cash\"")), r.out[8].substr(r.out[8].find("\"cash\"")));
}

// "menu 11" throws with the game's generator seeded by --seed: 15 frames of two draws, the last two shown.
TEST(Replay, MenuRollFollowsTheSeed) {
  // Several seeds, so that a fixed or ignored seed cannot pass: the expected faces are worked out
  // anew for each one.
  for (uint32_t seed : {1u, 7u, 123456u}) {
    // A second generator with the same seed, stepped beside the game's own. It has to make the
    // same draws in the same order as the game does, or the expected faces drift away from the
    // real ones.
    DiceRandom r(seed);
    // Four faces in a row, two for each throw: throw 0 has indexes 0 and 1, throw 1 has 2 and 3.
    std::vector<int> faces;
    // The generator is not seeded again between the throws. The second one begins after the 30
    // draws of the first (15 frames of two), so a game that reseeded for each throw would fail on
    // the second line.
    for (int roll = 0; roll < 2; ++roll) {
      int d1 = 0, d2 = 0;
      // The draws of the first 14 frames are overwritten but cannot be skipped, because each one
      // moves the generator on. Both the number of frames and the order, first die before second,
      // are part of what the game must keep.
      for (int frame = 0; frame < 15; ++frame) {
        d1 = r.Below(6);
        d2 = r.Below(6);
      }
      // The draw counts from 0 and a die face from 1, so Below(6) with 1 added gives 1 to 6.
      faces.push_back(d1 + 1);
      faces.push_back(d2 + 1);
    }
    // Both throws belong to one script, so they share one generator in the game as they do above.
    const Replayed once = Play("menu 11\nmenu 11\n", seed);
    // Guards the indexing by throw below; "menu 11" must print one line each time.
    ASSERT_EQ(once.out.size(), 2u);
    for (int roll = 0; roll < 2; ++roll) {
      // Builds the text as the output writes it, without spaces. For throw 1 it takes faces[2] and
      // faces[3]. The size_t casts turn the int arithmetic into the vector's index type.
      const std::string dice = "\"dice\":[" + std::to_string(faces[size_t(2 * roll)]) + "," +
                               std::to_string(faces[size_t(2 * roll + 1)]) + "]";
      EXPECT_NE(once.out[size_t(roll)].find(dice), std::string::npos) << "seed " << seed << " roll " << roll;
    }
    // Plays the same script again in the same process and compares the full lines. If the
    // generator or the table kept anything from the run before, a second replay with the same seed
    // would come out differently.
    EXPECT_EQ(Play("menu 11\nmenu 11\n", seed).out, once.out);
  }
}

// A script that must stop at a faulty line: how many lines are printed before it, and the error
// that names it.
struct ErrorCase {
  const char* rule;
  const char* script;
  size_t goodLines;  // printed before the error
  // The whole error stream, with the program's prefix, the script line counted from 1 and the
  // final newline. As it is compared for equality, a second error or extra text also fails.
  const char* error;
};

const ErrorCase kErrors[] = {
    {"an unknown command", "menu 17 amount=10\nbet 17 10\nroll 1 1\n", 1,
     "zandek-sim: line 2: unknown command \"bet\"\n"},
    {"a face of 0", "roll 0 3\n", 0, "zandek-sim: line 1: face 0 is not 1 to 6\n"},
    {"a face of 7 after good lines", "roll 1 2\nroll 2 2\nroll 3 7\n", 2, "zandek-sim: line 3: face 7 is not 1 to 6\n"},
    {"a roll with one face", "roll 4\n", 0, "zandek-sim: line 1: roll needs two faces\n"},
    {"a click point that is not a number", "click 12 x\n", 0, "zandek-sim: line 1: \"x\" is not a number\n"},
    {"a menu ID that is not a number", "menu ten\n", 0, "zandek-sim: line 1: \"ten\" is not a number\n"},
    {"the configure item", "menu 2\n", 0, "zandek-sim: line 1: menu 2 is not allowed\n"},
    {"a popup's closing entry", "menu 28\n", 0, "zandek-sim: line 1: menu 28 is not allowed\n"},
    {"beyond the Odds items", "menu 60\n", 0, "zandek-sim: line 1: menu 60 is not allowed\n"},
    {"an amount for a command that is not a bet", "menu 11 amount=5\n", 0,
     "zandek-sim: line 1: menu 11 is not a bet item: no amount= or takeback\n"},
    {"a stray word after a bet item", "menu 17 amount=5 twice\n", 0, "zandek-sim: line 1: unexpected \"twice\"\n"},
    {"a config value that is not a whole number", "config cash=1.5\n", 0,
     "zandek-sim: line 1: \"1.5\" is not a number\n"},
    {"an unknown config key", "config colour=3\n", 0, "zandek-sim: line 1: unknown config key \"colour\"\n"},
    {"a config word without a value", "config cash\n", 0, "zandek-sim: line 1: config needs KEY=VALUE, not \"cash\"\n"},
    {"an unknown winner choice", "winner all\n", 0,
     "zandek-sim: line 1: winner needs parlay, same or takedown, not \"all\"\n"},
    {"bytes that are not UTF-8 make the line an error", "menu 17 amount=5\nmenu 17 amount=\xff\xfe\n", 1,
     "zandek-sim: line 2: not valid UTF-8\n"},
    {"a sequence cut short at the end of the line", "# caf\xc3\n", 0, "zandek-sim: line 1: not valid UTF-8\n"},
    {"an overlong form of '/'", "# \xc0\xaf\n", 0, "zandek-sim: line 1: not valid UTF-8\n"},
    {"an overlong three-byte form", "# \xe0\x80\xaf\n", 0, "zandek-sim: line 1: not valid UTF-8\n"},
    {"a surrogate half", "# \xed\xa0\x80\n", 0, "zandek-sim: line 1: not valid UTF-8\n"},
    {"beyond U+10FFFF", "# \xf4\x90\x80\x80\n", 0, "zandek-sim: line 1: not valid UTF-8\n"},
    {"a stray continuation byte", "# \x80\n", 0, "zandek-sim: line 1: not valid UTF-8\n"},
    {"comments and blank lines count as lines", "# a comment\n\n   \nmenu 17 amount=5\n  # another\nroll 1\n", 1,
     "zandek-sim: line 6: roll needs two faces\n"},
};

TEST(Replay, FaultyLinesStopWithStatusTwoAfterTheGoodLines) {
  for (const ErrorCase& c : kErrors) {
    // Tells which row of the table failed, as several of them expect the very same UTF-8 message.
    SCOPED_TRACE(c.rule);
    const Replayed r = Play(c.script);
    EXPECT_EQ(r.status, 2);
    // Covers both sides of the fault. In the first case "roll 1 1" stands after the unknown
    // command and would be valid by itself, yet the count must be 1: neither the faulty line nor
    // the ones after it print anything.
    EXPECT_EQ(r.out.size(), c.goodLines);
    EXPECT_EQ(r.err, c.error);
  }
}

// Well-formed UTF-8 of every length passes; a line of exactly 64 KiB is read, one byte more stops the
// script with the line's number, and an endless line is cut off there instead of filling memory.
TEST(Replay, LinesAreWellFormedUtf8OfAtMost64KiB) {
  // The comment line holds sequences of two, three and four bytes and ends with f4 8f bf bf, which
  // is U+10FFFF, the highest code point there is. Its neighbour f4 90 80 80 stands among the error
  // cases, so the upper limit is tested from both sides.
  EXPECT_EQ(Play("# caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2 \xf4\x8f\xbf\xbf\nmenu 17 amount=5\n").status, 0);
  // The '#' and 65535 letters make 65536 bytes, just the limit; the newline that ends the line is
  // not counted. Being a comment it prints nothing, so the output counts below come from the menu
  // lines alone.
  const std::string longest = "#" + std::string(65535, 'x');
  // The last command has no newline after it, which also shows that an unfinished last line is
  // still carried out: it is the second of the two lines expected below.
  const Replayed fits = Play("menu 17 amount=5\n" + longest + "\nmenu 36 amount=5");
  EXPECT_EQ(fits.status, 0);
  EXPECT_EQ(fits.out.size(), 2u);
  // One letter more than the limit. Being a comment does not excuse the line, and the bet after it
  // is never reached, so only the first bet prints.
  const Replayed over = Play("menu 17 amount=5\n" + longest + "x\nmenu 36 amount=5\n");
  EXPECT_EQ(over.status, 2);
  EXPECT_EQ(over.out.size(), 1u);
  // The message gives the limit and not the length that was found, so it reads the same however
  // much longer the line is.
  EXPECT_EQ(over.err, "zandek-sim: line 2: longer than 65536 bytes\n");
  // 1 << 20 is 1048576 spaces with no newline at all. A short line of spaces would be skipped as
  // blank, so this also shows that the length is judged first. The error is the same one, and it
  // comes although no end of line is ever found.
  const Replayed endless = Play(std::string(1 << 20, ' '));
  EXPECT_EQ(endless.status, 2);
  EXPECT_EQ(endless.err, "zandek-sim: line 1: longer than 65536 bytes\n");
}

TEST(Replay, SkippedLinesPrintNothingAndNumbersCountThem) {
  const Replayed r = Play("# a comment\n\n\t\nmenu 17 amount=5\r\n   menu 36 amount=5   \n");
  ASSERT_EQ(r.status, 0);
  // Two lines printed from five read; the indexes below depend on it.
  ASSERT_EQ(r.out.size(), 2u);
  // rfind with position 0 can match only at the very start, so this is a "starts with" test. The
  // command is echoed without its carriage return, and in the next check without the spaces around
  // it; either one left in would come before the closing quote and break the match.
  EXPECT_EQ(r.out[0].rfind("{\"line\":4,\"cmd\":\"menu 17 amount=5\",", 0), 0u) << r.out[0];
  EXPECT_EQ(r.out[1].rfind("{\"line\":5,\"cmd\":\"menu 36 amount=5\",", 0), 0u) << r.out[1];
}

// The table starts as InitGameState leaves it with no settings file, but with sound off.
TEST(Table, StartsAsTheGameDoesWithDefaultSettingsAndSoundOff) {
  // game is a global that earlier tests in this process have played on, so it is cleared before
  // the reference start is taken from it.
  game = GameState{};
  // A local platform for the reference run alone. It has to outlive the InitGameState call below,
  // because only its address is handed over.
  HeadlessPlatform reference("");
  // Has to come before InitGameState, which is to start the game on this platform and not on
  // whatever was current before.
  SetCurrentPlatform(&reference);
  InitGameState();
  // A copy, not a reference: the HeadlessGame below sets up the same global, and a reference would
  // then compare game with itself and always agree.
  const GameState started = game;
  // Takes the address of the local reference platform out of use before the table, which has a
  // platform of its own, is built.
  SetCurrentPlatform(nullptr);

  // Building the table is the whole action under test. Nothing is called on it before the fields
  // are compared, so they show exactly what the constructor leaves in game.
  HeadlessGame table(TableSettings{}, 1);
  // The one field meant to differ: 1 in the game's own start, 0 at the table. Checking the
  // reference as well proves that the table turned the sound off, and did not merely find it off.
  EXPECT_EQ(started.soundOn, 1);
  EXPECT_EQ(game.soundOn, 0);
  // The fields are compared one at a time because the structs as a whole must not be equal. A new
  // field that the start sets needs a line of its own here, or a difference in it goes unnoticed.
  EXPECT_EQ(game.startingCash, started.startingCash);
  EXPECT_EQ(game.minimumBet, started.minimumBet);
  EXPECT_EQ(game.oddsMultiple, started.oddsMultiple);
  EXPECT_EQ(game.betsWorkOnComeOut, started.betsWorkOnComeOut);
  EXPECT_EQ(game.cash, started.cash);
  EXPECT_EQ(game.point, started.point);
  EXPECT_EQ(game.die1, started.die1);
  EXPECT_EQ(game.die2, started.die2);
  EXPECT_EQ(game.puckX, started.puckX);
  EXPECT_EQ(game.areaRowCount, started.areaRowCount);
  EXPECT_EQ(game.allBetsOff, started.allBetsOff);
  // These are the odds items, 47 for the pass line and the rest for bets that have travelled to a
  // number. With no bet on the table there is nothing to lay odds on, so none may be enabled. Both
  // ends of the range are included, which makes 13 items; 60 is already refused as a menu ID in
  // the error cases.
  for (int item = 47; item <= 59; ++item) EXPECT_FALSE(table.ItemEnabled(item)) << item;
  // The counterpart to the loop above: without it, an ItemEnabled that answered false to
  // everything would pass.
  EXPECT_TRUE(table.ItemEnabled(kMenuPassLine));
  // The ampersand is the Windows menu mark for the access key and is kept in the stored text. at()
  // throws if the item was never put in the menu, so a table built without its menu fails here
  // too.
  EXPECT_EQ(table.platform.menu.at(kMenuDontPass).text, "&Don't Pass");
}

// With an empty settings folder the platform reads every key as its default and writes nowhere.
TEST(Table, NeverTouchesASettingsFile) {
  namespace fs = std::filesystem;
  // The process ID keeps test programs running at the same time out of each other's folders.
  const fs::path root = fs::temp_directory_path() / ("zandek-sim-settings-" + std::to_string(::getpid()));
  // Clears what an interrupted run with the same process ID may have left; old files in there
  // would fail the emptiness check at the end.
  fs::remove_all(root);
  // Three separate folders for the three places a settings file might go: the home folder, the
  // configuration folder and the working directory. Keeping them apart lets the final check name
  // the one that was written to.
  fs::create_directories(root / "home");
  fs::create_directories(root / "config");
  fs::create_directories(root / "work");
  // The working directory belongs to the whole process, so the old one is kept for the tests that
  // run after this one.
  const fs::path before = fs::current_path();
  // getenv returns null for a variable that is not set, which is different from one set to an
  // empty text. The pointers are kept for that question alone.
  const char* home = std::getenv("HOME");
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // The values are copied now because a later setenv may overwrite or move the text the pointers
  // refer to. After this line home and xdg are only tested for null, never read through.
  const std::string oldHome = home ? home : "", oldXdg = xdg ? xdg : "";
  ::setenv("HOME", (root / "home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  // A file named without a folder, as "Zandek!.ini" is below, would land here and be noticed.
  fs::current_path(root / "work");
  {
    // The block ends the table's life before the folders are examined, so anything written while
    // it is taken down would be noticed as well. The checks from here to the restoring lines are
    // EXPECT on purpose: a failed ASSERT would return at once and leave the changed environment
    // and working directory to later tests.
    HeadlessGame table(TableSettings{}, 1);
    // The game's own way of saving, called directly; the next check shows that no settings file
    // exists afterwards.
    WriteSettings();
    EXPECT_FALSE(SettingsFileExists());
    // Goes past the game's code and writes to the platform itself. The value 77 is picked to
    // differ from the default asked for next, so the two cannot be confused.
    table.platform.WritePrivateProfileString("Zandek!", "Cash", "77", "Zandek!.ini");
    // Gives the caller's 123 and not the 77 just written: the write was dropped, not kept in
    // memory for later reads either.
    EXPECT_EQ(table.platform.GetPrivateProfileInt("Zandek!", "Cash", 123, "Zandek!.ini"), 123);
    // Reads the settings back through the game's code. Its own fallback of 100 shows up in
    // startingCash, so neither the 77 nor the 123 used above has leaked into the game.
    ReadSettings();
    EXPECT_EQ(game.startingCash, 100) << "a missing key reads as the reader's default";
  }
  // Repeats the question for a full replay, with a bet, a roll, odds and menu 14, which switches
  // whether bets work on the come-out. The output is of no interest here, only that the script
  // runs through and leaves the folders empty.
  EXPECT_EQ(Play("menu 17 amount=5\nroll 1 3\nmenu 47 amount=10\nmenu 14\n").status, 0);
  {
    // The third way to drive the table: a strategy run. Its results are thrown away, as only
    // traces in the folders count.
    sim::RunOptions options;
    // A short run is enough, since a file would come from starting or ending a run as much as from
    // its length.
    options.rolls = 200;
    // Fills options.bets, so it has to come before RunStrategy, which takes its bets from the
    // options.
    sim::StrategyBets("come-odds", 10, options.bets);
    sim::RunStrategy(options);
  }
  // Has to come before remove_all below, which would otherwise delete the directory the process is
  // standing in and leave later tests without a valid working directory.
  fs::current_path(before);
  // An unset variable must become unset again. Setting it to the empty oldHome would leave it
  // defined but empty, which programs can treat differently.
  if (home)
    ::setenv("HOME", oldHome.c_str(), 1);
  else
    ::unsetenv("HOME");
  // Restored by the same rule, and separately from HOME, because either one may be set without the
  // other.
  if (xdg)
    ::setenv("XDG_CONFIG_HOME", oldXdg.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
  // Has to run before the folders are deleted. A folder with even an empty subfolder in it is not
  // empty, so creating a settings directory without a file in it fails as well.
  for (const char* folder : {"home", "config", "work"})
    EXPECT_TRUE(fs::is_empty(root / folder)) << folder << " was written to";
  fs::remove_all(root);
}

// The built program: a script on standard input, the error on standard error, exit status 2.
TEST(Program, ReplaysStandardInputAndFailsWithStatusTwo) {
  namespace fs = std::filesystem;
  // Named after the process like the settings folder, but with another prefix, so the two tests
  // never share files.
  const fs::path dir = fs::temp_directory_path() / ("zandek-sim-program-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The temporary stream is closed at the end of this statement, so the script is completely on
  // disk before the program opens it. Its first two lines are good; the third has a face of 9.
  std::ofstream(dir / "script") << "menu 17 amount=10\nroll 6 6\nroll 9 1\n";
  // The "-" makes the program read standard input, which the shell connects to the script file.
  // Output and errors go to separate files so that each can be checked by itself. The single
  // quotes keep paths with spaces in one piece.
  const std::string command = std::string("'") + ZANDEK_BINARY_DIR + "/zandek-sim' replay - < '" +
                              (dir / "script").string() + "' > '" + (dir / "out").string() + "' 2> '" +
                              (dir / "err").string() + "'";
  // system() returns a wait status, not the exit code itself; comparing it with 2 directly would
  // be wrong, so the macros below take it apart.
  const int status = std::system(command.c_str());
  // WEXITSTATUS means something only if the process ended by exiting. A shell that ended in
  // another way stops the test here.
  ASSERT_TRUE(WIFEXITED(status));
  // The shell passes on the status of the command it ran. A program that could not be found would
  // give 127 and so cannot pass for the expected failure.
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::stringstream out, err;
  // The temporary ifstream lives until the end of the statement, long enough for its whole buffer
  // to be copied. Splitting this into a saved rdbuf() pointer and a later copy would leave the
  // pointer dangling.
  out << std::ifstream(dir / "out").rdbuf();
  err << std::ifstream(dir / "err").rdbuf();
  const std::vector<std::string> lines = Lines(out.str());
  // One line for each good command. As the error went to the other file, an error printed to
  // standard output by mistake would show here as a third line.
  ASSERT_EQ(lines.size(), 2u);
  // A 12 on the come-out loses the pass line: the $10 left the cash when it was bet, so the cash
  // stays at 990 and the bets are empty, with no point set.
  EXPECT_NE(lines[1].find("\"cash\":990,\"rack\":0,\"point\":0,\"dice\":[6,6],\"total\":12,\"bets\":{}"),
            std::string::npos)
      << lines[1];
  // The same wording as in the in-process error cases, so the program passes Replay's error on
  // unchanged and adds nothing to it.
  EXPECT_EQ(err.str(), "zandek-sim: line 3: face 9 is not 1 to 6\n");
  // Comes last because the output and error files are read from this folder. If an ASSERT above
  // fails, the folder stays behind and its files can be looked at.
  fs::remove_all(dir);
}

}  // namespace
