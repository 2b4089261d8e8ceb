// The hover help of a bet area: its name, what it pays, its exact edge, whether it works, what stands on it.
#include <map>
#include <tuple>

#include "model/bet_areas.h"
#include "model/game_state.h"
#include "odds/odds.h"

namespace odds {

namespace {

// The slot a bet area's chips stand in, by name; "" for an area without one.
std::string SlotOfArea(int area) {
  static const char* const kNumbers[6] = {"4", "5", "6", "8", "9", "10"};
  switch (area) {
    case 1:
      return "passLineBet";
    case 2:
      return "fieldBet";
    case 3:
      return "dontPassBet";
    case 4:
      return "dontComeBet";
    case 5:
      return "comeBet";
    case 12:
      return "sevenBet";
    case 13:
    case 14:
      return "elevenBet";
    case 15:
    case 16:
      return "twelveBet";
    case 17:
    case 18:
      return "threeBet";
    case 19:
      return "twoBet";
    case 20:
      return "hornBet";
    case 21:
      return "anyCrapsBet";
    case 22:
      return "hardFourBet";
    case 23:
      return "hardSixBet";
    case 24:
      return "hardEightBet";
    case 25:
      return "hardTenBet";
    case 26:
      return "bigEightBet";
    case 27:
      return "bigSixBet";
    case 28:
      return "cAndEBet";
    case 41:
      return "passLineOddsBet";
    default:
      break;
  }
  if (area >= 6 && area <= 11) return std::string("placeBet") + kNumbers[area - 6];
  if (area >= 29 && area <= 34) return std::string("dontComeBet") + kNumbers[area - 29];
  if (area >= 42 && area <= 47) return std::string("comeBet") + kNumbers[area - 42];
  if (area >= 48 && area <= 53) return std::string("dontComeOdds") + kNumbers[area - 48];
  if (area >= 54 && area <= 59) return std::string("comeOdds") + kNumbers[area - 54];
  return "";
}

// The flat bet that the odds of an odds area stand behind, and the number they stand on.
std::string FlatOfOddsArea(int area, int& number) {
  static const int kNumbers[6] = {4, 5, 6, 8, 9, 10};
  if (area == 41) {
    number = game.point;
    return "passLineBet";
  }
  if (area >= 48 && area <= 53) {
    number = kNumbers[area - 48];
    return "dontComeBet" + std::to_string(number);
  }
  if (area >= 54 && area <= 59) {
    number = kNumbers[area - 54];
    return "comeBet" + std::to_string(number);
  }
  return "";
}

int32_t SlotValue(const std::string& name) {
  const int i = SlotIndex(name);
  return i < 0 ? 0 : game.*betSlots[i].slot;
}

std::string OddsPays(int area, int number) {
  const bool lay = area >= 48 && area <= 53;
  const bool outside = number == 4 || number == 10, middle = number == 5 || number == 9;
  std::string ratio = lay ? (outside  ? "1 to 2"
                             : middle ? "2 to 3"
                                      : "5 to 6")
                          : (outside  ? "2 to 1"
                             : middle ? "3 to 2"
                                      : "6 to 5");
  return ratio + " on " + std::to_string(number) + ", cut to whole dollars";
}

// Bets that are off on the come-out unless "Bets Work on Come" is on.
bool FollowsTheWorkingRule(int area) {
  return (area >= 6 && area <= 11) || (area >= 22 && area <= 25) || (area >= 29 && area <= 34) ||
         (area >= 42 && area <= 59);
}

std::string EdgeLine(const mpq_class& expectedNet, int32_t stake) {
  if (sgn(expectedNet) > 0) return "Player's edge " + EdgePercentText(-expectedNet) + " % on $" + std::to_string(stake);
  return "House edge " + EdgePercentText(expectedNet) + " % on $" + std::to_string(stake);
}

}  // namespace

std::string HoverText(int x, int y) {
  if (y >= 415) return "";  // the chip rack

  // The hit test a click there would make, on a copy of the lookup fields it writes.
  const GameState before = game;
  game.clickX = x;
  game.clickY = y;
  FindClickedArea();
  const int area = game.areaNumber;
  const std::string name = game.areaName;
  game.clickX = before.clickX;
  game.clickY = before.clickY;
  game.areaNumber = before.areaNumber;
  game.areaName = before.areaName;
  game.areaLeft = before.areaLeft;
  game.areaRight = before.areaRight;
  game.areaTop = before.areaTop;
  game.areaBottom = before.areaBottom;
  game.betAmount = before.betAmount;
  game.takeBackFlag = before.takeBackFlag;
  if (area <= 0 || area >= kNoArea) return "";

  const std::string slot = SlotOfArea(area);
  const int32_t standing = slot.empty() ? 0 : SlotValue(slot);
  Situation where;
  where.oddsMultiple = game.oddsMultiple;
  where.betsWorkOnComeOut = game.betsWorkOnComeOut;
  where.minimumBet = game.minimumBet;
  where.point = game.point;
  const int32_t amount = game.rackAmount > 0 ? game.rackAmount : standing > 0 ? standing : std::max(game.minimumBet, 1);

  // The same question asked again (the pointer moving over one area) is answered from the last answers.
  using Key = std::tuple<int, int32_t, int32_t, int, int, int, int, int>;
  int number = 0;
  const std::string flatSlot = FlatOfOddsArea(area, number);
  const int32_t flat = flatSlot.empty() ? 0 : SlotValue(flatSlot);
  const Key key{area,        amount,         flat, where.oddsMultiple, where.betsWorkOnComeOut, where.minimumBet,
                where.point, game.allBetsOff};
  thread_local std::map<Key, std::string> answers;  // of this thread's tables

  std::string text;
  auto found = answers.find(key);
  if (found != answers.end()) {
    text = found->second;
  } else {
    text = name + "\n";
    if (!flatSlot.empty()) {
      // Odds: what they add to the bet they stand behind, per dollar of odds.
      text += "Pays " + OddsPays(area, number) + "\n";
      where.standing = {{SlotIndex(flatSlot), flat}};
      const Figure with = Evaluate(where, area, amount);
      const Figure without = Evaluate(where, 0, 0);
      if (with.placed && without.placed)
        text += EdgeLine((with.net - without.net) / with.stake, with.stake) + "\n";
      else
        text += "No more odds can stand here now\n";
    } else if ((area >= 29 && area <= 34) || (area >= 42 && area <= 47)) {
      text += area <= 34 ? "A Don't Pass or Don't Come bet moves here when its number rolls\n"
                         : "A Come bet moves here when its number rolls\n";
    } else {
      text += "Pays " + PaysText(area) + "\n";
      const Figure f = Evaluate(where, area, amount);
      if (f.placed)
        text += EdgeLine(f.expectedNet, f.stake) + "\n";
      else
        text += "The table takes no bet of $" + std::to_string(amount) + " here (minimum $" +
                std::to_string(game.minimumBet) + ")\n";
    }
    if (game.allBetsOff == 1)
      text += "All bets off: the next roll settles nothing\n";
    else if (game.point == 0 && game.betsWorkOnComeOut != 1 && FollowsTheWorkingRule(area))
      text += "Off on the come-out roll\n";
    else if (game.point == 0 && game.betsWorkOnComeOut != 1 && (area == kAreaBigSix || area == kAreaBigEight))
      text += std::string("Working: ") + (area == kAreaBigSix ? "a 6" : "an 8") + " pays, a come-out seven leaves it\n";
    else
      text += "Working on the next roll\n";
    if (answers.size() > 4096) answers.clear();
    answers.emplace(key, text);
  }
  if (!flatSlot.empty() && flat > 0)
    text += "On it: $" + std::to_string(standing) + " odds behind $" + std::to_string(flat);
  else
    text += standing > 0 ? "On it: $" + std::to_string(standing) : "Nothing on it";
  return text;
}

}  // namespace odds
