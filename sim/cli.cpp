// zandek-sim's command line on CLI11: the sub-commands, their options and help, the progress line.
#include "sim/cli.h"

#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "model/version.h"
#include "sim/compare.h"
#include "sim/compare_report.h"
#include "sim/dice_file.h"
#include "sim/report.h"
#include "sim/shards.h"
#include "sim/shooter_csv.h"
#include "sim/sim.h"
#include "sim/statistics_command.h"
#include "sim/strategy.h"

namespace sim {

namespace {

constexpr const char* kAbout = "zandek-sim: the ZANDEK! craps table without a window, on the game's own code.";

constexpr const char* kProgramFooter =
    R"(The table starts as the game does with the default settings (cash 1000, minimum 1, double odds,
bets off on the come-out) and sound off. The player's settings file is never read or written.

"zandek-sim replay --help", "zandek-sim run --help", "zandek-sim odds --help" and
"zandek-sim stats --help" describe each sub-command; the manual page zandek-sim(6) has all of it. A command line the program refuses ends it
with exit status 2. "zandek-sim --version" prints the version.)";

constexpr const char* kReplayFooter =
    R"(One command a line (config, click, menu, roll, winner, table, and undo, redo and again for the Action
menu's Undo, Redo and Bet Again; # starts a comment), one JSON line of the table after each. --seed N seeds the dice that "menu 11" throws (default 1). A faulty line stops
the script with "zandek-sim: line N: ..." on standard error and exit status 2.)";

// The defaults told here and in the options' help are text only: the unit of 10, for one, is
// written again as a number in RunRun and in RunCompareCommand, and a change has to be made in
// each place.
constexpr const char* kRunFooter = R"(Strategies (U is --unit)
  pass-odds       Pass Line U with full odds
  dont-pass-lay   Don't Pass U with full lay odds
  come-odds       Pass Line U and up to two Come bets of U standing, all with full odds
  place-6-8       Place Six and Place Eight, 6 for every 5 of U each (U 10: 12 each)
  iron-cross      Field U, Place Five U, Place Six and Eight as above
  field           Field U
  hardways        Hard Four, Six, Eight and Ten, U each
  any-seven       Seven U

Bet names for --bet (case, blanks and the characters ' - _ & do not matter; the Game state slot's
name and the menu item's name serve as well). AMOUNT is what is typed into the bet dialog, or
"full" for odds: oddsMultiple times the flat bet.
  passLine       passLineBet, "Pass Line"            on the come-out
  dontPass       dontPassBet, "Don't Pass"           on the come-out
  come           comeBet, "Come"                     during a point
  dontCome       dontComeBet, "Don't Come"           during a point
  passLineOdds   passLineOddsBet, "Passline Odds"    behind the pass line
  comeOdds       behind every come bet on a number; comeOdds4 ... comeOdds10 ("Come Four Odds"
                 ...) behind the one on that number
  layOdds        behind every don't bet on a number; dontComeOdds4 ... dontComeOdds10 ("Don't 4
                 Odds" ...) behind the one on that number
  field, place4, place5, place6, place8, place9, place10 ("Four" ... "Ten" of the Point Bets
  menu), bigSix, bigEight, hard4, hard6, hard8, hard10 ("Hard Four", "Hardways Four", ...), horn,
  two, three, seven, eleven, twelve, anyCraps, cAndE                          at any time
A bet is offered again through its menu item, the bet dialog answered with its amount, before every
roll on which its slot is empty and the game would take it: line bets only on the come-out, Come and
Don't Come only during a point, odds only while their Odds item is enabled (a point on and a flat bet
to stand behind). Whenever cash would not cover the next bet it is topped up by the starting cash
(as often as needed); top-ups are reported and not counted in the result.
The player's money is kept in 64 bits beside the game's 32-bit cash and bets, so that it always adds
up: cash above $1073741823 before a roll and what a roll pays past 32-bit cash are banked (and come
back before any top-up), and no bet is kept above what brings back at most $1073741823 on one roll
(a pass line $536870911, odds $357913941, the two $34636833): a bet offered past that is cut to it,
one that a parlay carried past it is held there before the next roll and the rest banked ("held at
the cap" in the report).

Strategies in Lua (--strategy-file FILE.lua; sim/strategies/ has examples)
  The script defines roll(t), called before every roll, and may define win(t, w), called at every
  winner dialog with w.name (the bet as the dialog's title names it), w.total, w.bet and w.winnings;
  win returns "parlay", "same" or "takedown" (nil: the --winner answer). t is the table, read-only,
  every field a whole number of dollars or a count: cash, rack, point (0 while no point stands),
  die1, die2, total (of the last roll), minimumBet, oddsMultiple, allBetsOff, betsWorkOnComeOut,
  shooterRolls (the rolls of this shooter before this one), rolls, and every bet slot by its Game
  state name:
  passLineBet, passLineOddsBet, dontPassBet, comeBet, dontComeBet, fieldBet, placeBet4, placeBet5,
  placeBet6, placeBet8, placeBet9, placeBet10, bigSixBet, bigEightBet, hardFourBet, hardSixBet,
  hardEightBet, hardTenBet, hornBet, twoBet, threeBet, sevenBet, elevenBet, twelveBet, anyCrapsBet,
  cAndEBet, comeBet4, comeBet5, comeBet6, comeBet8, comeBet9, comeBet10, comeOdds4, comeOdds5,
  comeOdds6, comeOdds8, comeOdds9, comeOdds10, dontComeBet4, dontComeBet5, dontComeBet6,
  dontComeBet8, dontComeBet9, dontComeBet10, dontComeOdds4, dontComeOdds5, dontComeOdds6,
  dontComeOdds8, dontComeOdds9, dontComeOdds10.
  Reading a field that is not one of these is an error at the script's line. In roll only,
  bet(NAME, AMOUNT) answers the bet's dialog with AMOUNT, a number (a whole one of dollars), which
  adds to what stands on the bet and which the table cuts and limits as it does for the player (a
  greyed item does nothing; past the most the run keeps on one bet, see above, it is cut to that), and takeback(NAME) answers it with "Take Back Bet"; both return what
  then stands on the bet's slot. NAME is a --bet name naming one slot (comeOdds6,
  not comeOdds). The global unit is --unit (default 10); math.random is seeded by --seed (and
  math.randomseed() without a number seeds it from --seed again); setmetatable refuses a finalizer
  (__gc). Only the
  base, string, table, math, utf8 and coroutine libraries are there: no files, no commands, no
  loading of code. A call may run 10000000 instructions and the script may hold 64 MiB; an error
  stops the run with the script's file and line and exit status 2.

The report
  decision       one bet settled by a roll: won (through the winner dialog or paid straight to cash)
                 or lost. A bet that only travels to its number, a barred 2 and a bet that is off are
                 not decisions. Each bet is its own decision: a pass line won with odds is two.
  wagered        the sum of the decisions' stakes: what stood on each bet when it was settled. With
                 --winner takedown each stake is money the player moved from cash onto the table for
                 that decision; a bet left riding (same, parlay) counts again at its next decision.
  net            the change of cash plus the bets on the table, top-ups left out; it is the sum of
                 the decisions' results (a won bet's winnings, minus a lost bet's stake).
  per unit       net / wagered, with its 95 % interval (perUnitLow, perUnitHigh) from the spread of
                 the decisions' results summed by shooter: a shooter's rolls end with a seven-out,
                 which ends every bet on a number, so shooters are independent of each other.
  byBet          the same for each kind of bet: a come bet that travelled stays "come", a Don't Pass
                 bet behind its number stays "dontPass".
  points made, points lost   as the results window counts them.
  max drawdown   the largest fall of the player's money (as in net) below its highest point, after
                 any roll.
  JSON keys: rolls, decisions, wagered, net, perUnit, perUnitLow, perUnitHigh, byBet (each with
  decisions, wagered, net, perUnit, perUnitLow, perUnitHigh), pointsMade, pointsLost, maxDrawdown,
  rollsPerSecond, then topUps, toppedUp (dollars), placed (dollars moved from cash onto the table by
  the player), shooters, jobs and heldAtCap. An undefined figure is null.
  --jobs N       the run is split into shards, each a table of its own with a bankroll of its own,
                 on a seed from --seed and the shard's number, N of them played at once (the next
                 starting when one ends); the shards grow smaller towards the end, so that the jobs
                 end together. The figures are the shards' merged, and depend only on --seed,
                 --rolls and --jobs; max drawdown is the largest of any shard. With --jobs 1 the
                 run is one table on --seed itself.
  --record FILE  the run as a replay script: the bets as "menu" lines, the rolls as "roll" lines and
                 the winner answers as "winner" lines; "zandek-sim replay FILE" plays it again.
                 A top-up is only a comment there, so the replay's cash differs after one.
  --csv FILE     one row per shooter, in the order they rolled, under the header
                 "rolls,net,pointsMade": the shooter's rolls, the net of the decisions of those
                 rolls and the points the shooter made. The shooter still rolling at the end of
                 the run is the last row; with --jobs, the rows are those of each shard, one shard
                 after the other, each ending with its shooter still rolling.)";

