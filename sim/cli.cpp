// zandek-sim's command line: the two subcommands, their options, the help and the progress line.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "sim/sim.h"

namespace sim {

std::string HelpText() {
  return R"(zandek-sim: the ZANDEK! craps table without a window, on the game's own code.

Usage:
  zandek-sim replay [--seed N] FILE   play a script; FILE - reads standard input
  zandek-sim run [options]            play one strategy for many rolls and report
  zandek-sim --help                   this text

The table starts as the game does with the default settings (cash 1000, minimum 1, double odds,
bets off on the come-out) and sound off. The player's settings file is never read or written.

replay
  One command a line (config, click, menu, roll, winner; # starts a comment), one JSON line of the
  table after each. --seed N seeds the dice that "menu 11" throws (default 1). A faulty line stops
  the script with "zandek-sim: line N: ..." on standard error and exit status 2.

run options
  --rolls N            rolls to play (default 1000000)
  --seed N             seed of the dice (default 1)
  --cash N             starting cash, 1 to 65535, also what each top-up adds (default 1000)
  --minimum N          table minimum, 0 to 65535 (default 1)
  --odds 1|2|3         single, double or triple odds (default 2)
  --working 0|1        bets on the numbers work on the come-out (default 0)
  --winner same|parlay|takedown
                       how every winner dialog is answered (default same)
  --strategy NAME      a named strategy, with --unit N (default 10)
  --bet NAME=AMOUNT    a bet to keep up, repeatable, instead of --strategy; AMOUNT is what is typed
                       into the bet dialog, or "full" for odds: oddsMultiple times the flat bet
  --json               one JSON object instead of the text report
  --quiet              no progress line on standard error (it is shown only on a terminal, and only
                       for runs longer than a second)

Strategies (U is --unit)
  pass-odds       Pass Line U with full odds
  dont-pass-lay   Don't Pass U with full lay odds
  come-odds       Pass Line U and up to two Come bets of U standing, all with full odds
  place-6-8       Place Six and Place Eight, 6 for every 5 of U each (U 10: 12 each)
  iron-cross      Field U, Place Five U, Place Six and Eight as above
  field           Field U
  hardways        Hard Four, Six, Eight and Ten, U each
  any-seven       Seven U

Bet names for --bet (case, blanks and the characters ' - _ & do not matter; the Game state slot's
name and the menu item's name serve as well)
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
  the player) and shooters. An undefined figure is null.
)";
}

namespace {

std::optional<int64_t> WholeNumber(const std::string& text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Options as --name VALUE or --name=VALUE.
struct Args {
  std::vector<std::string> words;
  size_t next = 0;
  bool Done() const { return next >= words.size(); }
  // Splits "--name=value" and returns the name; the value (if any) is kept for Value().
  std::string Take() {
    std::string w = words[next++];
    pending.reset();
    const size_t eq = w.find('=');
    if (w.rfind("--", 0) == 0 && eq != std::string::npos) {
      pending = w.substr(eq + 1);
      w = w.substr(0, eq);
    }
    return w;
  }
  std::optional<std::string> Value() {
    if (pending) {
      std::string v = *pending;
      pending.reset();
      return v;
    }
    if (Done()) return std::nullopt;
    return words[next++];
  }
  std::optional<std::string> pending;
};

int64_t NumberOption(Args& a, const std::string& name, int64_t low, int64_t high) {
  const auto v = a.Value();
  if (!v) throw Fault{name + " needs a value"};
  const auto n = WholeNumber(*v);
  if (!n || *n < low || *n > high)
    throw Fault{name + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                ", not \"" + *v + "\""};
  return *n;
}

int RunReplay(Args& a, std::istream& in, std::ostream& out, std::ostream& err) {
  uint32_t seed = 1;
  std::optional<std::string> file;
  while (!a.Done()) {
    const std::string w = a.Take();
    if (w == "--seed") {
      seed = uint32_t(NumberOption(a, w, 0, 4294967295LL));
    } else if (w.size() > 1 && w[0] == '-') {
      throw Fault{"unknown replay option \"" + w + "\""};
    } else if (file) {
      throw Fault{"replay takes one FILE"};
    } else {
      file = w;
    }
  }
  if (!file) throw Fault{"replay needs a FILE (or - for standard input)"};
  if (*file == "-") return Replay(in, out, err, seed);
  std::ifstream script(*file);
  if (!script) throw Fault{"cannot read " + *file};
  return Replay(script, out, err, seed);
}

int RunRun(Args& a, std::ostream& out, std::ostream& err, bool errIsTerminal) {
  RunOptions options;
  std::string strategy;
  std::optional<int64_t> unit;
  std::vector<std::string> betTexts;
  bool json = false, quiet = false;
  while (!a.Done()) {
    const std::string w = a.Take();
    if (w == "--rolls")
      options.rolls = NumberOption(a, w, 1, 1000000000000LL);
    else if (w == "--seed")
      options.seed = uint32_t(NumberOption(a, w, 0, 4294967295LL));
    else if (w == "--cash")
      options.table.startingCash = int32_t(NumberOption(a, w, 1, 65535));
    else if (w == "--minimum")
      options.table.minimumBet = int32_t(NumberOption(a, w, 0, 65535));
    else if (w == "--odds")
      options.table.oddsMultiple = uint8_t(NumberOption(a, w, 1, 3));
    else if (w == "--working")
      options.table.betsWorkOnComeOut = uint8_t(NumberOption(a, w, 0, 1));
    else if (w == "--unit")
      unit = NumberOption(a, w, 1, 65535);
    else if (w == "--json")
      json = true;
    else if (w == "--quiet")
      quiet = true;
    else if (w == "--winner") {
      const auto v = a.Value();
      if (v == "same")
        options.winner = WinnerChoice::Same;
      else if (v == "parlay")
        options.winner = WinnerChoice::Parlay;
      else if (v == "takedown")
        options.winner = WinnerChoice::TakeDown;
      else
        throw Fault{"--winner needs same, parlay or takedown"};
    } else if (w == "--strategy") {
      const auto v = a.Value();
      if (!v) throw Fault{"--strategy needs a NAME"};
      strategy = *v;
    } else if (w == "--bet") {
      const auto v = a.Value();
      if (!v) throw Fault{"--bet needs NAME=AMOUNT"};
      betTexts.push_back(*v);
    } else {
      throw Fault{"unknown run option \"" + w + "\" (see --help)"};
    }
  }
  if (!strategy.empty() && !betTexts.empty()) throw Fault{"give either --strategy or --bet, not both"};
  if (!strategy.empty()) {
    const int32_t u = int32_t(unit.value_or(10));
    if (!StrategyBets(strategy, u, options.bets)) throw Fault{"no strategy is named \"" + strategy + "\" (see --help)"};
    if (u < options.table.minimumBet)
      throw Fault{"--unit " + std::to_string(u) + " is below the table minimum " +
                  std::to_string(options.table.minimumBet)};
  } else {
    if (unit) throw Fault{"--unit goes with --strategy"};
    if (betTexts.empty()) throw Fault{"run needs --strategy NAME or --bet NAME=AMOUNT"};
    for (const std::string& bet : betTexts) options.bets.push_back(ReadBet(bet, options.table));
  }

  const bool showProgress = !quiet && errIsTerminal;
  double lastShown = 0;
  bool shown = false;
  auto progress = [&](int64_t done, double seconds) {
    if (!showProgress || seconds < 1.0 || seconds - lastShown < 0.25) return;
    lastShown = seconds;
    shown = true;
    char line[128];
    std::snprintf(line, sizeof line, "\rzandek-sim: %lld rolls, %.0f rolls/s ", static_cast<long long>(done),
                  double(done) / seconds);
    err << line << std::flush;
  };
  const RunReport report = RunStrategy(options, progress);
  if (shown) err << "\r" << std::string(60, ' ') << "\r" << std::flush;
  if (report.unattributed != 0)
    err << "zandek-sim: warning: " << report.unattributed << " dollars could not be put down to a bet\n";
  out << (json ? ReportJson(report) : ReportText(report));
  out.flush();
  return 0;
}

}  // namespace

int SimMain(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err) {
  Args a;
  for (int i = 1; i < argc; ++i) a.words.emplace_back(argv[i]);
  try {
    if (a.Done()) throw Fault{"give a command: replay or run (see --help)"};
    const std::string command = a.Take();
    if (command == "--help" || command == "-h" || command == "help") {
      out << HelpText();
      return 0;
    }
    for (const std::string& w : a.words)
      if (w == "--help" || w == "-h") {
        out << HelpText();
        return 0;
      }
    if (command == "replay") return RunReplay(a, in, out, err);
    if (command == "run") return RunRun(a, out, err, &err == &std::cerr && ::isatty(STDERR_FILENO) == 1);
    throw Fault{"unknown command \"" + command + "\" (see --help)"};
  } catch (const Fault& f) {
    out.flush();
    err << "zandek-sim: " << f.what << "\n";
    return 2;
  }
}

}  // namespace sim
