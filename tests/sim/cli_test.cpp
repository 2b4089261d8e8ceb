// zandek-sim's command line: refusals with their messages and statuses, help per sub-command, the JSON
// line's escapes and the per-shooter CSV.
#include "sim/cli.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/version.h"
#include "sim/sim.h"
#include "tests/sim/sim_main.h"

namespace {

namespace fs = std::filesystem;

// Runs one zandek-sim command line inside the test process and returns its exit status. The
// arguments start at the sub-command, with no program name before it, `input` stands for standard
// input (what "replay -" reads), and the two streams come back in `out` and `err`. The vector is
// taken by value so that a test can pass a brace list or a table row and the row stays intact when
// the copy is moved on.
int Main(std::vector<std::string> args, const std::string& input, std::string& out, std::string& err) {
  return RunSim(std::move(args), input, out, err);
}

// One row of the refusal table: a faulty command line and the exact complaint it must bring.
struct Refusal {
  // Only labels the row in a failure's trace; nothing is compared with it.
  const char* rule;
  std::vector<std::string> args;
  // The whole of standard error including the final newline, since it is compared for equality and
  // not searched.
  const char* err;
};

// Every refusal: nothing on standard output, one line on standard error, exit status 2.
const Refusal kRefusals[] = {
    {"an unknown command", {"play"}, "zandek-sim: unknown command \"play\" (see --help)\n"},
    {"an option before the command", {"--rolls", "5"}, "zandek-sim: unknown option \"--rolls\" (see --help)\n"},
    {"an unknown run option with a value",
     {"run", "--speed=3", "--strategy", "field"},
     "zandek-sim: unknown run option \"--speed\" (see --help)\n"},
    {"a stray word after run",
     {"run", "--strategy", "field", "x"},
     "zandek-sim: run does not take \"x\" (see --help)\n"},
    {"a value missing at the end", {"run", "--strategy", "field", "--rolls"}, "zandek-sim: --rolls needs a value\n"},
    {"a replay seed without its value", {"replay", "-", "--seed"}, "zandek-sim: --seed needs a value\n"},
    {"a negative seed",
     {"replay", "--seed", "-1", "-"},
     "zandek-sim: --seed needs a whole number from 0 to 4294967295, not \"-1\"\n"},
    {"a seed beyond 32 bits",
     {"run", "--seed=4294967296", "--strategy", "field"},
     "zandek-sim: --seed needs a whole number from 0 to 4294967295, not \"4294967296\"\n"},
    {"no rolls",
     {"run", "--rolls", "0", "--strategy", "field"},
     "zandek-sim: --rolls needs a whole number from 1 to 1000000000000, not \"0\"\n"},
    {"rolls with a sign",
     {"run", "--rolls", "+5", "--strategy", "field"},
     "zandek-sim: --rolls needs a whole number from 1 to 1000000000000, not \"+5\"\n"},
    {"cash of nothing",
     {"run", "--cash", "0", "--strategy", "field"},
     "zandek-sim: --cash needs a whole number from 1 to 65535, not \"0\"\n"},
    {"a minimum beyond the settings' range",
     {"run", "--minimum", "65536", "--strategy", "field"},
     "zandek-sim: --minimum needs a whole number from 0 to 65535, not \"65536\"\n"},
    {"working as a word",
     {"run", "--working", "yes", "--strategy", "field"},
     "zandek-sim: --working needs a whole number from 0 to 1, not \"yes\"\n"},
    {"a unit below the minimum",
     {"run", "--minimum", "25", "--strategy", "field", "--unit", "10"},
     "zandek-sim: --unit 10 is below the table minimum 25\n"},
    {"an empty strategy name", {"run", "--strategy="}, "zandek-sim: --strategy needs a value\n"},
    {"a bet without its amount", {"run", "--bet", "field"}, "zandek-sim: --bet needs NAME=AMOUNT, not \"field\"\n"},
    {"a bet amount in cents",
     {"run", "--bet", "field=5.5"},
     "zandek-sim: --bet field=5.5: the amount must be a whole number of dollars\n"},
    {"a bet past 32 bits",
     {"run", "--bet", "passLine=2147483648"},
     "zandek-sim: --bet passLine=2147483648: the amount is too large: at most 2147483647 dollars\n"},
    {"a bet of 19 digits",
     {"run", "--bet", "passLine=1234567890123456789"},
     "zandek-sim: --bet passLine=1234567890123456789: the amount is too large: at most 2147483647 dollars\n"},
    {"two scripts", {"replay", "a", "b"}, "zandek-sim: replay takes one FILE\n"},
    {"an unknown replay option", {"replay", "--fast", "-"}, "zandek-sim: unknown replay option \"--fast\"\n"},
    {"a CSV file in a missing folder",
     {"run", "--strategy", "field", "--rolls", "5", "--csv", "/nonexistent/folder/shooters.csv"},
     "zandek-sim: cannot write /nonexistent/folder/shooters.csv: No such file or directory\n"},
    {"an empty CSV name", {"run", "--strategy", "field", "--csv="}, "zandek-sim: --csv needs a value\n"},
    {"two strategies",
     {"run", "--strategy", "field", "--strategy", "pass-odds", "--rolls", "5"},
     "zandek-sim: --strategy is given more than once: give one\n"},
    {"two strategy files",
     {"run", "--strategy-file=a.lua", "--strategy-file=b.lua"},
     "zandek-sim: --strategy-file is given more than once: give one\n"},
    {"the CSV and the record in one file",
     {"run", "--strategy", "field", "--rolls", "5", "--csv", "/tmp/zandek-one.txt", "--record",
      "/tmp/../tmp/zandek-one.txt"},
     "zandek-sim: --csv and --record name the same file: give each a file of its own\n"},
};

// Walks the table with fresh streams for each row, so text from one refusal cannot reach the next
// comparison. The checks are EXPECTs: a row that fails is reported under its rule and the
// remaining rows still run.
TEST(CommandLine, RefusalsNameTheOptionAndEndWithStatusTwo) {
  for (const Refusal& c : kRefusals) {
    SCOPED_TRACE(c.rule);
    std::string out, err;
    EXPECT_EQ(Main(c.args, "", out, err), 2);
    EXPECT_EQ(err, c.err);
    EXPECT_EQ(out, "");
  }
}

// Each sub-command has its own help, and --help wins over any faulty option beside it.
TEST(CommandLine, HelpIsGivenPerSubCommand) {
  // `has` is text the output must contain and `hasNot` text that belongs to a different page, so a
  // single page printing everything would fail as well.
  struct HelpCase {
    std::vector<std::string> args;
    const char* has;
    const char* hasNot;
  };
  // "Subcommands:" marks the general page, which is why the rows for run and --version forbid it,
  // while the general page in turn must not list run's own options such as --rolls.
  const HelpCase cases[] = {
      {{"--help"}, "Subcommands:", "--rolls"},
      {{"-h"}, "replay", "--winner"},
      {{"help"}, "run", "--rolls"},
      {{"run", "--help"}, "--winner same|parlay|takedown", "FILE - reads"},
      {{"run", "--odds", "9", "--help"}, "Strategies (U is --unit)", "Subcommands:"},
      {{"help", "run"}, "rolls,net,pointsMade", "Subcommands:"},
      {{"replay", "-h"}, "Usage: zandek-sim replay", "--rolls"},
      {{"--version"}, "zandek-sim " ZANDEK_VERSION "\n", "Subcommands:"},
  };
  for (const HelpCase& c : cases) {
    // The first two words name the case, so the row with the faulty odds appears as "run --odds".
    // The size test keeps a one-word row from reading past its end.
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    std::string out, err;
    // Stops the test at the first non-zero status, as the text searches below mean nothing without
    // a help page.
    ASSERT_EQ(Main(c.args, "", out, err), 0);
    EXPECT_EQ(err, "");
    EXPECT_NE(out.find(c.has), std::string::npos) << out;
    EXPECT_EQ(out.find(c.hasNot), std::string::npos) << out;
  }
}

// Options may be given as "--name value" or "--name=value", and the last of a repeated one counts.
TEST(CommandLine, OptionsTakeBothFormsAndTheLastRepeatCounts) {
  std::string a, b, err;
  ASSERT_EQ(Main({"run", "--strategy", "field", "--rolls", "300", "--seed", "7", "--json"}, "", a, err), 0);
  // Seed 3 comes first and seed 7 last, with the options in another order and form. Equal results
  // below therefore need the later seed to win, as the first run knows only seed 7.
  ASSERT_EQ(Main({"run", "--seed=3", "--strategy=field", "--rolls=300", "--json", "--seed", "7"}, "", b, err), 0);
  const auto ja = nlohmann::json::parse(a), jb = nlohmann::json::parse(b);
  EXPECT_EQ(ja["rolls"], 300);
  EXPECT_EQ(ja["net"], jb["net"]);
  EXPECT_EQ(ja["byBet"], jb["byBet"]);
}

// A tab inside a command is a blank between words, and the line's "cmd" keeps it, written as \u0009 as
// every other control character is; quotes and backslashes cannot reach a valid command.
TEST(ReplayJson, ControlCharactersOfTheCommandAreWrittenAsUnicodeEscapes) {
  std::string out, err;
  ASSERT_EQ(Main({"replay", "-"}, "roll\t3 4\nmenu 17\vamount=10\f\n", out, err), 0) << err;
  std::istringstream lines(out);
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_EQ(first.substr(0, 32), "{\"line\":1,\"cmd\":\"roll\\u00093 4\",");
  EXPECT_EQ(second.substr(0, 41), "{\"line\":2,\"cmd\":\"menu 17\\u000bamount=10\",");
  const auto j = nlohmann::json::parse(second);
  EXPECT_EQ(j["cmd"], "menu 17\vamount=10");
  // The bet shows that the vertical tab really separated the words: the amount was read as 10.
  EXPECT_EQ(j["bets"]["passLineBet"], 10);
}

// The CSV's shooters add up to the run's report: every roll, the whole net and every point made.
TEST(ShooterCsv, RowsAddUpToTheReport) {
  // The process id keeps test processes running at the same time off each other's file. The three
  // strategies share the name in turn, so each run has to replace the rows of the one before or
  // the sums below would be too large.
  const fs::path file = fs::temp_directory_path() / ("zandek-sim-csv-" + std::to_string(::getpid()) + ".csv");
  for (const char* strategy : {"come-odds", "iron-cross", "dont-pass-lay"}) {
    SCOPED_TRACE(strategy);
    std::string out, err;
    ASSERT_EQ(Main({"run", "--strategy", strategy, "--rolls", "5000", "--seed", "11", "--winner", "parlay", "--json",
                    "--csv", file.string()},
                   "", out, err),
              0)
        << err;
    // Parsing the whole output also requires that --json prints one document and nothing after it.
    const auto report = nlohmann::json::parse(out);
    std::ifstream csv(file);
    std::string line;
    // Takes the header off first, so that the loop below meets only rows of numbers.
    ASSERT_TRUE(std::getline(csv, line));
    EXPECT_EQ(line, "rolls,net,pointsMade");
    int64_t rows = 0, rolls = 0, net = 0, made = 0;
    while (std::getline(csv, line)) {
      // long long matches %lld on every platform, which int64_t need not do.
      long long r = 0, n = 0, m = 0;
      ASSERT_EQ(std::sscanf(line.c_str(), "%lld,%lld,%lld", &r, &n, &m), 3) << line;
      // A shooter who never threw must not get a row.
      EXPECT_GE(r, 1);
      ++rows;
      rolls += r;
      net += n;
      made += m;
    }
    EXPECT_EQ(rows, report["shooters"]);
    // The sum must reach the full 5000 asked for, so the rolls of a shooter still throwing when
    // the run ends have to be in a row too.
    EXPECT_EQ(rolls, 5000);
    EXPECT_EQ(net, report["net"]);
    EXPECT_EQ(made, report["pointsMade"]);
  }
  fs::remove(file);
}

}  // namespace