// Joined to the footers of both run and compare, so its words must hold for both. The limits it
// states are enforced in ReadSessions, partly through the kMost constants and partly as plain
// numbers there (the goal's 1000000000).
constexpr const char* kSessionsHelp =
    R"(Sessions (--bankroll B --sessions K --session-rolls R [--stop-loss L] [--win-goal G])
  Each of K sessions starts at a fresh table with B dollars and no teller machine, on dice of its own
  (session k on a seed from --seed and k, the same for every strategy), and ends at the first of:
  ruin (a bet the money would not cover, or no money left), the goal (cash plus bets at least G), the
  stop-loss (cash plus bets at most B - L), or R rolls (or the end of the recorded dice). Reported
  for each end: its chance with a 95 % interval (Wilson's), and the mean session length, the mean net
  a session and the expected loss per hour at --rolls-per-hour (default 100, the pace of a busy
  table; see the manual), each with its 95 % interval over the sessions. --csv FILE writes the
  header "strategy,roll,p10,p50,p90,ruined" and a row per strategy and roll 1 to R: the 10th, 50th
  and 90th percentile (nearest rank) of the money of all K sessions after that roll (a session that
  ended keeps the money it ended with) and the sessions ruined by then. Limits: B 1 to 1000000 and
  at least the strategy's unit (its smallest bet), G above B and at most 1000000000, L 1 to B,
  K x R x strategies at most 100000000000, and with --csv at most 50000000. --rolls goes without
  sessions.

Recorded dice (--dice FILE)
  One throw a line: "3 4", a CSV row "3,4" (a first line with a comma that is no throw is its
  header), or a session script, whose "roll 3 4" lines are its throws and whose other commands are
  passed over; blank lines and lines starting with # are skipped. The run plays the throws in order on one table and
  ends with the file (it says so); sessions take the throws from throw k x R on, for session k. A
  line that is no throw is refused with its line number.)";

constexpr const char* kCompareFooter =
    R"(Two to four STRATEGY words: a named strategy of "zandek-sim run --help" (with --unit), a FILE.lua,
or bets kept up as "run --bet" keeps them, NAME=AMOUNT joined by + ("dontPass=10",
"passLine=10+passLineOdds=full"). Every strategy plays the same throws: the rolls are cut into blocks
of 32768 rolls, block k on a seed from --seed and k (block 0 on --seed itself, so a comparison of up
to 32768 rolls plays what "run --jobs 1" plays), each block a fresh table for each strategy. The
blocks are played on --jobs threads and merged in their order, so the figures depend on the options
only, never on --jobs. Each strategy gets the figures of run (its row); each pair the difference,
first minus second, of the result per unit wagered and of the net per roll, with a 95 % interval
from the paired differences over the shooters (from one seven-out to the next, the same for both
on the same dice); with sessions, the paired sessions, and also the difference of the mean net a
session and of the chance of ruin. A strategy compared with itself differs by exactly 0.
--json: one object with rolls, strategies (each with strategy and the keys of run's JSON but
rollsPerSecond and jobs, and with sessions its "sessions" object: played, ends (ruin, goal,
stopLoss, rolls, dice, each value, low, high, sessions), meanLength, meanNet, lossPerHour), and
differences (first, second, perUnit, perRoll, [perSession, ruin], each value, low, high).)";

constexpr const char* kStatsFooter =
    R"(Each FILE is a session script (the language of replay; - reads standard input), played on a table
of its own as replay plays it. Counted over all of them: sessions, rolls, hours played (from the
comment lines "# started TIME" and "# at TIME" the game writes, TIME in UTC as 2026-12-26T20:00:00Z: the
stretches between them, an idle one counting ten minutes at most and none before a "started"), net
(the sum of every decided bet's result), the best and the worst session, the longest hand (a shooter's rolls up to the
seven-out), points made and lost, the net of each kind of bet, how often each total and each face of
each die came against how often fair dice give it, and Pearson's chi-square test of the totals (10
degrees of freedom) and of each die's faces (5) with its p-value in words: "no sign of unfair dice"
(p at least 0.05), "a weak sign of unfair dice" (below 0.05), "a sign of unfair dice" (below 0.01),
"the dice look unfair" (below 0.001), or "too few rolls to judge the dice" while a count is expected
fewer than 5 times. --json: one object with sessions, rolls, hoursPlayed, net, best and worst ({name, net} or
null), longestHand, pointsMade, pointsLost, netByBet, totals (the eleven counts, 2 to 12),
expectedTotals, chiSquareTotals, pTotals, verdictTotals, die1 and die2 (the six counts),
chiSquareDie1, pDie1, verdictDie1, chiSquareDie2, pDie2, verdictDie2. A file that cannot be read or
played through ends it with "zandek-sim: FILE: ..." and exit status 2.)";

constexpr const char* kOddsFooter =
    R"(Every figure is exact: the game's own PlaceBet and SettleRoll over the 36 outcomes of every roll
until the bet is decided, each win taken down ("Take Winnings and Bet Back"). expectedNet is per
dollar staked per bet resolved ("p/q"); a line bet with odds puts up odds to the limit as soon as its
point or number stands, its expectedNet is then per flat dollar and perTotalStaked per dollar of flat
plus expected odds. --json: one line per bet with bet, stake, pays, [odds,] expectedNet,
[perTotalStaked,] houseEdgePercent.)";

