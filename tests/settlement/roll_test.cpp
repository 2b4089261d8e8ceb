// The roll: its fifteen frames, the statistics, the point and puck, the settlement order and the seven sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "display/display.h"
#include "settlement/settlement.h"
#include "tests/settlement/settle_fixture.h"

namespace {

using G = GameState;

// Scripts the random draws behind RollDice and then compares the game state, the recorded draw
// calls, the menu and the winner dialogs with literal expectations. Most tests roll through the
// fixture's Roll, which takes faces 1 to 6, while game.die1 and game.die2 hold them as 0 to 5. The
// case loops reuse one table, so each pass first resets the state its case depends on, and drawing
// is recorded only around the call under test. Winner dialogs are answered from the fixture's
// queue while the roll settles, so bets stay as they are unless a test queues another choice.
class Rolling : public SettleTest {};

TEST_F(Rolling, FifteenFramesDieOneFirstEachPacedByOneTick) {
  struct Case {
    const char* rule;
    uint8_t soundOn;
    uint8_t volume;
    int frequency;  // of every frame's tone
    int audible;    // tones the headless platform counts as sounded, each at the volume
  };
  const Case cases[] = {
      {"sound on clicks at 20 Hz on every frame", 1, 100, 20, 15},
      {"the clicks sound at the volume", 1, 35, 20, 15},
      {"at a volume of 0 every frame is paced by a silent tone", 1, 0, 19, 0},
      {"sound off paces every frame with a silent tone", 0, 100, 19, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    game.soundOn = c.soundOn;
    game.soundVolume = c.volume;
    // Start from 100 in every case, so a recorded volume of 35 can only come from the roll itself
    // and not from the case before.
    probe().toneVolume = 100;
    probe().toneVolumes.clear();
    probe().toneFrequencies.clear();
    probe().tones = 0;
    probe().drawCalls.clear();
    probe().recordDrawing = true;
    std::vector<int> faces;
    // Seven is one more than six, so the faces run 3, 4, 5, 0, 1, 2 and repeat. The two dice of a
    // frame therefore always differ, and swapped dice or a skipped draw would show in the
    // comparison below.
    for (int i = 0; i < 30; ++i) faces.push_back((i * 7 + 3) % 6);
    for (int f : faces) probe().ScriptRandom({f});
    RollDice();
    probe().recordDrawing = false;

    EXPECT_EQ(probe().toneFrequencies, std::vector<int>(15, c.frequency));
    EXPECT_EQ(probe().tones, c.audible);
    // With no audible tone the expected list is empty, although fifteen silent tones were still
    // requested and are counted by frequency above.
    EXPECT_EQ(probe().toneVolumes, std::vector<int>(size_t(c.audible), c.volume));
    // Each frame: die 1 at (101, 180), die 2 at (157, 180), then the frame's tone; nothing before the first frame.
    std::vector<std::string> frames;
    for (const DrawCall& d : probe().drawCalls) {
      if (d.what == "Tone") frames.push_back("tone");
      // Height 180 is the dice row, which keeps other pictures out of the list.
      if (d.what == "PutPicture" && d.y == 180) {
        int face = -1;
        // Turns the picture handle back into a face. A picture that is no die keeps -1, which
        // matches no expected entry and so fails the comparison.
        for (int f = 0; f < 6; ++f)
          if (game.dieBitmap[f] == d.picture) face = f;
        frames.push_back(std::to_string(d.x) + ":" + std::to_string(face));
      }
    }
    std::vector<std::string> expected;
    for (int frame = 0; frame < 15; ++frame) {
      // Frame n uses draws 2n and 2n + 1, die 1 first. Frame 0 is therefore 101:3, 157:4, tone.
      expected.push_back("101:" + std::to_string(faces[2 * frame]));
      expected.push_back("157:" + std::to_string(faces[2 * frame + 1]));
      expected.push_back("tone");
    }
    EXPECT_EQ(frames, expected);
    // The fifteenth frame is the roll.
    EXPECT_EQ(game.die1, faces[28]);
    EXPECT_EQ(game.die2, faces[29]);
    // The stored faces count from 0, so the total adds one for each die. Here the last draws are 1
    // and 2, shown as a two and a three, and the total is 5.
    EXPECT_EQ(game.diceTotal, faces[28] + faces[29] + 2);
  }
}

// A table nobody watches (the simulator's runs) throws the same thirty dice in the same order, scripted
// or from the generator, but draws no frame and sounds no tick.
TEST_F(Rolling, ARollNobodyWatchesThrowsTheSameDiceUnseen) {
  game.soundOn = 1;
  // Returns a roll as one list: both dice, the total, the number of tones, the x of each die drawn
  // and the next random draw. Two rolls from the same seed can then be compared whole, and the
  // last entry exposes a roll that used a different number of draws.
  auto roll = [&](bool unseen, uint32_t seed, bool scripted) {
    // Seeded in the scripted runs too, because the draw made after the roll must be repeatable
    // there as well.
    probe().SeedRandom(seed);
    if (scripted)
      for (int i = 0; i < 30; ++i) probe().ScriptRandom({(i * 5 + 1) % 6});
    probe().toneFrequencies.clear();
    probe().drawCalls.clear();
    probe().recordDrawing = true;
    CurrentTable().answering = unseen ? Answering::ByStrategy : Answering::Shown;
    RollDice();
    // Put back at once, so an unseen roll does not leave the table unwatched for what follows.
    CurrentTable().answering = Answering::Shown;
    probe().recordDrawing = false;
    std::vector<int> seen = {game.die1, game.die2, game.diceTotal, int(probe().toneFrequencies.size())};
    for (const DrawCall& d : probe().drawCalls)
      if (d.y == 180) seen.push_back(d.x);  // a die drawn
    // Where the generator stands: the next draw.
    seen.push_back(probe().RandomBelow(65536));
    return seen;
  };
  for (const bool scripted : {false, true}) {
    for (const uint32_t seed : {1u, 7u, 20261222u, 0xFFFFFFFFu}) {
      SCOPED_TRACE((scripted ? "scripted, seed " : "generator, seed ") + std::to_string(seed));
      std::vector<int> watched = roll(false, seed, scripted);
      const std::vector<int> unseen = roll(true, seed, scripted);
      // Asserted rather than expected because the checks below index into the list.
      ASSERT_EQ(watched.size(), 4u + 30u + 1u);  // fifteen tones and thirty dice drawn
      EXPECT_EQ(watched[3], 15);
      // Without frames and tones only five entries remain: the same dice and total, a tone count
      // of 0 and the same next draw.
      EXPECT_EQ(unseen, (std::vector<int>{watched[0], watched[1], watched[2], 0, watched.back()}));
      if (scripted) {
        // Draws 28 and 29 are the last frame: 141 % 6 is 3 and 146 % 6 is 2.
        EXPECT_EQ(watched[0], (28 * 5 + 1) % 6);
        EXPECT_EQ(watched[1], (29 * 5 + 1) % 6);
      }
    }
  }
}

TEST_F(Rolling, EachRollCountsOnceUnderItsTotal) {
  struct Case {
    const char* rule;
    int face1, face2, entry;
  };
  const Case cases[] = {
      {"a two counts in entry 0", 1, 1, 0},
      {"a twelve counts in entry 10", 6, 6, 10},
      {"a seven counts in entry 5", 3, 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // The counts add up from roll to roll, so they are cleared for each case.
    for (int32_t& n : game.rollCounts) n = 0;
    game.point = 0;
    Roll(c.face1, c.face2);
    // The entry is the total less 2, giving 0 to 10. All eleven are checked, so a roll counted
    // twice or also under another total fails.
    for (int e = 0; e < 11; ++e) EXPECT_EQ(game.rollCounts[e], e == c.entry ? 1 : 0) << "entry " << e;
  }
}

// The cases start either on the come-out or with a point of six. When a point ends, the puck turns
// to its off side where it lies, so puckX stays 210 after a six is made or lost. It moves only
// when a new point is set.
TEST_F(Rolling, PointStatisticsPuckAndItem18FollowThePoint) {
  struct Case {
    const char* rule;
    int pointBefore;
    uint8_t allBetsOff;
    int face1, face2;
    int made, lost, pointAfter;
    const char* item18;
    int puckX;
  };
  const Case cases[] = {
      {"a come-out seven counts in neither", 0, 0, 3, 4, 0, 0, 0, "&Don't Pass", 75},
      {"a come-out six sets the point and moves the puck", 0, 0, 2, 4, 0, 0, 6, "&Don't Come", 210},
      {"a come-out nine sets the point", 0, 0, 4, 5, 0, 0, 9, "&Don't Come", 326},
      {"a come-out eleven sets no point", 0, 0, 5, 6, 0, 0, 0, "&Don't Pass", 75},
      {"a come-out twelve sets no point", 0, 0, 6, 6, 0, 0, 0, "&Don't Pass", 75},
      {"point six made", 6, 0, 3, 3, 1, 0, 0, "&Don't Pass", 210},
      {"point six lost to a seven", 6, 0, 2, 5, 0, 1, 0, "&Don't Pass", 210},
      {"an eight during point six changes neither", 6, 0, 4, 4, 0, 0, 6, "&Don't Come", 210},
      {"all bets off: a seven-out still counts and clears the point", 6, 1, 1, 6, 0, 1, 0, "&Don't Pass", 210},
      {"all bets off: a point is still made", 6, 1, 1, 5, 1, 0, 0, "&Don't Pass", 210},
      {"all bets off: the come-out still sets a point", 0, 1, 2, 2, 0, 0, 4, "&Don't Come", 95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    game.point = int8_t(c.pointBefore);
    // Places the puck where the starting point implies: 210 is the six's position and 75 the one
    // used without a point.
    game.puckX = c.pointBefore == 6 ? 210 : 75;
    game.allBetsOff = c.allBetsOff;
    game.pointsMade = game.pointsLost = 0;
    // Gives item 18 the text that fits the starting point, so the check after the roll does not
    // depend on the previous case.
    ModifyMenu(18, c.pointBefore != 0 ? "&Don't Come" : "&Don't Pass", false);
    // Painted before the record is cleared, so that this drawing is not mistaken for the roll's
    // own.
    RepaintTable();
    probe().drawCalls.clear();
    probe().recordDrawing = true;
    Roll(c.face1, c.face2);
    probe().recordDrawing = false;
    EXPECT_EQ(game.pointsMade, c.made);
    EXPECT_EQ(game.pointsLost, c.lost);
    EXPECT_EQ(game.point, c.pointAfter);
    EXPECT_EQ(probe().menu[18].text, c.item18);
    EXPECT_TRUE(probe().menu[18].enabled);
    EXPECT_FALSE(probe().menu[18].checked);
    EXPECT_EQ(game.puckX, c.puckX);
    // The puck drawn last shows ON exactly while a point is on; a roll that changes nothing draws no puck.
    Picture lastPuck = 0;
    int lastPuckX = -1;
    bool erasedRow = false;
    for (const DrawCall& d : probe().drawCalls) {
      // Only the SRCAND draw of a puck picture counts. The last one wins, so an earlier puck drawn
      // during the same roll does not matter.
      if (d.what == "PutPicture" && d.op == SRCAND &&
          (d.picture == game.puckOnBitmap || d.picture == game.puckOffBitmap)) {
        lastPuck = d.picture;
        lastPuckX = d.x;
      }
      // The strip from x 75 to 495 is the whole puck row, not just the spot the puck leaves.
      if (d.what == "PutPicturePart" && d.x == 75 && d.y == 10 && d.width == 420 && d.height == 35) erasedRow = true;
    }
    const bool changed = c.pointBefore != c.pointAfter;
    if (changed) {
      EXPECT_EQ(lastPuck, c.pointAfter != 0 ? game.puckOnBitmap : game.puckOffBitmap);
      EXPECT_EQ(lastPuckX, c.puckX);
    } else {
      EXPECT_EQ(lastPuck, Picture(0));
    }
    // The row is erased only when a point is set. A point that ends redraws the puck in place
    // without erasing the row.
    EXPECT_EQ(erasedRow, c.pointBefore == 0 && c.pointAfter != 0);
  }
}

TEST_F(Rolling, StatisticsAreCountedBeforeAnyBetIsSettled) {
  game.point = 6;
  PutBets({{&G::passLineBet, 10}});
  // Starts at -1, so the test also fails if no winner dialog appears at all.
  int madeDuringDialog = -1;
  // Reads the count while the pass line's dialog is open, which is in the middle of settlement.
  // Reading it after the roll could not tell which came first.
  duringWinner = [&] { madeDuringDialog = game.pointsMade; };
  Roll(3, 3);
  EXPECT_EQ(madeDuringDialog, 1);
}

TEST_F(Rolling, TheThirteenOddsItemsFollowTheirBetsAndThePoint) {
  PutBets({{&G::passLineBet, 10}, {&G::comeBet4, 5}, {&G::dontComeBet9, 10}});
  Roll(2, 4);  // a come-out six: the point goes on, the bets on numbers are off and stay
  ASSERT_EQ(game.point, 6);
  for (int item = 47; item <= 59; ++item) {
    SCOPED_TRACE(item);
    // Three bets are up, so exactly three of the thirteen items are enabled and the other ten must
    // be disabled.
    EXPECT_EQ(probe().menu[item].enabled, item == 47 || item == 48 || item == 58);
  }
  // The seven takes the pass line and the come bet, and pays and removes the don't come bet. No
  // bet is left to carry odds, and the point is gone too.
  Roll(3, 4);  // seven-out
  for (int item = 47; item <= 59; ++item) EXPECT_FALSE(probe().menu[item].enabled) << item;
}

TEST_F(Rolling, AllBetsOffSettlesNothingButThePoint) {
  game.allBetsOff = 1;
  game.point = 6;
  const Bets bets = {{&G::passLineBet, 10}, {&G::passLineOddsBet, 20}, {&G::placeBet8, 12},    {&G::fieldBet, 5},
                     {&G::sevenBet, 5},     {&G::comeBet9, 5},         {&G::dontComeBet4, 10}, {&G::hardSixBet, 5}};
  PutBets(bets);
  // Taken after the bets are placed. A seven would normally decide several of them, so an
  // unchanged text shows that neither payment nor sweep touched a slot.
  const std::string before = Slots();
  Roll(3, 4);
  EXPECT_EQ(Slots(), before);
  EXPECT_EQ(game.cash, 1000);
  EXPECT_TRUE(winners.empty());
  EXPECT_EQ(game.point, 0);
  EXPECT_EQ(game.pointsLost, 1);
}

// A come-out seven, with the number bets working or not.
TEST_F(Rolling, TheWorkingRuleDecidesWhatAComeOutSevenSweeps) {
  struct Case {
    const char* rule;
    uint8_t working;
    Choice passLine;
    int cashDelta;
    const char* slotsAfter;
  };
  const Case cases[] = {
      {"bets off on the come-out: only the line and the one-roll bets are decided", 0, Choice::Keep, 10,
       "passLineBet=10 placeBet6=12 hardSixBet=5 bigEightBet=5 bigSixBet=5 dontComeBet4=10 comeBet5=5 comeOdds5=10"},
      {"bets working: the pass line keeps its parlay, the don't on 4 is paid and the rest is swept", 1, Choice::Parlay,
       20, "passLineBet=20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    ClearAllBetSlots();
    game.cash = 1000;
    winners.clear();
    game.betsWorkOnComeOut = c.working;
    PutBets({{&G::passLineBet, 10},
             {&G::placeBet6, 12},
             {&G::hardSixBet, 5},
             {&G::bigSixBet, 5},
             {&G::bigEightBet, 5},
             {&G::comeBet5, 5},
             {&G::comeOdds5, 10},
             {&G::dontComeBet4, 10},
             {&G::fieldBet, 5}});
    answers = {{c.passLine, false}};
    Roll(3, 4);
    // Only the pass line opens a dialog in either case; the don't on 4 is paid without one. One
    // queued answer is therefore enough.
    EXPECT_EQ(winners, (std::vector<Winner>{{"A Winner on Pass Line", "You Rolled 7, Bet $10 And Won $10!"}}));
    EXPECT_EQ(game.cash - 1000, c.cashDelta);
    EXPECT_EQ(Slots(), c.slotsAfter);
    EXPECT_EQ(game.point, 0);
    // A seven on the come-out loses no point, whether or not the number bets were working.
    EXPECT_EQ(game.pointsLost, 0);
  }
}

TEST_F(Rolling, SweepSevenClearsExactlyTheBetsThatLoseToASeven) {
  // Slots missing from this list must survive the sweep, among them the don't come bets and the
  // one-roll bets. The pass line is left out because it depends on the point and is handled by
  // passLineToo.
  const std::vector<std::string> swept = {"passLineOddsBet", "placeBet4",    "placeBet5",  "placeBet6",  "placeBet8",
                                          "placeBet9",       "placeBet10",   "comeBet4",   "comeBet5",   "comeBet6",
                                          "comeBet8",        "comeBet9",     "comeBet10",  "comeOdds4",  "comeOdds5",
                                          "comeOdds6",       "comeOdds8",    "comeOdds9",  "comeOdds10", "hardFourBet",
                                          "hardSixBet",      "hardEightBet", "hardTenBet", "bigSixBet",  "bigEightBet"};
  struct Case {
    const char* rule;
    int point;
    uint8_t working;
    int total;
    bool sweeps;
    bool passLineToo;
  };
  const Case cases[] = {
      {"a seven-out sweeps the pass line too", 8, 0, 7, true, true},
      {"a seven-out with bets working is the same", 8, 1, 7, true, true},
      {"a come-out seven with bets working leaves the pass line", 0, 1, 7, true, false},
      {"a come-out seven with bets off sweeps nothing", 0, 0, 7, false, false},
      {"any other total sweeps nothing", 8, 1, 6, false, false},
  };
  // One pixel inside the first and last die pictures identifies the face. With the dice drawn at
  // (101, 180) and (157, 180), the same pixel falls at (126, 205) and (182, 205) in the window.
  const Colour dieOne = probe().FindPicture(game.dieBitmap[0])->At(25, 25);
  const Colour dieSix = probe().FindPicture(game.dieBitmap[5])->At(25, 25);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // Gives each slot its own value from 1 to 50, so a cleared slot stands out and so does one
    // that received another slot's amount.
    for (size_t i = 0; i < 50; ++i) game.*betSlots[i].slot = int32_t(i + 1);
    game.point = int8_t(c.point);
    game.betsWorkOnComeOut = c.working;
    // SweepSeven is called directly, without a roll, so the total has to be set by hand.
    game.diceTotal = c.total;
    ModifyMenu(18, "&Don't Come", false);
    probe().drawCalls.clear();
    probe().recordDrawing = true;
    SweepSeven();
    probe().recordDrawing = false;
    for (size_t i = 0; i < 50; ++i) {
      const std::string name = betSlots[i].name;
      bool cleared = c.sweeps && std::find(swept.begin(), swept.end(), name) != swept.end();
      // Overrides the list for the pass line, which goes only on a seven-out.
      if (name == "passLineBet") cleared = c.passLineToo;
      EXPECT_EQ(game.*betSlots[i].slot, cleared ? 0 : int32_t(i + 1)) << name;
    }
    EXPECT_EQ(game.point, c.sweeps ? 0 : c.point);
    EXPECT_EQ(probe().menu[18].text, c.sweeps ? "&Don't Pass" : "&Don't Come");
    // The sweep wipes all but the dice and ends with the status line.
    bool wipedTop = false;
    for (const DrawCall& d : probe().drawCalls)
      if (d.what == "PutPicturePart" && d.x == 0 && d.y == 0 && d.width == 640 && d.height == 177) wipedTop = true;
    EXPECT_EQ(wipedTop, c.sweeps);
    // Nothing is rolled in this test, so the dice on the screen must be the same one and six in
    // every case, swept or not.
    EXPECT_EQ(probe().Window().At(126, 205), dieOne);
    EXPECT_EQ(probe().Window().At(182, 205), dieSix);
    // The empty check guards back(), since a call that sweeps nothing may record nothing. Where
    // there is no sweep, the last call must not be a text either.
    EXPECT_EQ(!probe().drawCalls.empty() && probe().drawCalls.back().what == "TextOut", c.sweeps);
  }
}

// The two whole rolls of the rules, through RollDice, with every winner dialog in order.
TEST_F(Rolling, AHardEightDuringPointSixPaysItsThreeWinnersInOrder) {
  game.point = 6;
  PutBets({{&G::passLineBet, 10}, {&G::placeBet8, 12}, {&G::bigEightBet, 5}, {&G::fieldBet, 5}, {&G::hardEightBet, 5}});
  // The eight leaves the point of six alone, so the pass line is undecided. The place bet pays 7
  // to 6, making $14 on $12, the Big Eight pays even money and the hard eight pays 9 to 1, making
  // $45 on $5.
  Roll(4, 4);
  EXPECT_EQ(winners, (std::vector<Winner>{
                         {"A Winner on Eight", "You Rolled 8, Bet $12 And Won $14!"},
                         {"A Winner on Big Eight", "You Rolled 8, Bet $5 And Won $5!"},
                         {"A Winner on Hard Eight", "You Rolled 8, Bet $5 And Won $45!"},
                     }));
  // Only winnings are added, because the default answer leaves the winning bets on the table.
  EXPECT_EQ(game.cash, 1000 + 14 + 5 + 45);
  EXPECT_EQ(Slots(), "passLineBet=10 placeBet8=12 hardEightBet=5 bigEightBet=5");
  EXPECT_EQ(game.point, 6);
  EXPECT_EQ(game.pointsMade, 0);
  EXPECT_EQ(game.pointsLost, 0);
  EXPECT_FALSE(StackAt(250, 300));  // the field's chips are gone
  EXPECT_TRUE(StackAt(270, 139));   // the place Eight stays
}

TEST_F(Rolling, ASevenOutPaysTheDontAndTheSevenThenSweeps) {
  game.point = 6;
  PutBets({{&G::passLineBet, 10},
           {&G::passLineOddsBet, 20},
           {&G::comeBet9, 5},
           {&G::comeOdds9, 6},
           {&G::dontComeBet4, 10},
           {&G::placeBet8, 12},
           {&G::hardSixBet, 5},
           {&G::fieldBet, 5},
           {&G::sevenBet, 5}});
  int cashAtDialog = 0;
  // Catches the cash between two payments, which reveals the order in which they were made.
  duringWinner = [&] { cashAtDialog = game.cash; };
  Roll(3, 4);
  EXPECT_EQ(winners, (std::vector<Winner>{{"A Winner on Seven", "You Rolled 7, Bet $5 And Won $20!"}}));
  EXPECT_EQ(cashAtDialog, 1020);  // the don't on 4 was paid, with no dialog, before the Seven
  // The don't on 4 brings $20, stake included, and the Seven pays 4 to 1 on $5 for another $20.
  // The Seven's share arrives only after its dialog has opened, since cash still stood at 1020
  // there.
  EXPECT_EQ(game.cash, 1040);
  // The winning Seven stays up by the default answer, and the sweep that follows does not take it.
  EXPECT_EQ(Slots(), "sevenBet=5");
  EXPECT_EQ(game.pointsLost, 1);
  EXPECT_EQ(game.point, 0);
  for (int item = 47; item <= 59; ++item) EXPECT_FALSE(probe().menu[item].enabled) << item;
  EXPECT_FALSE(StackAt(230, 350));  // pass line
  EXPECT_FALSE(StackAt(95, 62));    // don't on 4
  EXPECT_TRUE(StackAt(455, 105));   // the Seven that stays up
}

TEST_F(Rolling, WinnersOfOneRollComeInSettlementOrder) {
  struct Case {
    const char* rule;
    int point;
    int face1, face2;
    std::vector<std::string> titles;
  };
  // One set of bets serves all three rolls. Losing bets are on the table as well, so a title too
  // many fails the comparison just as a missing or misplaced one does.
  const Bets everything = {{&G::passLineBet, 4}, {&G::fieldBet, 4},  {&G::comeBet, 4},   {&G::dontComeBet, 4},
                           {&G::dontPassBet, 4}, {&G::sevenBet, 4},  {&G::threeBet, 4},  {&G::twoBet, 4},
                           {&G::elevenBet, 4},   {&G::twelveBet, 4}, {&G::hornBet, 4},   {&G::cAndEBet, 4},
                           {&G::anyCrapsBet, 4}, {&G::bigSixBet, 6}, {&G::placeBet6, 6}, {&G::hardSixBet, 4}};
  const Case cases[] = {
      {"an eleven on the come-out",
       0,
       5,
       6,
       {"A Winner on Pass Line", "A Winner on Field", "A Winner on Come", "A Winner on Eleven", "A Winner on Horn",
        "A Winner on C and E"}},
      {"a three during a point",
       5,
       1,
       2,
       {"A Winner on Field", "A Winner on Don't Come", "A Winner on Don't Pass", "A Winner on Three",
        "A Winner on Horn", "A Winner on C and E", "A Winner on Any Craps"}},
      {"a hard six during a point", 5, 3, 3, {"A Winner on Six", "A Winner on Big Six", "A Winner on Hard Six"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    winners.clear();
    // Bets kept from the previous case would otherwise still be up and could add winners.
    ClearAllBetSlots();
    game.point = int8_t(c.point);
    PutBets(everything);
    Roll(c.face1, c.face2);
    std::vector<std::string> titles;
    for (const Winner& w : winners) titles.push_back(w.title);
    EXPECT_EQ(titles, c.titles);
  }
}

}  // namespace

// Winnings past the most the cash holds are not lost in silence: the cash stops at $2,147,483,647 and the
// line under the status line tells what could not be paid, once the roll has settled.
TEST_F(Rolling, WinningsPastTheCashLimitAreTold) {
  std::vector<std::string> notes;
  // The listener is registered under this fixture and holds a reference to the local list, so it
  // must be removed before the test returns.
  CurrentTable().listeners.betNoted.push_back({this, [&notes](const std::string& n) { notes.push_back(n); }});
  // Leaves room for exactly $5. Adding the full $20 would overflow a 32-bit cash value.
  game.cash = std::numeric_limits<int32_t>::max() - 5;
  PutBets({{&GameState::fieldBet, 10}});
  Roll(1, 1);  // a 2 pays double: $20, of which $5 fits
  EXPECT_EQ(game.cash, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(notes, (std::vector<std::string>{"Cash is at the table's limit of $2147483647: $15 could not be paid"}));
  notes.clear();
  // The field bet is still on the table, because its dialog was answered by keeping it, so the
  // next roll wins again without placing anything.
  game.cash = 1000;
  Roll(1, 1);  // paid in full: nothing to tell
  EXPECT_TRUE(notes.empty());
  // The $15 from the first roll must not linger and be reported again after a roll that is paid in
  // full.
  EXPECT_EQ(CurrentTable().cashNotPaid, 0);
  CurrentTable().StopListening(this);
}
