// Strategies in Lua: the shipped ones play by their rules (checked on the replay of their recorded runs),
// a script plays exactly as the built-in strategy it copies, and a faulty or unsafe script stops the run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "model/game_state.h"
#include "sim/cli.h"
#include "sim/replay.h"
#include "sim/run.h"
#include "tests/sim/sim_main.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Takes the words after the program's name. Hands back the exit status: the tests below want 0
// from a run that went through and 2 from one that a fault or a limit ended.
int Main(std::vector<std::string> args, std::string& out, std::string& err) {
  return RunSim(std::move(args), "", out, err);
}

// The folder is made on the first call and kept for the life of the process. The process id in its
// name keeps test programs running side by side from writing over each other's scripts and
// records.
fs::path Folder() {
  static const fs::path dir = [] {
    const fs::path d = fs::temp_directory_path() / ("zandek-lua-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// The path is built from the source directory, so the tests play the scripts as they stand in the
// tree.
std::string Shipped(const char* name) {
  return std::string(ZANDEK_SOURCE_DIR) + "/sim/strategies/" + name;
}

// One roll of a replayed run: the table just before the roll (after the bets placed for it) and after.
struct Step {
  // Both are whole lines of the replay's JSON: `before` is the line printed just ahead of the
  // roll's own line, `after` is the roll's line, which also carries the winners and the total.
  Json before, after;
};

// A slot that is not listed counts as 0, so the rules need not tell an empty slot from a missing
// one. The int64_t default also sets the type that value() returns; a plain 0 would read the
// amount as an int.
int64_t Bet(const Json& line, const char* slot) {
  return line["bets"].value(slot, int64_t(0));
}

// Winners go by display name, such as "Six", while bets go by slot name, such as "placeBet6"; a
// rule that looks at both must pass each in its own form.
bool Won(const Json& line, const char* name) {
  for (const Json& w : line["winners"])
    if (w["name"] == name) return true;
  return false;
}

// Cash and all standing bets together, so that placing a bet or taking it down leaves the sum
// alone: 1000 in cash and 990 in cash with 10 on the line are both 1000.
int64_t Wealth(const Json& line) {
  int64_t sum = line["cash"].get<int64_t>();
  for (const auto& [slot, amount] : line["bets"].items()) sum += amount.get<int64_t>();
  return sum;
}

// Plays the script for `rolls` with --record, replays the record and returns the replay's rolls; the
// replay must end where the run ended.
std::vector<Step> RecordedSteps(const std::string& script, int64_t rolls) {
  // Named after the script, so each strategy has its own record.
  const fs::path record = Folder() / (fs::path(script).stem().string() + ".replay");
  std::string out, err;
  // The cash given here is the 65535 subtracted further down to get the net; change both together.
  // The fixed seed makes a failure come back at the same roll.
  EXPECT_EQ(Main({"run", "--strategy-file", script, "--rolls", std::to_string(rolls), "--cash", "65535", "--seed", "5",
                  "--json", "--record", record.string()},
                 out, err),
            0)
      << err;
  const Json report = Json::parse(out);
  EXPECT_EQ(report["topUps"], 0) << "a top-up cannot be replayed";
  std::ifstream in(record);
  std::ostringstream lines, errors;
  EXPECT_EQ(sim::Replay(in, lines, errors, 1), 0) << errors.str();
  std::vector<Step> steps;
  std::istringstream text(lines.str());
  // Stays null until the first line has been read.
  Json last;
  for (std::string line; std::getline(text, line);) {
    Json j = Json::parse(line);
    // rfind with position 0 can match only at the very start, so this is a test for the prefix
    // "roll ". Lines of other commands, such as bets, make no step of their own.
    if (j["cmd"].get<std::string>().rfind("roll ", 0) == 0) steps.push_back({last, j});
    // Updated on every line and only after the step was stored: `last` then already holds the bets
    // placed for the coming roll, and a roll is never paired with itself.
    last = std::move(j);
  }
  // Guards the prefix test above as well: if the replay named its rolls differently, no step would
  // be found and the rules would have nothing to check.
  EXPECT_EQ(int64_t(steps.size()), rolls);
  if (!steps.empty()) {
    // Bets still on the table at the end count in the net, which is why wealth is compared and not
    // cash alone.
    EXPECT_EQ(Wealth(steps.back().after) - 65535, report["net"]) << "the replay went elsewhere";
  }
  return steps;
}

// The rule of a strategy, checked roll by roll in order, with what it keeps from roll to roll in `kept`
// (zeros before the first roll); returns what is wrong, or "".
using Rule = std::function<std::string(const std::vector<Step>&, size_t, int64_t* kept)>;

// An empty string means agreement, and callers chain checks on that. A mismatch reads like "place
// 6 is 24, not 12".
std::string Expect(const char* what, int64_t seen, int64_t wanted) {
  if (seen == wanted) return "";
  return std::string(what) + " is " + std::to_string(seen) + ", not " + std::to_string(wanted);
}

// A place bet pressed by `base` after each win, to `cap`, and back at `start` after a seven-out.
std::string Pressed(const std::vector<Step>& s, size_t k, const char* slot, const char* name, int64_t base,
                    int64_t start, int64_t cap) {
  const int64_t now = Bet(s[k].before, slot);
  // Before the first roll there is no earlier step to derive the bet from, so it must be the
  // starting amount.
  if (k == 0) return Expect(slot, now, start);
  const Step& last = s[k - 1];
  const int64_t was = Bet(last.before, slot);
  // Without a win the bet should stand as the last roll left it. If that roll cleared the slot,
  // the script has to put up `start` again.
  int64_t wanted = Bet(last.after, slot);
  if (wanted == 0) wanted = start;
  // A win is counted from the bet as it was before the roll. With base 12 and cap 48 the bet goes
  // 12, 24, 36, 48; another win would make 60, which is over the cap, so the bet stays as the roll
  // left it.
  if (Won(last.after, name) && was + base <= cap) wanted = was + base;
  return Expect(slot, now, wanted);
}

// Ties a script's file name to the rule that judges its recorded rolls.
struct ShippedCase {
  const char* file;
  Rule rule;
};

// Both tests that follow walk this table, so a strategy added here gets the long run as well as
// the roll by roll check.
const ShippedCase kShipped[] = {
    {"press.lua",
     [](const std::vector<Step>& s, size_t k, int64_t*) {
       std::string e = Pressed(s, k, "placeBet6", "Six", 12, 12, 48);
       // The 8 is looked at only when the 6 was right, so the message names the first thing wrong.
       return e.empty() ? Pressed(s, k, "placeBet8", "Eight", 12, 12, 48) : e;
     }},
    {"martingale.lua",
     [](const std::vector<Step>& s, size_t k, int64_t* kept) {
       // Each come-out bet follows from the decision before it: doubled after a loss, the unit after a
       // win, and the unit again instead of passing eight units.
       int64_t& wanted = kept[0];
       // The bet now riding on the pass line, 0 when none is. It carries the amount over the rolls
       // between the come-out and the decision.
       int64_t& standing = kept[1];
       if (k == 0) wanted = 10;
       const int64_t now = Bet(s[k].before, "passLineBet");
       // Only a bet that has newly appeared is compared; while one rides on a point there is
       // nothing new to check.
       if (standing == 0 && now > 0) {
         const std::string e = Expect("the pass line", now, wanted);
         if (!e.empty()) return e;
         standing = now;
       }
       // The line bet leaving the table is what marks the decision.
       if (standing > 0 && Bet(s[k].after, "passLineBet") == 0) {
         // The || binds tighter than the ?:, so either a win or a double above 80 brings back 10.
         // A losing streak runs 10, 20, 40, 80, and then 160 is over 80, so the next bet is 10.
         wanted = Won(s[k].after, "Pass Line") || standing * 2 > 80 ? 10 : standing * 2;
         standing = 0;
       }
       return std::string();
     }},
    {"molly.lua",
     [](const std::vector<Step>& s, size_t k, int64_t*) {
       const Json& b = s[k].before;
       const int64_t point = b["point"];
       // The pass line covers a number only once a point is set; on a come-out it counts for none.
       int covered = point > 0 && Bet(b, "passLineBet") > 0;
       for (const char* n : {"4", "5", "6", "8", "9", "10"}) {
         // The temporary string lives to the end of the full expression, so its c_str() is valid
         // for the whole call.
         const int64_t flat = Bet(b, ("comeBet" + std::string(n)).c_str());
         if (flat == 0) continue;
         ++covered;
         if (point == 0) continue;  // the game offers no odds on a come-out
         const std::string e =
             Expect(("comeOdds" + std::string(n)).c_str(), Bet(b, ("comeOdds" + std::string(n)).c_str()), 2 * flat);
         if (!e.empty()) return e;
       }
       if (covered > 3) return std::string("more than three numbers covered");
       // With a point on, the odds must be twice the flat bet, so 10 on the line needs 20 behind
       // it. On a come-out the flat bet itself must be 10.
       if (point > 0) {
         const std::string e = Expect("the pass line odds", Bet(b, "passLineOddsBet"), 2 * Bet(b, "passLineBet"));
         if (!e.empty()) return e;
       } else if (Bet(b, "passLineBet") != 10) {
         return Expect("the pass line", Bet(b, "passLineBet"), 10);
       }
       // The come box takes 10 only while a point is on and a number is still free. Pass line on
       // the point plus a come bet on the 8 is two covered, so 10 is due; a further come bet on
       // the 5 makes three, and the box must be empty.
       return Expect("the come box", Bet(b, "comeBet"), point > 0 && covered < 3 ? 10 : 0);
     }},
    {"iron_cross.lua",
     [](const std::vector<Step>& s, size_t k, int64_t*) {
       const Json& b = s[k].before;
       // On a come-out only the field is judged; place bets left standing from before are not
       // looked at.
       if (b["point"] == 0) return Expect("the field on a come-out", Bet(b, "fieldBet"), 0);
       // Each later check runs only if the ones before it passed. The field wins on 2, 3, 4, 9,
       // 10, 11 and 12, so with the 5, 6 and 8 placed every total but 7 wins something.
       std::string e = Expect("the field", Bet(b, "fieldBet"), 10);
       if (e.empty()) e = Expect("place 5", Bet(b, "placeBet5"), 10);
       if (e.empty()) e = Expect("place 6", Bet(b, "placeBet6"), 12);
       if (e.empty()) e = Expect("place 8", Bet(b, "placeBet8"), 12);
       return e;
     }},
    {"regress_press.lua",
     [](const std::vector<Step>& s, size_t k, int64_t* kept) {
       // Each shooter: 24 each until the first win, then 12 each, then the bet that won pressed.
       int64_t& want6 = kept[0];
       int64_t& want8 = kept[1];
       // 0 until the shooter's first win on the 6 or 8, then 1 until the seven-out.
       int64_t& regressed = kept[2];
       // `kept` arrives as zeros, so the opening bets are set here. Later rolls find what the roll
       // before worked out, which is why the rule must see every roll in order.
       if (k == 0) want6 = want8 = 24;
       const Json& b = s[k].before;
       const Json& a = s[k].after;
       std::string e = Expect("place 6", Bet(b, "placeBet6"), want6);
       if (e.empty()) e = Expect("place 8", Bet(b, "placeBet8"), want8);
       if (!e.empty()) return e;
       // The point is read from before the roll, since a seven with no point on is a come-out
       // seven and does not end the shooter's turn.
       const bool sevenOut = b["point"] > 0 && a["total"] == 7;
       const bool six = Won(a, "Six"), eight = Won(a, "Eight");
       if (sevenOut) {
         regressed = 0;
         want6 = want8 = 24;
       } else if ((six || eight) && regressed == 0) {
         regressed = 1;
         want6 = want8 = 12;
       } else {
         // Pressed by 12 up to 48, so a winner at 36 goes to 48 and one at 48 stays as the roll
         // left it. Rolls without a win come here too, even before the first one, and simply carry
         // over what is on the table.
         want6 = six && Bet(b, "placeBet6") + 12 <= 48 ? Bet(b, "placeBet6") + 12 : Bet(a, "placeBet6");
         want8 = eight && Bet(b, "placeBet8") + 12 <= 48 ? Bet(b, "placeBet8") + 12 : Bet(a, "placeBet8");
       }
       return std::string();
     }},
};

TEST(LuaStrategies, EachShippedOnePlaysAHundredThousandRolls) {
  for (const ShippedCase& c : kShipped) {
    SCOPED_TRACE(c.file);
    std::string out, err;
    ASSERT_EQ(Main({"run", "--strategy-file", Shipped(c.file), "--rolls", "100000", "--json"}, out, err), 0) << err;
    // Status 0 is not enough: the run must also print nothing on the error stream.
    EXPECT_EQ(err, "");
    const Json report = Json::parse(out);
    EXPECT_EQ(report["rolls"], 100000);
    // A script that hardly ever bets would finish without error too, so more than one decision in
    // ten rolls is asked for.
    EXPECT_GT(report["decisions"].get<int64_t>(), 10000);
  }
}

TEST(LuaStrategies, EachShippedOneFollowsItsRulesRollByRoll) {
  for (const ShippedCase& c : kShipped) {
    SCOPED_TRACE(c.file);
    const std::vector<Step> steps = RecordedSteps(Shipped(c.file), 3000);
    int wins = 0;
    // Zeroed afresh for each script, since a rule takes zeros as its starting state. The rules use
    // at most three of the four places.
    int64_t kept[4] = {};
    for (size_t k = 0; k < steps.size(); ++k) {
      wins += int(steps[k].after["winners"].size());
      const std::string wrong = c.rule(steps, k, kept);
      // An ASSERT, since after one wrong bet what the rule keeps no longer fits the run and later
      // messages would mislead. The count is from 1, with the replay's own line beside it.
      ASSERT_EQ(wrong, "") << "before roll " << k + 1 << " (" << steps[k].after["cmd"] << ", line "
                           << steps[k].after["line"] << ")";
    }
    EXPECT_GT(wins, 100) << "the rules were never put to the test";
  }
}

// The script copying pass-odds plays the very same run: same bets, same dice, same report.
TEST(LuaStrategies, APassLineWithFullOddsScriptPlaysAsTheBuiltInStrategy) {
  for (const char* odds : {"1", "2", "3"}) {
    SCOPED_TRACE(odds);
    std::string lua, builtIn, err;
    ASSERT_EQ(Main({"run", "--strategy-file", std::string(ZANDEK_SOURCE_DIR) + "/bench/pass_odds.lua", "--unit", "25",
                    "--odds", odds, "--rolls", "20000", "--seed", "9", "--json"},
                   lua, err),
              0)
        << err;
    ASSERT_EQ(Main({"run", "--strategy", "pass-odds", "--unit", "25", "--odds", odds, "--rolls", "20000", "--seed", "9",
                    "--json"},
                   builtIn, err),
              0);
    Json a = Json::parse(lua), b = Json::parse(builtIn);
    // The speed depends on the clock and differs between any two runs; everything else in the
    // report must be equal.
    a.erase("rollsPerSecond");
    b.erase("rollsPerSecond");
    EXPECT_EQ(a, b);
  }
}

// What the view shows: the fields before each roll match the replay's table at that moment.
TEST(LuaStrategies, TheViewShowsTheTableAsItStands) {
  const fs::path script = Folder() / "view.lua";
  // The unnamed stream is closed at the end of the statement, so the file is complete before the
  // run reads it. `last` keeps the point of the call before, which lets the script tell a
  // seven-out (shooterRolls back to 0) from a come-out seven. A failed assert in the script ends
  // the run with a status other than 0.
  std::ofstream(script) << "local last\n"
                           "function roll(t)\n"
                           "  if t.point == 0 and t.passLineBet == 0 then bet('passLine', 5) end\n"
                           "  if t.point > 0 and t.placeBet6 == 0 then bet('place6', 6) end\n"
                           "  assert(t.shooterRolls <= t.rolls)\n"
                           "  if last and last.point > 0 and t.total == 7 then assert(t.shooterRolls == 0) end\n"
                           "  if t.rolls > 0 then assert(t.die1 + t.die2 == t.total, 'dice') end\n"
                           "  assert(t.minimumBet == 1 and t.oddsMultiple == 2 and t.rack == 0)\n"
                           "  assert(t.cash >= 0 and t.cash + t.passLineBet + t.placeBet6 > 0)\n"
                           "  last = { point = t.point }\n"
                           "end\n";
  std::string out, err;
  EXPECT_EQ(Main({"run", "--strategy-file", script.string(), "--rolls", "3000", "--quiet"}, out, err), 0) << err;

  // Within one call the view stays as the call found the table, whether a field was read before the
  // script's bets or only after them; the next call shows what the bets did.
  const fs::path snapshot = Folder() / "snapshot.lua";
  // The second call can ask for a sum other than 1000 because bets of 3 on the field and 5 on the
  // line never cancel out: a 7 wins 5 and loses 3, which makes 1002, and a 6 loses the 3 and
  // leaves the line standing, which makes 997.
  std::ofstream(snapshot) << "local n = 0\n"
                             "function roll(t)\n"
                             "  n = n + 1\n"
                             "  if n == 1 then\n"
                             "    assert(t.passLineBet == 0)\n"
                             "    assert(bet('field', 3) == 3, 'bet gives the slot as it now stands')\n"
                             "    assert(t.fieldBet == 0, 'a field first read after a bet')\n"
                             "    assert(bet('passLine', 5) == 5)\n"
                             "    assert(t.passLineBet == 0, 'a field read before the bets')\n"
                             "    assert(t.cash == 1000, 'cash')\n"
                             "  elseif n == 2 then\n"
                             "    assert(t.passLineBet + t.fieldBet + t.cash ~= 1000, 'the next call')\n"
                             "  end\n"
                             "end\n";
  // The script checks only its first two calls, so three rolls are enough.
  EXPECT_EQ(Main({"run", "--strategy-file", snapshot.string(), "--rolls", "3", "--quiet"}, out, err), 0) << err;
}

// `rule` is only the label shown when a case fails; `err` is the whole message after "zandek-sim:
// ", compared to the letter.
struct FaultyScript {
  const char* rule;
  const char* text;  // written into F.lua
  const char* err;   // "F" stands for the script's path
};

// The number after F is the line of the text where the script must stop, so an edit to a text can
// move it. The amounts show the order of the checks: 2.5 is refused as not whole, 0.0 is whole and
// so fails on the range with "not 0", and 2^31 is a whole float above 1073741823. 1e300 fits no
// 64-bit integer, so its message gives no value.
const FaultyScript kFaulty[] = {
    {"an error of the script", "function roll(t)\n  if t.rolls == 3 then error('three') end\nend\n", "F:2: three"},
    {"an endless loop", "function roll(t)\n  while true do end\nend\n",
     "F:2: the script ran more than 10000000 instructions without returning (an endless loop?)"},
    {"an endless main chunk", "local n = 0\nrepeat n = n + 1 until false\nfunction roll(t) end\n",
     "F:2: the script ran more than 10000000 instructions without returning (an endless loop?)"},
    {"an endless win",
     "function roll(t) if t.point == 0 then bet('passLine', 1) end end\nfunction win(t, w)\n  for i = 1, math.huge do "
     "end\nend\n",
     "F:3: the script ran more than 10000000 instructions without returning (an endless loop?)"},
    {"an endless loop that catches its stop",
     "function roll(t)\n  while true do pcall(function() while true do end end) end\nend\n",
     "F:2: the script ran more than 10000000 instructions without returning (an endless loop?)"},
    {"an endless coroutine",
     "function roll(t)\n  local co = coroutine.create(function()\n    while true do end\n  end)\n"
     "  local ok, e = coroutine.resume(co)\n  error(e, 0)\nend\n",
     "F:3: the script ran more than 10000000 instructions without returning (an endless loop?)"},
    {"io.open", "function roll(t)\n  local f = io.open('/etc/hostname')\nend\n",
     "F:2: io.open is not available: a strategy cannot read or write files, run commands or load code"},
    {"os.execute", "os.execute('true')\nfunction roll(t) end\n",
     "F:1: os.execute is not available: a strategy cannot read or write files, run commands or load code"},
    {"load", "local f = load('return 1')\nfunction roll(t) end\n",
     "F:1: load is not available: a strategy cannot read or write files, run commands or load code"},
    {"require", "require('os')\nfunction roll(t) end\n",
     "F:1: require is not available: a strategy cannot read or write files, run commands or load code"},
    {"the debug library", "debug.sethook()\nfunction roll(t) end\n",
     "F:1: debug.sethook is not available: a strategy cannot read or write files, run commands or load code"},
    {"dumping a function", "local s = string.dump(print)\nfunction roll(t) end\n",
     "F:1: attempt to call a nil value (field 'dump')"},
    {"writing to the table", "function roll(t)\n  t.cash = 1000000\nend\n",
     "F:2: the table is read-only: act through bet() and takeback()"},
    {"a misspelt field",
     "function roll(t)\n  if t.point == 0 and t.passlinebet == 0 then bet('passLine', 5) end\nend\n",
     "F:2: the table has no field \"passlinebet\" (zandek-sim(6) names them all)"},
    {"a field by number", "function roll(t)\n\n  local x = t[1]\nend\n",
     "F:3: the table has no field [1] (zandek-sim(6) names them all)"},
    {"rawset on the table", "function roll(t)\n  rawset(t, 'cash', 1000000)\nend\n",
     "F:2: bad argument #1 to 'rawset' (table expected, got userdata)"},
    {"a bet outside roll", "bet('passLine', 10)\nfunction roll(t) end\n", "F:1: bet() may be called only from roll(t)"},
    {"a bet from win",
     "function roll(t) if t.point == 0 and t.passLineBet == 0 then bet('passLine', 5) end end\n"
     "function win(t, w)\n  bet('field', 5)\nend\n",
     "F:3: bet() may be called only from roll(t)"},
    {"an unknown bet", "function roll(t) bet('buy4', 10) end\n", "F:1: bet: no bet is named \"buy4\""},
    {"odds of no one number", "function roll(t) bet('comeOdds', 10) end\n",
     "F:1: bet: \"comeOdds\" stands behind every number: name one, as comeOdds6 or dontComeOdds8"},
    {"cents", "function roll(t) bet('field', 2.5) end\n", "F:1: bet: the amount must be a whole number of dollars"},
    {"an amount as text", "function roll(t) bet('field', '5') end\n",
     "F:1: bet: the amount must be a whole number of dollars"},
    {"not a number", "function roll(t) bet('field', 0/0) end\n",
     "F:1: bet: the amount must be a whole number of dollars"},
    {"an amount beyond 64 bits", "function roll(t) bet('field', 1e300) end\n",
     "F:1: bet: the amount must be from 1 to 1073741823 dollars"},
    {"a whole float", "function roll(t) bet('field', 0.0) end\n",
     "F:1: bet: the amount must be from 1 to 1073741823 dollars, not 0"},
    {"a bet beyond 32-bit cash", "function roll(t) bet('field', 2^31) end\n",
     "F:1: bet: the amount must be from 1 to 1073741823 dollars, not 2147483648"},
    {"no roll function", "function rol(t) end\n", "F: the script defines no function roll(t)"},
    {"a wrong answer from win",
     "function roll(t) if t.point == 0 and t.passLineBet == 0 then bet('passLine', 5) end end\n"
     "function win(t, w) return 'all' end\n",
     "F: win(t, w) must return \"parlay\", \"same\", \"takedown\" or nil"},
    {"a syntax error", "function roll(t)\n  if then\nend\n", "F:2: unexpected symbol near 'then'"},
    {"a compiled chunk", "\x1bLua\x54", "F: attempt to load a binary chunk (mode is 't')"},
    {"memory without end", "local s = {}\nfor i = 1, 1e9 do s[i] = {i} end\nfunction roll(t) end\n",
     "F: not enough memory"},
    {"a finalizer", "function roll(t)\n  setmetatable({}, {__gc = print})\nend\n",
     "F:2: setmetatable: a strategy cannot give a table a finalizer (__gc)"},
};

TEST(LuaStrategies, AFaultyOrUnsafeScriptStopsTheRunWithItsFileAndLine) {
  for (const FaultyScript& c : kFaulty) {
    SCOPED_TRACE(c.rule);
    const fs::path script = Folder() / "F.lua";
    // One file is written over for each case. Binary mode keeps the bytes as given, which matters
    // for the compiled chunk.
    std::ofstream(script, std::ios::binary | std::ios::trunc) << c.text;
    std::string out, err;
    EXPECT_EQ(Main({"run", "--strategy-file", script.string(), "--rolls", "1000"}, out, err), 2);
    std::string wanted = std::string("zandek-sim: ") + c.err + "\n";
    // "zandek-sim: " is 12 characters long, so the search starts at the first letter of `err`, and
    // only that first F becomes the path.
    const size_t f = wanted.find('F', 12);
    wanted.replace(f, 1, script.string());
    EXPECT_EQ(err, wanted);
    // No part of a report may appear, even when the script failed after some rolls had been
    // played.
    EXPECT_EQ(out, "");
  }
  std::string out, err;
  EXPECT_EQ(Main({"run", "--strategy-file", "/nonexistent/x.lua"}, out, err), 2);
  EXPECT_EQ(err, "zandek-sim: cannot open /nonexistent/x.lua: No such file or directory\n");
}

// A player writes a strategy from the manual: every field of the table is named in zandek-sim(6) and in
// the help, and each one named there reads without error.
TEST(LuaStrategies, TheManualAndTheHelpNameEveryFieldOfTheTable) {
  std::vector<std::string> fields = {"cash",         "rack",       "point",        "die1",       "die2",
                                     "total",        "minimumBet", "oddsMultiple", "allBetsOff", "betsWorkOnComeOut",
                                     "shooterRolls", "rolls"};
  // The bet slots come from the game's own table, so a slot added there must be put in the manual
  // and the help before this test passes again.
  for (const BetSlot& slot : betSlots) fields.push_back(slot.name);
  std::string script = "function roll(t)\n  local sum = 0\n";
  // Adding the fields up reads each one and also proves it a number: a boolean would fail in the
  // sum, a float would fail the integer check at the end, and an unknown name stops the script.
  for (const std::string& f : fields) script += "  sum = sum + t." + f + "\n";
  script += "  assert(math.type(sum) == 'integer')\nend\n";
  const fs::path file = Folder() / "every_field.lua";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << script;
  std::string out, err;
  EXPECT_EQ(Main({"run", "--strategy-file", file.string(), "--rolls", "20"}, out, err), 0) << err;

  // If the page cannot be opened, `man` stays empty and every field is reported as missing from
  // it.
  std::ifstream in(ZANDEK_SOURCE_DIR "/docs/man/zandek-sim.6.in");
  std::stringstream man;
  man << in.rdbuf();
  std::string help;
  ASSERT_EQ(Main({"run", "--help"}, help, err), 0);
  // Finds whole names only: "comeBet" inside "comeBet6" does not count, since a digit follows it.
  auto named = [](const std::string& text, const std::string& word) {
    // isalnum is undefined for negative values, which a plain char can hold for bytes beyond
    // ASCII.
    auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    // Goes on after a hit inside a longer name, since the name may stand alone further on.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
      if ((at == 0 || !isName(text[at - 1])) && (at + word.size() == text.size() || !isName(text[at + word.size()])))
        return true;
    return false;
  };
  for (const std::string& f : fields) {
    EXPECT_TRUE(named(man.str(), f)) << f << " is not in zandek-sim(6)";
    EXPECT_TRUE(named(help, f)) << f << " is not in zandek-sim run --help";
  }
}

// The instruction budget is a call's own: a coroutine that works on every roll runs far more than the
// budget over the run, and is not taken for an endless loop.
TEST(LuaStrategies, ACoroutineResumedOnEveryRollIsMeasuredCallByCall) {
  // Each resume adds 1 to 20000, which is 20000 * 20001 / 2 = 200010000. Over 800 rolls that makes
  // 16 million turns of the loop, well past the 10000000 instructions allowed to one call, while a
  // single call stays far below it.
  const fs::path script = Folder() / "coroutine.lua";
  std::ofstream(script) << "local sums = coroutine.wrap(function()\n"
                           "  while true do\n"
                           "    local n = 0\n"
                           "    for i = 1, 20000 do n = n + i end\n"
                           "    coroutine.yield(n)\n"
                           "  end\n"
                           "end)\n"
                           "function roll(t)\n"
                           "  assert(sums() == 200010000)\n"
                           "  if t.point == 0 and t.passLineBet == 0 then bet('passLine', 5) end\n"
                           "end\n";
  std::string out, err;
  ASSERT_EQ(Main({"run", "--strategy-file", script.string(), "--rolls", "800", "--jobs", "1", "--json"}, out, err), 0)
      << err;
  EXPECT_EQ(Json::parse(out)["rolls"], 800);
}

// The run's budget bounds the whole run as well as one call: a strategy slow over every roll, far inside
// the watchdog's limit each time, ends a run past --time-limit with the limit's words, on one table and
// on many, and so does a run of sessions of a bankroll.
TEST(LuaStrategies, ARunPastItsTimeLimitEndsWithItsWords) {
  // table.move copies 400000 entries inside one library call, so a roll costs time but few Lua
  // instructions, and the instruction budget does not end the run first.
  const fs::path script = Folder() / "slow.lua";
  std::ofstream(script, std::ios::binary | std::ios::trunc) << "local big = {}\nfor i = 1, 400000 do big[i] = i end\n"
                                                               "function roll(t) table.move(big, 1, #big, 1, {}) end\n";
  const std::vector<std::string> sessions = {"--bankroll", "1000", "--sessions", "100000", "--session-rolls", "1000"};
  for (const bool bankroll : {false, true})
    for (const char* jobs : {"1", "3"}) {
      SCOPED_TRACE(std::string(jobs) + (bankroll ? " jobs, sessions" : " jobs"));
      // The order matters: the sessions case below removes words by position. A hundred million
      // rolls cannot be done in the one second allowed.
      std::vector<std::string> args = {
          "run", "--strategy-file", script.string(), "--rolls", "100000000", "--jobs", jobs, "--time-limit", "1"};
      if (bankroll) {
        // Words 3 and 4 are "--rolls" and its number.
        args.erase(args.begin() + 3, args.begin() + 5);  // the sessions say their rolls
        args.insert(args.end(), sessions.begin(), sessions.end());
      }
      std::string out, err;
      EXPECT_EQ(Main(args, out, err), 2);
      EXPECT_EQ(err, "zandek-sim: the run took more than its --time-limit of 1 seconds\n");
      EXPECT_EQ(out, "");
    }
}

// Where the process is the game (the window), a call the watchdog stops is abandoned with the script's
// state and ends the run with the watchdog's words, rather than the process: a library call that never
// returns, and a pattern that backtracks for ever, each on a thread of its own (as a shard plays), and
// a run played after them goes as before.
TEST(LuaStrategies, WhereTheProcessIsTheGameTheWatchdogEndsTheRunNotTheProcess) {
  // Both spend their time inside a single library call, where no Lua instructions pass, so
  // counting instructions cannot stop them.
  const char* const texts[] = {
      "function roll(t) if t.rolls == 2 then string.rep('', math.maxinteger) end end\n",
      "function roll(t) local s = {} for i = 1, 1000 do s[i] = {i} end\n"
      "  string.find(string.rep('a', 60), string.rep('a*', 60) .. 'b') end\n",
  };
  // Sized before any thread starts and never resized, so each thread can write its own element
  // without a lock.
  std::vector<std::string> faults(std::size(texts));
  std::vector<std::thread> threads;
  for (size_t i = 0; i < std::size(texts); ++i) {
    const fs::path script = Folder() / ("abandoned" + std::to_string(i) + ".lua");
    std::ofstream(script, std::ios::binary | std::ios::trunc) << texts[i];
    // `i` and `script` are copied because they change or end with each turn of the loop while the
    // thread runs on; `faults` outlives the threads, which are joined below.
    threads.emplace_back([&faults, i, script] {
      sim::RunOptions o;
      o.rolls = 10;
      o.strategyFile = script.string();
      o.watchdogEndsCall = true;
      try {
        sim::RunStrategy(o);
      } catch (const sim::Fault& f) {
        faults[i] = f.what;
      }
    });
  }
  // The texts may be read only after every thread has finished writing.
  for (std::thread& t : threads) t.join();
  for (size_t i = 0; i < std::size(texts); ++i)
    EXPECT_NE(faults[i].find("abandoned" + std::to_string(i) +
                             ".lua: the script used more than 5 seconds of CPU time in one call"),
              std::string::npos)
        << faults[i];
  // Played in the same process after the two abandoned calls, to show that they do not disturb a
  // later run.
  const fs::path fine = Folder() / "fine.lua";
  std::ofstream(fine, std::ios::binary | std::ios::trunc)
      << "function roll(t) if t.point == 0 and t.passLineBet == 0 then bet('passLine', 5) end end\n";
  sim::RunOptions o;
  o.rolls = 2000;
  o.strategyFile = fine.string();
  o.watchdogEndsCall = true;
  EXPECT_EQ(sim::RunStrategy(o).rolls, 2000);
}

// A script's math.random follows the seed of the dice, so a run stays repeatable: math.randomseed without
// a number seeds it from the run's seed again, never from the clock, on one table and on many.
TEST(LuaStrategies, MathRandomFollowsTheSeed) {
  // The second script reseeds without a number both while it loads and at every seventh roll, the
  // two places where the clock could slip in.
  const char* const scripts[] = {
      "function roll(t)\n"
      "  if t.point == 0 and t.passLineBet == 0 then bet('passLine', math.random(1, 50)) end\n"
      "end\n",
      "math.randomseed()\n"
      "function roll(t)\n"
      "  if t.rolls % 7 == 0 then math.randomseed() end\n"
      "  if t.point == 0 and t.passLineBet == 0 then bet('passLine', math.random(1, 50)) end\n"
      "end\n",
  };
  for (const char* text : scripts) {
    for (const char* jobs : {"1", "3"}) {
      SCOPED_TRACE(std::string(text) + " --jobs " + jobs);
      const fs::path script = Folder() / "random.lua";
      std::ofstream(script, std::ios::binary | std::ios::trunc) << text;
      std::string a, b, c, err;
      // The same command twice, into `a` and `b`. Runs are compared only at the same number of
      // jobs, never one job against three.
      for (std::string* out : {&a, &b})
        ASSERT_EQ(Main({"run", "--strategy-file", script.string(), "--rolls", "2000", "--seed", "4", "--jobs", jobs,
                        "--json"},
                       *out, err),
                  0)
            << err;
      ASSERT_EQ(
          Main({"run", "--strategy-file", script.string(), "--rolls", "2000", "--seed", "5", "--jobs", jobs, "--json"},
               c, err),
          0);
      Json ja = Json::parse(a), jb = Json::parse(b), jc = Json::parse(c);
      // Taken out of `jc` as well, or the speed alone would make the runs of the two seeds differ.
      for (Json* j : {&ja, &jb, &jc}) j->erase("rollsPerSecond");
      EXPECT_EQ(ja, jb);
      EXPECT_NE(ja, jc) << "another seed, another run";
      // Two runs without a single bet would be equal whatever math.random gave.
      EXPECT_NE(ja["wagered"], 0);
    }
  }
}

}  // namespace