// What the command line gave, as typed: every value is checked after parsing, so that each refusal
// names the option and the value in the program's own words.
struct ReplayArgs {
  std::string seed, table;
  std::vector<std::string> files;
};

struct RunArgs {
  // An option left out leaves its string empty, and so can an option given an empty value. The
  // code therefore asks Given whether an option was used and looks at the string only afterwards,
  // to refuse an empty file name, for example.
  std::string rolls, seed, cash, minimum, odds, working, unit, winner, strategy, strategyFile, csv, record, jobs,
      timeLimit;
  std::string dice, bankroll, sessions, sessionRolls, stopLoss, winGoal, rollsPerHour, table;
  std::vector<std::string> bets;
  // Run and compare fill a RunArgs each, and neither registers every field: compare has no --bet,
  // --strategy, --strategy-file, --record or --time-limit, run has no STRATEGY words. Those fields
  // stay empty on the side that lacks them.
  std::vector<std::string> strategies;  // compare's
  bool json = false, quiet = false;
};

struct StatsArgs {
  std::string table;
  std::vector<std::string> files;
  bool json = false;
};

struct OddsArgs {
  std::string stake, odds, working, table;
  bool duringPoint = false, json = false;
};

// The options hold references to the strings and flags of the argument structs below, and parsing
// writes through them. A Parser therefore stays where it was built while it is in use. The
// sub-command pointers belong to `app` and end with it.
struct Parser {
  CLI::App app{kAbout, "zandek-sim"};
  CLI::App* replay = nullptr;
  CLI::App* run = nullptr;
  CLI::App* odds = nullptr;
  CLI::App* stats = nullptr;
  CLI::App* compare = nullptr;
  ReplayArgs replayArgs;
  StatsArgs statsArgs;
  RunArgs runArgs;
  RunArgs compareArgs;
  OddsArgs oddsArgs;
  std::vector<CLI::Option*> given;  // every valued option, to tell "given" from "left out"

  Parser() {
    app.get_formatter()->column_width(26);
    app.set_help_flag("-h,--help", "this text");
    // Without this CLI11 itself would refuse an unknown word. Kept as extras, such words can be
    // read back with remaining(), and SimMain and the sub-commands refuse them in the program's
    // own words or, for replay and stats, take a lone "-" from them.
    app.allow_extras();
    app.footer(kProgramFooter);

    replay = app.add_subcommand("replay", "play a script; FILE - reads standard input");
    replay->set_help_flag("-h,--help", "this text");
    replay->allow_extras();
    replay->footer(kReplayFooter);
    Value(replay, "--seed", replayArgs.seed, "N", "seed of the dice that \"menu 11\" throws (default 1)");
    Value(replay, "--table", replayArgs.table, "T",
          "the table until a \"table\" line: a preset (classic, strip, downtown, hundred, for-one) or a rule file "
          "(default classic)");
    replay->add_option("FILE", replayArgs.files, "the script, or - for standard input")->type_name("");

    run = app.add_subcommand("run", "play one strategy for many rolls and report");
    run->set_help_flag("-h,--help", "this text");
    run->allow_extras();
    run->footer(std::string(kRunFooter) + "\n\n" + kSessionsHelp);
    RunArgs& r = runArgs;
    Value(run, "--rolls", r.rolls, "N", "rolls to play (default 1000000)");
    Value(run, "--seed", r.seed, "N", "seed of the dice (default 1)");
    Value(run, "--jobs", r.jobs, "N", "shards played at once (default: the cores; see below)");
    Value(run, "--cash", r.cash, "N", "starting cash, 1 to 65535, and each top-up (default 1000)");
    Value(run, "--minimum", r.minimum, "N", "table minimum, 0 to 65535 (default 1)");
    Value(run, "--odds", r.odds, "1|2|3", "single, double or triple odds (default 2)");
    Value(run, "--table", r.table, "T",
          "a preset (classic, strip, downtown, hundred, for-one) or a rule file (default classic)");
    Value(run, "--working", r.working, "0|1", "bets on the numbers work on the come-out (default 0)");
    Value(run, "--winner", r.winner, "same|parlay|takedown", "how every winner dialog is answered (default same)");
    Value(run, "--strategy", r.strategy, "NAME", "a named strategy (below), with --unit");
    Value(run, "--strategy-file", r.strategyFile, "FILE.lua", "a strategy written in Lua (below), with --unit");
    Value(run, "--unit", r.unit, "N", "the unit of a strategy (default 10)");
    Value(run, "--time-limit", r.timeLimit, "S", "the whole run ends with an error after S seconds (default: none)");
    // Each --bet takes exactly one value and repeats add to the list. Without
    // allow_extra_args(false) a list option would also swallow the plain words after it; as it is,
    // the second word of "--bet field=10 horn=4" is left over and RefuseExtras names it.
    run->add_option("--bet", r.bets, "a bet to keep up instead of --strategy, repeatable (see below)")
        ->type_name("NAME=AMOUNT")
        ->allow_extra_args(false);
    run->add_flag("--json", r.json, "one JSON object instead of the text report");
    Value(run, "--csv", r.csv, "FILE", "one row per shooter into FILE (see below)");
    Value(run, "--record", r.record, "FILE", "the run written into FILE as a replay script");
    run->add_flag("--quiet", r.quiet, "no progress line on standard error (shown on a terminal for runs over 1 s)");
    SessionOptions(run, r);

    compare = app.add_subcommand("compare", "play two to four strategies on the same dice and compare them");
    compare->set_help_flag("-h,--help", "this text");
    compare->allow_extras();
    compare->footer(std::string(kCompareFooter) + "\n\n" + kSessionsHelp);
    RunArgs& c = compareArgs;
    // A list without a fixed length, so CLI11 accepts one word or ten; RunCompareCommand checks
    // for two to four and says how many it got.
    compare->add_option("STRATEGY", c.strategies, "a named strategy, a FILE.lua, or bets NAME=AMOUNT[+NAME=AMOUNT...]")
        ->type_name("");
    Value(compare, "--rolls", c.rolls, "N", "rolls each strategy plays (default 1000000)");
    Value(compare, "--seed", c.seed, "N", "seed of the dice (default 1)");
    Value(compare, "--jobs", c.jobs, "N", "threads (default: the cores); the figures do not depend on it");
    Value(compare, "--cash", c.cash, "N", "starting cash, 1 to 65535, and each top-up (default 1000)");
    Value(compare, "--minimum", c.minimum, "N", "table minimum, 0 to 65535 (default 1)");
    Value(compare, "--odds", c.odds, "1|2|3", "single, double or triple odds (default 2)");
    Value(compare, "--working", c.working, "0|1", "bets on the numbers work on the come-out (default 0)");
    Value(compare, "--table", c.table, "T",
          "a preset (classic, strip, downtown, hundred, for-one) or a rule file (default classic)");
    Value(compare, "--winner", c.winner, "same|parlay|takedown", "how every winner dialog is answered (default same)");
    Value(compare, "--unit", c.unit, "N", "the unit of the named and Lua strategies (default 10)");
    compare->add_flag("--json", c.json, "one JSON object instead of the text report");
    Value(compare, "--csv", c.csv, "FILE", "with sessions: the money's percentiles after each roll into FILE");
    compare->add_flag("--quiet", c.quiet, "no progress line on standard error");
    SessionOptions(compare, c);

    odds = app.add_subcommand("odds", "the exact house edge of every bet of the table");
    odds->set_help_flag("-h,--help", "this text");
    odds->allow_extras();
    odds->footer(kOddsFooter);
    Value(odds, "--stake", oddsArgs.stake, "N", "offered on every bet, cut to units as the table cuts it (default 10)");
    Value(odds, "--odds", oddsArgs.odds, "1|2|3", "the line bets with that odds only (default: 1, 2 and 3)");
    Value(odds, "--working", oddsArgs.working, "0|1", "bets on the numbers work on the come-out (default 0)");
    Value(odds, "--table", oddsArgs.table, "T",
          "a preset (classic, strip, downtown, hundred, for-one) or a rule file (default classic)");
    odds->add_flag("--during-point", oddsArgs.duringPoint, "placed as a point is set, each point as often as it comes");
    odds->add_flag("--json", oddsArgs.json, "one JSON line per bet");

    stats = app.add_subcommand("stats", "statistics of session scripts: money, hands and the dice");
    stats->set_help_flag("-h,--help", "this text");
    stats->allow_extras();
    stats->footer(kStatsFooter);
    stats->add_flag("--json", statsArgs.json, "one JSON object instead of the text");
    Value(stats, "--table", statsArgs.table, "T",
          "the table of a script that names none: "
          "a preset (classic, strip, downtown, hundred, for-one) or a rule file (default classic)");
    stats->add_option("FILE", statsArgs.files, "session scripts, - for standard input")->type_name("");
  }