namespace {

// "winner" with several answers: the next dialogs take them in turn and the last holds after them.
TEST(ReplayWinner, SeveralAnswersGoToTheNextDialogsInTurn) {
  std::string out, err;
  ASSERT_EQ(Main({"replay", "-"},
                 "menu 17 amount=10\nmenu 36 amount=5\nwinner parlay takedown\nroll 5 6\n"
                 "menu 36 amount=5\nroll 6 6\nwinner same parlay\n",
                 out, err),
            0)
      << err;
  std::istringstream lines(out);
  std::vector<nlohmann::json> j;
  for (std::string line; std::getline(lines, line);) j.push_back(nlohmann::json::parse(line));
  // One line of JSON for each of the seven commands, bets and "winner" included, so j[n] belongs
  // to script line n + 1: j[3] is the eleven and j[5] the twelve. The check also guards those
  // indexes.
  ASSERT_EQ(j.size(), 7u);
  // The eleven: the pass line (shown first) rides, the field is taken down with its winnings.
  EXPECT_EQ(j[3]["bets"], (nlohmann::json{{"passLineBet", 20}}));
  // 1000 less the bets of 10 and 5 is 985; the field gives back its 5 and wins 5, making 995. The
  // pass line's winnings of 10 stay on the table as part of the 20.
  EXPECT_EQ(j[3]["cash"], 1000 - 10 - 5 + 5 + 5);
  // The twelve: the pass line loses, the field pays triple and the last answer, takedown, still holds.
  EXPECT_EQ(j[5]["winners"][0]["name"], "Field");
  // The 20 on the pass line is lost and the field is taken down, so no bet is left to list.
  EXPECT_EQ(j[5]["bets"], nlohmann::json::object());
  // From 995 the new field bet takes 5, then 5 comes back with 15 won: 1010. The lost 20 changes
  // nothing here, as it was no longer in the cash.
  EXPECT_EQ(j[5]["cash"], 1000 - 10 - 5 + 5 + 5 - 5 + 5 + 15);
  // The valid first answer does not save the line: each word is checked, and the message names the
  // one that failed.
  EXPECT_EQ(Main({"replay", "-"}, "winner same all\n", out, err), 2);
  EXPECT_EQ(err, "zandek-sim: line 1: winner needs parlay, same or takedown, not \"all\"\n");
}

}  // namespace