  // Registered once for run and compare, because ReadSessions asks for the same names on either
  // one. --dice stands here too, though it also works without sessions and is read by the two
  // commands themselves.
  void SessionOptions(CLI::App* sub, RunArgs& r) {
    Value(sub, "--dice", r.dice, "FILE", "throws from FILE instead of random dice (see below)");
    Value(sub, "--bankroll", r.bankroll, "B",
          "sessions of B dollars without top-ups (with --sessions, --session-rolls)");
    Value(sub, "--sessions", r.sessions, "K", "the sessions played, 1 to 10000000");
    Value(sub, "--session-rolls", r.sessionRolls, "R", "the most rolls of a session, 1 to 1000000");
    Value(sub, "--stop-loss", r.stopLoss, "L", "a session ends once it has lost L dollars (1 to B)");
    Value(sub, "--win-goal", r.winGoal, "G", "a session ends once its money reaches G dollars (above B)");
    Value(sub, "--rolls-per-hour", r.rollsPerHour, "N", "the pace of the loss per hour, 1 to 10000 (default 100)");
  }

  // Each value arrives as text, so CLI11 makes no number check of its own and Number can word the
  // refusal.
  void Value(CLI::App* sub, const char* name, std::string& into, const char* type, const char* what) {
    CLI::Option* o = sub->add_option(name, into, what)->type_name(type);
    // An option given twice keeps its last value: "--rolls 5 --rolls 9" plays 9 rolls, where CLI11
    // would otherwise refuse the line. count() still tells both uses, which RunRun needs to refuse
    // a second --strategy.
    o->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    given.push_back(o);
  }
};

// The value of a numeric option, from `low` to `high`.
int64_t Number(const CLI::App* sub, const std::string& name, const std::string& text, int64_t low, int64_t high) {
  (void)sub;
  // Text that is no whole number and a number out of range get the same refusal: "--odds 4" ends
  // in "--odds needs a whole number from 1 to 3, not "4"". The callers cast the result to narrower
  // types (uint8_t for 1 to 3, uint32_t for a seed up to 4294967295), so the bounds they pass must
  // fit the type they cast to.
  const auto n = WholeNumber(text);
  if (!n || *n < low || *n > high)
    throw Fault{name + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                ", not \"" + text + "\""};
  return *n;
}

// The name must be one that this sub-command registers: for any other, get_option throws
// CLI::OptionNotFound, which SimMain does not turn into a message. Code shared by run and compare
// may thus ask only for options that both have.
bool Given(const CLI::App* sub, const char* name) {
  return sub->get_option(name)->count() > 0;
}

// An option or a word that the sub-command does not know.
void RefuseExtras(const CLI::App* sub, const char* command) {
  // Only the first leftover is told, since the throw ends the loop. One that starts with "-" and
  // has more after it counts as an option and is named without its value: "--foo=3" is told as
  // "--foo". Without a "=", find gives npos and substr keeps the whole word. A lone "-" is told as
  // a word.
  for (const std::string& w : sub->remaining()) {
    if (w.size() > 1 && w[0] == '-') {
      const size_t eq = w.find('=');
      throw Fault{"unknown " + std::string(command) + " option \"" + w.substr(0, eq) + "\" (see --help)"};
    }
    throw Fault{std::string(command) + " does not take \"" + w + "\" (see --help)"};
  }
}

// The rules a --table option names: a preset's key or a rule file's path. A file that cannot be read is
// refused with its line and key.
std::shared_ptr<const TableRules> TableOption(const CLI::App* sub, const std::string& text) {
  // Without the option the result is the classic rules, never null, so the callers can store and
  // use it at once. With it the rules are loaded here, before anything is played, and a file that
  // fails ends the command.
  if (!Given(sub, "--table")) return ClassicRules();
  if (text.empty()) throw Fault{"--table needs a preset or a FILE"};
  TableRules rules;
  RuleFileError error;
  if (!LoadTableRules(text, rules, error)) throw Fault{error.Message()};
  return std::make_shared<const TableRules>(std::move(rules));
}

int RunReplay(const Parser& p, std::istream& in, std::ostream& out, std::ostream& err) {
  const CLI::App* sub = p.replay;
  // A lone "-" names standard input; CLI11 hands it over as a word it does not know.
  std::vector<std::string> files = p.replayArgs.files;
  std::vector<std::string> extras;
  // Only a lone "-" goes to the files straight away; the other leftovers are looked at below,
  // where one that starts with "-" is refused as an option and a plain word joins the files.
  // "replay a b" is thus refused for its two files, not for an unknown word.
  for (const std::string& w : sub->remaining()) (w == "-" ? files : extras).push_back(w);
  for (const std::string& w : extras) {
    if (w.size() > 1 && w[0] == '-') throw Fault{"unknown replay option \"" + w.substr(0, w.find('=')) + "\""};
    files.push_back(w);
  }
  const uint32_t seed =
      Given(sub, "--seed") ? uint32_t(Number(sub, "--seed", p.replayArgs.seed, 0, 4294967295LL)) : uint32_t(1);
  if (files.size() > 1) throw Fault{"replay takes one FILE"};
  if (files.empty()) throw Fault{"replay needs a FILE (or - for standard input)"};
  const std::string& file = files[0];
  // The table is read before the script is opened, so a bad --table is refused first, and in the
  // same way for a file and for standard input.
  const std::shared_ptr<const TableRules> rules = TableOption(sub, p.replayArgs.table);
  if (file == "-") return Replay(in, out, err, seed, rules);
  std::ifstream script(file);
  if (!script) throw Fault{"cannot read " + file};
  return Replay(script, out, err, seed, rules);
}

// An output file of a run: written as FILE.tmpPID beside FILE and renamed to FILE by Commit, so that a run
// that fails or is stopped leaves an old FILE as it was. A FILE that is not a plain file (a device, a
// fifo) is written in place.
struct PendingFile {
  // One use goes Open, writing to `out`, Commit. Any way out before the end of Commit, a thrown
  // Fault included, leaves the destructor to remove the temporary file. An empty `temp` marks a
  // target written in place, where there is nothing to rename or to remove.
  std::string target, temp;
  std::ofstream out;
  bool committed = false;

  void Open(const std::string& file) {
    target = file;
    struct stat st;
    // A target that does not exist yet makes stat fail and takes the way of a plain file. stat
    // follows links, so a link to a device counts as the device. Renaming a file over a device or
    // a fifo would replace it instead of writing to it, which is why these are opened directly.
    const bool inPlace = ::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
    // The process number keeps two runs that write the same FILE at the same time out of each
    // other's temporary file: process 4321 writes out.csv as out.csv.tmp4321. Being in the same
    // directory, it can be renamed to FILE without copying.
    temp = inPlace ? std::string() : file + ".tmp" + std::to_string(::getpid());
    out.open(inPlace ? file : temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      // The reason is taken before unlink, which may set errno itself. `temp` is then emptied, so
      // the destructor has nothing more to remove.
      const std::string why = std::strerror(errno);
      if (!temp.empty()) ::unlink(temp.c_str());
      temp.clear();
      throw Fault{"cannot write " + file + ": " + why};
    }
  }
  void Commit() {
    // A file that was never opened is passed over, so RunRun and RunCompareCommand can commit
    // without asking whether the option was given.
    if (!out.is_open()) return;
    // Cleared first, so that an errno left by some earlier call is not given as the reason; if it
    // is still 0 after a failure, the message says "write error".
    errno = 0;
    out.close();
    // One test for the whole file: a write that failed during the run has left the stream in its
    // failed state, and close adds a failure of its last flush. The rename comes after it, so a
    // file cut short, by a full disk for instance, never takes the target's name.
    if (!out) throw Fault{"cannot write " + target + ": " + (errno != 0 ? std::strerror(errno) : "write error")};
    if (!temp.empty() && ::rename(temp.c_str(), target.c_str()) != 0)
      throw Fault{"cannot write " + target + ": " + std::strerror(errno)};
    // Set only after the rename: each throw above leaves it false, and the destructor removes the
    // temporary file.
    committed = true;
  }
  ~PendingFile() {
    if (!committed && !temp.empty()) ::unlink(temp.c_str());
  }
};

// The table's settings and the winner dialogs' answer, as run and compare read them.
void ReadTable(const CLI::App* sub, const RunArgs& a, RunOptions& options) {
  // An option left out keeps the value RunOptions starts with. Only the rules are set in either
  // case, to the classic ones without --table.
  if (Given(sub, "--cash")) options.table.startingCash = int32_t(Number(sub, "--cash", a.cash, 1, 65535));
  if (Given(sub, "--minimum")) options.table.minimumBet = int32_t(Number(sub, "--minimum", a.minimum, 0, 65535));
  if (Given(sub, "--odds")) options.table.oddsMultiple = uint8_t(Number(sub, "--odds", a.odds, 1, 3));
  if (Given(sub, "--working")) options.table.betsWorkOnComeOut = uint8_t(Number(sub, "--working", a.working, 0, 1));
  options.table.rules = TableOption(sub, a.table);
  if (Given(sub, "--winner")) {
    if (a.winner == "same")
      options.winner = WinnerChoice::Same;
    else if (a.winner == "parlay")
      options.winner = WinnerChoice::Parlay;
    else if (a.winner == "takedown")
      options.winner = WinnerChoice::TakeDown;
    else
      throw Fault{"--winner needs same, parlay or takedown"};
  }
}

// The sessions' rules, checked against the strategies that play them; no bankroll: no sessions.
SessionRules ReadSessions(const CLI::App* sub, const RunArgs& a, const std::vector<Contender>& contenders) {
  SessionRules rules;
  // Any one of the five asks for sessions, so that an incomplete set, such as --win-goal alone, is
  // refused below instead of being ignored in a plain run. --rolls-per-hour is not among them: it
  // only sets the pace for the loss per hour and is refused without sessions.
  const bool any = Given(sub, "--bankroll") || Given(sub, "--sessions") || Given(sub, "--session-rolls") ||
                   Given(sub, "--stop-loss") || Given(sub, "--win-goal");
  if (Given(sub, "--rolls-per-hour"))
    rules.rollsPerHour = Number(sub, "--rolls-per-hour", a.rollsPerHour, 1, kMostRollsPerHour);
  if (!any) {
    if (Given(sub, "--rolls-per-hour")) throw Fault{"--rolls-per-hour goes with --bankroll"};
    // The rules as they were made, with no bankroll set: both callers take a bankroll above 0 as
    // the sign that sessions are played.
    return rules;
  }
  if (!Given(sub, "--bankroll") || !Given(sub, "--sessions") || !Given(sub, "--session-rolls"))
    throw Fault{"sessions need --bankroll, --sessions and --session-rolls together"};
  if (Given(sub, "--rolls")) throw Fault{"--rolls goes without --bankroll: a session's rolls are --session-rolls"};
  if (Given(sub, "--cash")) throw Fault{"--cash goes without --bankroll: a session starts with the bankroll"};
  // Read before the stop-loss and the goal, whose ranges depend on it. With a bankroll of 500 the
  // stop-loss may be 1 to 500, and the goal must be 501 or more.
  rules.bankroll = Number(sub, "--bankroll", a.bankroll, 1, kMostBankroll);
  rules.sessions = Number(sub, "--sessions", a.sessions, 1, kMostSessions);
  rules.rolls = Number(sub, "--session-rolls", a.sessionRolls, 1, kMostSessionRolls);
  if (Given(sub, "--stop-loss")) rules.stopLoss = Number(sub, "--stop-loss", a.stopLoss, 1, rules.bankroll);
  if (Given(sub, "--win-goal")) {
    // The goal is read once ahead of Number, so that one at or below the bankroll is refused with
    // its reason and not just with a range: --win-goal 500 with --bankroll 500 would be reached
    // before a roll. Text that is no number passes this test and is refused by Number.
    const auto goal = WholeNumber(a.winGoal);
    if (goal && *goal <= rules.bankroll)
      throw Fault{"--win-goal " + a.winGoal + " is not above the bankroll $" + std::to_string(rules.bankroll) +
                  ": a session would end before its first roll"};
    rules.winGoal = Number(sub, "--win-goal", a.winGoal, rules.bankroll + 1, 1000000000);
  }
  for (const Contender& c : contenders)
    if (rules.bankroll < c.SmallestBet())
      throw Fault{"--bankroll $" + std::to_string(rules.bankroll) + " is below one unit of " + c.name + " ($" +
                  std::to_string(c.SmallestBet()) + ")"};
  // At least 1, as run passes one contender and compare two to four; the limits below are divided
  // by it.
  const int64_t n = int64_t(contenders.size());
  // The limit is divided instead of the product multiplied once more, and both factors are already
  // within their own limits, so the product stays far inside 64 bits. By the help's figure of
  // 100000000000 in all, 1000000 sessions of 100000 rolls are just allowed for one strategy and
  // refused for two.
  if (rules.sessions * rules.rolls > kMostSessionThrows / n)
    throw Fault{"--sessions " + std::to_string(rules.sessions) + " of --session-rolls " + std::to_string(rules.rolls) +
                " are more than " + std::to_string(kMostSessionThrows) + " rolls in all" +
                (n > 1 ? " for " + std::to_string(n) + " strategies" : std::string())};
  // The percentiles are wanted only for the CSV file, and they have a much lower limit of their
  // own. By the help's 50000000, 10000 sessions of 5000 rolls fit for one strategy, but not for
  // two.
  rules.percentiles = Given(sub, "--csv");
  if (rules.percentiles && rules.sessions * rules.rolls > kMostPercentileMoney / n)
    throw Fault{"--csv keeps the money of every session after every roll: --sessions x --session-rolls" +
                std::string(n > 1 ? " x strategies" : "") + " may be at most " + std::to_string(kMostPercentileMoney)};
  return rules;
}

// A progress line on standard error, for runs over a second, on a terminal.
struct ProgressLine {
  std::ostream& err;
  bool show;
  double lastShown = 0;
  bool shown = false;
  void Tell(int64_t done, double seconds) {
    // Nothing is shown in the first second, then at most four lines a second however often the run
    // calls. As `seconds` is at least 1 past this test, the rate below divides by no zero.
    if (!show || seconds < 1.0 || seconds - lastShown < 0.25) return;
    lastShown = seconds;
    shown = true;
    char line[128];
    // The carriage return at the front takes the cursor back to the start, so each line is written
    // over the one before, and no newline is sent. It needs the flush, as the text would otherwise
    // wait in a buffered stream.
    std::snprintf(line, sizeof line, "\rzandek-sim: %lld rolls, %.0f rolls/s ", static_cast<long long>(done),
                  double(done) / seconds);
    err << line << std::flush;
  }
  void Clear() {
    // Overwrites the line with 60 blanks and goes back to its start, so that a report or a message
    // begins on an empty line. Even 1000000000000 rolls at 10000000 rolls/s take only 50
    // characters. A run that showed nothing writes nothing here.
    if (shown) err << "\r" << std::string(60, ' ') << "\r" << std::flush;
  }
};

// All options are read and checked first, then the output files are opened, and only then is the
// run played. Sessions go through RunCompare with a single contender; a plain run goes through
// RunShards, or through RunStrategy when it has recorded dice. The files take their names before
// the report is printed.
int RunRun(const Parser& p, std::ostream& out, std::ostream& err, bool errIsTerminal) {
  const CLI::App* sub = p.run;
  const RunArgs& a = p.runArgs;
  RefuseExtras(sub, "run");
  // One strategy a run: a second one would silently take the first one's place.
  for (const char* once : {"--strategy", "--strategy-file"})
    if (sub->get_option(once)->count() > 1) throw Fault{std::string(once) + " is given more than once: give one"};
  RunOptions options;
  if (Given(sub, "--rolls")) options.rolls = Number(sub, "--rolls", a.rolls, 1, 1000000000000LL);
  if (Given(sub, "--seed")) options.seed = uint32_t(Number(sub, "--seed", a.seed, 0, 4294967295LL));
  // A record is the run of one table: it is played in this process.
  const int jobs = Given(sub, "--jobs")     ? int(Number(sub, "--jobs", a.jobs, 1, 4096))
                   : Given(sub, "--record") ? 1
                                            : DefaultJobs();
  if (Given(sub, "--record") && jobs != 1) throw Fault{"--record writes the run of one table: give --jobs 1"};
  // Comes before the bets are read, because the table minimum and ReadBet below work on the
  // settings and rules it fills in.
  ReadTable(sub, a, options);
  // Kept apart from its default of 10, so that a --unit beside --bet, where it would have no
  // effect, can be told from one left out and be refused.
  std::optional<int64_t> unit;
  if (Given(sub, "--unit")) unit = Number(sub, "--unit", a.unit, 1, 65535);
  const bool strategy = Given(sub, "--strategy");
  const bool script = Given(sub, "--strategy-file");
  if (strategy && a.strategy.empty()) throw Fault{"--strategy needs a NAME"};
  if (script && a.strategyFile.empty()) throw Fault{"--strategy-file needs a FILE"};
  if (strategy && !a.bets.empty()) throw Fault{"give either --strategy or --bet, not both"};
  // Three ways to say what is played, and exactly one is allowed. After these tests at most one of
  // them is set; that there is one at all is checked in the last branch below.
  if (script && (strategy || !a.bets.empty())) throw Fault{"--strategy-file goes without --strategy and --bet"};
  if (script) {
    options.strategyFile = a.strategyFile;
    options.unit = int32_t(unit.value_or(10));
  } else if (strategy) {
    const int32_t u = int32_t(unit.value_or(10));
    if (!StrategyBets(a.strategy, u, options.bets))
      throw Fault{"no strategy is named \"" + a.strategy + "\" (see --help)"};
    // The higher of two minimums counts, the option's and the one the rules bring. With --minimum
    // 5 at a table whose rules ask for 10, a --unit of 8 is refused. Without --unit the default of
    // 10 is held to the same test.
    const int32_t minimum = std::max(options.table.minimumBet, options.table.rules->minimumBet);
    if (u < minimum)
      throw Fault{"--unit " + std::to_string(u) + " is below the table minimum " + std::to_string(minimum)};
  } else {
    if (unit) throw Fault{"--unit goes with --strategy"};
    if (a.bets.empty()) throw Fault{"run needs --strategy NAME or --bet NAME=AMOUNT"};
    // Repeated --bet options keep the order of the command line.
    for (const std::string& bet : a.bets) options.bets.push_back(ReadBet(bet, options.table));
  }

  // The strategy as a comparison names it, for its sessions.
  Contender contender;
  contender.bets = options.bets;
  contender.strategyFile = options.strategyFile;
  contender.unit = options.unit;
  contender.name = script ? a.strategyFile : strategy ? a.strategy : "bets";
  // In the branch of a named strategy the unit goes into the bets only and options.unit is left
  // alone, so the contender gets it here. For a script it came over with options.unit.
  if (strategy) contender.unit = int32_t(unit.value_or(10));
  const SessionRules rules = ReadSessions(sub, a, {contender});
  const bool sessions = rules.bankroll > 0;
  if (sessions && Given(sub, "--record"))
    throw Fault{"--record writes one run of one table: it goes without --bankroll"};
  std::vector<DiceThrow> dice;
  // Kept before the dice file can shorten options.rolls: the report compares with it later to tell
  // whether the run ended with the file.
  const int64_t askedRolls = options.rolls;
  if (Given(sub, "--dice")) {
    if (a.dice.empty()) throw Fault{"--dice needs a FILE"};
    dice = ReadDiceFile(a.dice);
    // Only a pointer is handed over, so `dice` must live until the run is over and must not grow
    // or move after this.
    options.dice = &dice;
    // The run takes the smaller of what was asked and what the file holds: --rolls 1000 with 300
    // throws plays 300, with 5000 throws it plays 1000, and without --rolls it plays the whole
    // file. Sessions have their own length and leave options.rolls as it is.
    if (!sessions)
      options.rolls =
          Given(sub, "--rolls") ? std::min<int64_t>(options.rolls, int64_t(dice.size())) : int64_t(dice.size());
  }

  // The CSV file and the record are opened before the run, so that a run is never played for a file it
  // cannot write; they are written beside their names and take them only when the run ends well.
  // One file for both would be written twice over: the second write would take the first one's place.
  if (Given(sub, "--csv") && Given(sub, "--record") && !a.csv.empty() && !a.record.empty()) {
    // With links and dots resolved, a file that exists is recognised under two spellings or
    // through a link. The error codes keep a path that cannot be resolved from throwing
    // filesystem_error, which SimMain does not catch.
    std::error_code ec1, ec2;
    if (std::filesystem::weakly_canonical(a.csv, ec1) == std::filesystem::weakly_canonical(a.record, ec2))
      throw Fault{"--csv and --record name the same file: give each a file of its own"};
  }
  PendingFile csv;
  if (Given(sub, "--csv")) {
    if (a.csv.empty()) throw Fault{"--csv needs a FILE"};
    csv.Open(a.csv);
    // Asked for only when the CSV holds a row per shooter; with sessions the file holds the
    // percentiles of the money, which ReadSessions has asked for.
    options.keepShooters = !sessions;
  }

  PendingFile record;
  if (Given(sub, "--record")) {
    if (a.record.empty()) throw Fault{"--record needs a FILE"};
    record.Open(a.record);
    // The run writes straight into the stream of `record`, so `record` must outlive it. If the run
    // throws, its destructor removes what was written so far.
    options.record = &record.out;
  }

  if (Given(sub, "--time-limit")) {
    options.timeLimit = Number(sub, "--time-limit", a.timeLimit, 1, 31536000);
    // One moment fixed before any play and on the steady clock, so the limit counts for the run as
    // a whole, not for each shard, and a change of the system's time does not move it.
    options.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeLimit);
  }
  // With --quiet, or when the errors do not go to a terminal, Tell never shows anything and Clear
  // then has nothing to wipe.
  ProgressLine line{err, !a.quiet && errIsTerminal};
  if (sessions) {
    const CompareReport compared = RunCompare(options, {contender}, rules, jobs,
                                              [&](int64_t done, int64_t, double seconds) { line.Tell(done, seconds); });
    line.Clear();
    // The contender's row lacks what belongs to the whole run, so the time, the rate and the jobs
    // are filled in on a copy. A run too short for the clock to measure gets the rate 0 instead of
    // a division by zero.
    RunReport report = compared.rows[0].run;
    report.seconds = compared.seconds;
    report.rollsPerSecond = compared.seconds > 0 ? double(report.rolls) / compared.seconds : 0;
    report.jobs = jobs;
    if (csv.out.is_open()) WriteMoneyCsv(csv.out, compared);
    // Before the report is printed: if the file cannot take its name, the Fault leaves standard
    // output empty and the exit status is 2. Without --csv this does nothing.
    csv.Commit();
    std::string text;
    if (a.json) {
      text = RunSessionsJson(compared, report);
    } else {
      text = ReportText(report) + "\n" + SessionText(compared, 0);
      if (compared.diceThrows > 0)
        text += "recorded dice      " + std::to_string(compared.diceThrows) + " throws from " + a.dice +
                (compared.diceEnded ? "; the run ended with the file\n" : "\n");
    }
    out << text;
    out.flush();
    return 0;
  }
  auto progress = [&](int64_t done, double seconds) { line.Tell(done, seconds); };
  // Recorded dice are played in order on one table.
  const RunReport report = options.dice ? RunStrategy(options, progress) : RunShards(options, jobs, progress);
  // Before the check below as well, so that its message does not land on the end of the progress
  // line.
  line.Clear();
  // Figures that do not add up are no result. The bank and the cap on each bet keep every dollar
  // booked, so this is a fault of the bookkeeping; it is told rather than printed as a result.
  if (report.unattributed != 0)
    throw Fault{std::to_string(report.unattributed) +
                " dollars could not be put down to a bet: the run's net and its bets' nets disagree, so the"
                " figures are no result"};
  if (csv.out.is_open()) WriteShooterCsv(csv.out, report.shooterRows);
  // Reached only when the figures add up: after the Fault above neither file is renamed, and the
  // files of an earlier run stay as they were.
  record.Commit();
  csv.Commit();
  std::string text = a.json ? ReportJson(report) : ReportText(report);
  // Without --rolls the file set the length, so the run ended with it. With --rolls it did so only
  // if fewer were played than asked: 300 of 1000 is an end with the file, while 300 asked and
  // played from exactly 300 throws is not.
  if (options.dice) {
    // Where the throws came from, and whether the run ended with them.
    const bool ended = !Given(sub, "--rolls") || report.rolls < askedRolls;
    if (a.json) {
      // The finished report is parsed again to add one key. The ordered kind keeps the keys in
      // their order and puts "dice" last; the plain json type would sort them by name. dump gives
      // no newline at the end, so it is added.
      nlohmann::ordered_json j = nlohmann::ordered_json::parse(text);
      j["dice"] = {{"throws", dice.size()}, {"ended", ended}};
      text = j.dump() + "\n";
    } else {
      text += "recorded dice      " + std::to_string(dice.size()) + " throws from " + a.dice +
              (ended ? "; the run ended with the file\n" : "\n");
    }
  }
  out << text;
  out.flush();
  return 0;
}

// Works in the order of RunRun: options, contenders, sessions, dice, output file, play. All
// contenders go into one RunCompare call, which is what lets their results be paired; the progress
// line and the file are handled as in a run.
int RunCompareCommand(const Parser& p, std::ostream& out, std::ostream& err, bool errIsTerminal) {
  const CLI::App* sub = p.compare;
  const RunArgs& a = p.compareArgs;
  // Plain words have gone to the STRATEGY list by now, so what is left to refuse here is mostly an
  // unknown option.
  RefuseExtras(sub, "compare");
  RunOptions options;
  if (Given(sub, "--rolls")) options.rolls = Number(sub, "--rolls", a.rolls, 1, 1000000000000LL);
  if (Given(sub, "--seed")) options.seed = uint32_t(Number(sub, "--seed", a.seed, 0, 4294967295LL));
  const int jobs = Given(sub, "--jobs") ? int(Number(sub, "--jobs", a.jobs, 1, 4096)) : DefaultJobs();
  ReadTable(sub, a, options);
  const int32_t unit = Given(sub, "--unit") ? int32_t(Number(sub, "--unit", a.unit, 1, 65535)) : 10;
  if (a.strategies.size() < 2 || a.strategies.size() > 4)
    throw Fault{"compare takes two to four strategies, not " + std::to_string(a.strategies.size())};
  std::vector<Contender> contenders;
  // Needs the table from ReadTable, as the words are read against its settings. The one unit is
  // given to each of them, and the order of the words stays: it decides which strategy is first
  // and which second in a difference.
  for (const std::string& word : a.strategies) contenders.push_back(ReadContender(word, unit, options.table));
  const SessionRules rules = ReadSessions(sub, a, contenders);
  // Compare has no shooter rows to write, so without sessions the file would have no content. This
  // is refused before the file is opened.
  if (Given(sub, "--csv") && rules.bankroll == 0)
    throw Fault{"--csv goes with --bankroll: it holds the sessions' money"};
  int64_t throws = 0;
  // The bets are checked against the number of rolls one table may be asked to play: a session's
  // most rolls with sessions, the rolls of the whole comparison without.
  for (const Contender& c : contenders)
    CheckBets(c.bets, options.table, rules.bankroll > 0 ? rules.rolls : options.rolls);
  std::vector<DiceThrow> dice;
  if (Given(sub, "--dice")) {
    if (a.dice.empty()) throw Fault{"--dice needs a FILE"};
    dice = ReadDiceFile(a.dice);
    options.dice = &dice;
    throws = int64_t(dice.size());
    // As in a run, the file sets the length when --rolls is left out. A --rolls that was given is
    // passed on as it stands, even if the file holds fewer throws.
    if (!Given(sub, "--rolls") && rules.bankroll == 0) options.rolls = throws;
  }
  PendingFile csv;
  if (Given(sub, "--csv")) {
    if (a.csv.empty()) throw Fault{"--csv needs a FILE"};
    csv.Open(a.csv);
  }
  ProgressLine line{err, !a.quiet && errIsTerminal};
  const CompareReport report = RunCompare(options, contenders, rules, jobs,
                                          [&](int64_t done, int64_t, double seconds) { line.Tell(done, seconds); });
  line.Clear();
  if (csv.out.is_open()) WriteMoneyCsv(csv.out, report);
  csv.Commit();
  // Printed only after the file has its name, so a comparison whose CSV fails gives an error and
  // no figures.
  out << (a.json ? CompareJson(report) : CompareText(report));
  out.flush();
  return 0;
}

int RunStats(const Parser& p, std::istream& in, std::ostream& out, std::ostream& err) {
  // A lone "-" names standard input; CLI11 hands it over as a word it does not know.
  std::vector<std::string> files = p.statsArgs.files;
  // Works as in RunReplay, but any number of files is welcome: the plain words and a lone "-" join
  // those that CLI11 took itself, after them in order, and only something that looks like an
  // option is refused.
  for (const std::string& w : p.stats->remaining()) {
    if (w.size() > 1 && w[0] == '-') throw Fault{"unknown stats option \"" + w.substr(0, w.find('=')) + "\""};
    files.push_back(w);
  }
  if (files.empty()) throw Fault{"stats needs a FILE (or - for standard input)"};
  // The table counts only for scripts that name none. A --table that cannot be loaded is refused
  // here, before PrintStatistics is entered and thus before any script is opened.
  return PrintStatistics(files, p.statsArgs.json, in, out, err, TableOption(p.stats, p.statsArgs.table));
}

int RunOdds(const Parser& p, std::ostream& out) {
  const CLI::App* sub = p.odds;
  const OddsArgs& a = p.oddsArgs;
  RefuseExtras(sub, "odds");
  // What is not given keeps the value OddsOptions starts with, and for --odds this matters: left
  // out, it means all three multiples and not one default, so no number may be filled in for it
  // here.
  OddsOptions o;
  if (Given(sub, "--stake")) o.stake = int32_t(Number(sub, "--stake", a.stake, 1, kMaxOddsStake));
  if (Given(sub, "--odds")) o.odds = int(Number(sub, "--odds", a.odds, 1, 3));
  if (Given(sub, "--working")) o.working = int(Number(sub, "--working", a.working, 0, 1));
  o.duringPoint = a.duringPoint;
  o.json = a.json;
  o.rules = TableOption(sub, a.table);
  PrintOddsTable(o, out);
  return 0;
}

// CLI11's own refusals (an option without its value, a value given to a flag) in the program's words.
std::string Explain(const CLI::ParseError& e) {
  // For "--rolls" without a value CLI11 says "--rolls: 1 required N missing". The text up to the
  // colon is the option's name, and the answer becomes "--rolls needs a value". The test leans on
  // the library's wording: a message that does not have this form is passed on as it is, with the
  // hint to --help.
  std::string what = e.what();
  const std::string missing = " required ";
  const size_t colon = what.find(": ");
  if (e.get_name() == "ArgumentMismatch" && colon != std::string::npos &&
      what.find(missing, colon) != std::string::npos && what.size() > 8 &&
      what.compare(what.size() - 8, 8, " missing") == 0)
    return what.substr(0, colon) + " needs a value";
  return what + " (see --help)";
}

}  // namespace

// Builds a parser only to print from it; nothing is parsed. The program's name is passed in so
// that the usage line reads "zandek-sim run" and not "run" alone. An unknown or empty command gets
// the program's own help instead of an error.
std::string HelpText(const std::string& command) {
  Parser p;
  if (command == "replay") return p.replay->help("zandek-sim");
  if (command == "run") return p.run->help("zandek-sim");
  if (command == "odds") return p.odds->help("zandek-sim");
  if (command == "stats") return p.stats->help("zandek-sim");
  if (command == "compare") return p.compare->help("zandek-sim");
  return p.app.help();
}

int SimMain(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err) {
  try {
    if (argc < 2) throw Fault{"give a command: replay, run, odds or stats (see --help)"};
    // Answered before the parser is built, as "help" is not one of its sub-commands and would end
    // as an unknown command. "help run" prints the same text as "run --help".
    if (std::string(argv[1]) == "help") {
      out << HelpText(argc > 2 ? argv[2] : "");
      return 0;
    }
    // Only when it stands alone. With anything after it the word goes on to the parser, which does
    // not know it.
    if (std::string(argv[1]) == "--version" && argc == 2) {
      out << "zandek-sim " ZANDEK_VERSION "\n";
      return 0;
    }
    Parser p;
    try {
      p.app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
      // CLI11 passes the request on to the sub-command that was named, so "run --help" prints the
      // help of run and a bare "--help" that of the program.
      out << p.app.help();
      return 0;
    } catch (const CLI::ParseError& e) {
      throw Fault{Explain(e)};
    }
    if (p.replay->parsed()) return RunReplay(p, in, out, err);
    if (p.odds->parsed()) return RunOdds(p, out);
    if (p.stats->parsed()) return RunStats(p, in, out, err);
    // Asks two things: that `err` really is the process's standard error, and that this is a
    // terminal. A caller that passes a stream of its own, to collect the messages for example,
    // never gets a progress line in it, wherever the process's standard error goes.
    if (p.run->parsed()) return RunRun(p, out, err, &err == &std::cerr && ::isatty(STDERR_FILENO) == 1);
    if (p.compare->parsed()) return RunCompareCommand(p, out, err, &err == &std::cerr && ::isatty(STDERR_FILENO) == 1);
    // Reached only when no sub-command was recognised. The first leftover is named, as an option
    // without its value or as a command.
    const std::vector<std::string> words = p.app.remaining();
    if (!words.empty() && words[0].size() > 1 && words[0][0] == '-')
      throw Fault{"unknown option \"" + words[0].substr(0, words[0].find('=')) + "\" (see --help)"};
    throw Fault{"unknown command \"" + (words.empty() ? std::string() : words[0]) + "\" (see --help)"};
  } catch (const Fault& f) {
    // What was already printed, such as the lines a replay gave before it failed, is sent out
    // first, so that it stands before the message when both go to the same place. A Fault from any
    // sub-command ends here and gives status 2.
    out.flush();
    err << "zandek-sim: " << f.what << "\n";
    return 2;
  }
}

}  // namespace sim
