// The hover help of a bet area: its name, what it pays, its exact edge, whether it works, what stands on it.
#include <map>
#include <memory>
#include <numeric>
#include <tuple>

#include "model/bet_areas.h"
#include "model/bets.h"
#include "model/game_state.h"
#include "odds/odds.h"

namespace odds {

namespace {

// "2 to 1 on 4, cut to whole dollars": the odds behind a number, as the table pays them.
std::string OddsPays(bool lay, int number) {
  if (PointIndex(number) < 0) return "";
  const Pay pay = RulesOf(lay ? kRowDontOdds : kRowComeOdds).pays[size_t(number)];
  return std::to_string(pay.to) + " to " + std::to_string(pay.per) + " on " + std::to_string(number) +
         ", cut to whole dollars";
}

std::string EdgeLine(const mpq_class& expectedNet, int32_t stake) {
  if (sgn(expectedNet) > 0) return "Player's edge " + EdgePercentText(-expectedNet) + " % on $" + std::to_string(stake);
  return "House edge " + EdgePercentText(expectedNet) + " % on $" + std::to_string(stake);
}

}  // namespace

std::string HoverText(int x, int y) {
  if (y >= 415) return "";  // the chip rack

  // The hit test a click there would make.
  const FoundArea at = AreaAt(x, y);
  const int area = at.number;
  const std::string& name = at.name;
  if (area <= 0 || area >= kNoArea) return "";

  const Bet& bet = *BetOfArea(area);
  const int32_t standing = bet.slot != nullptr ? game.*bet.slot : 0;
  Situation where;
  where.rules = CurrentTable().rules;
  where.oddsMultiple = game.oddsMultiple;
  where.betsWorkOnComeOut = game.betsWorkOnComeOut;
  where.minimumBet = game.minimumBet;
  where.point = game.point;
  const int32_t amount = game.rackAmount > 0 ? game.rackAmount : standing > 0 ? standing : std::max(game.minimumBet, 1);

  // The same question asked again (the pointer moving over one area) is answered from the last answers.
  using Key = std::tuple<std::shared_ptr<const TableRules>, int, int32_t, int32_t, int, int, int, int, int>;
  const bool odds = bet.flat != nullptr;
  const int number = area == kAreaPassLineOdds ? game.point : bet.number;  // the number the odds stand on
  const int32_t flat = odds ? game.*bet.flat : 0;
  const Key key{where.rules,      area,        amount,         flat, where.oddsMultiple, where.betsWorkOnComeOut,
                where.minimumBet, where.point, game.allBetsOff};
  thread_local std::map<Key, std::string> answers;  // of this thread's tables

  std::string text;
  auto found = answers.find(key);
  if (found != answers.end()) {
    text = found->second;
  } else {
    text = name + "\n";
    if (odds) {
      // Odds: what they add to the bet they stand behind, per dollar of odds.
      text += "Pays " + OddsPays(OnDontSide(bet), number) + "\n";
      where.standing = {{SlotNumber(bet.flat), flat}};
      const Figure with = Evaluate(where, area, amount);
      const Figure without = Evaluate(where, 0, 0);
      if (with.placed && without.placed)
        text += EdgeLine((with.net - without.net) / with.stake, with.stake) + "\n";
      else
        text += "No more odds can stand here now\n";
    } else if (bet.rule == BetRule::None && bet.slot != nullptr) {
      text += OnDontSide(bet) ? "A Don't Pass or Don't Come bet moves here when its number rolls\n"
                              : "A Come bet moves here when its number rolls\n";
    } else {
      text += "Pays " + PaysText(area) + "\n";
      const Figure f = Evaluate(where, area, amount);
      if (f.placed)
        text += EdgeLine(f.expectedNet, f.stake) + "\n";
      else
        text += "The table takes no bet of $" + std::to_string(amount) + " here (minimum $" +
                std::to_string(TableMinimum()) + ")\n";
    }
    if (game.allBetsOff == 1)
      text += "All bets off: the next roll settles nothing\n";
    else if (game.point == 0 && game.betsWorkOnComeOut != 1 &&
             (RowOfArea(area) != kRowCount ? !RulesOf(RowOfArea(area)).worksOnComeOut : bet.followsWorking))
      text += "Off on the come-out roll\n";
    else if (game.point == 0 && game.betsWorkOnComeOut != 1 && (area == kAreaBigSix || area == kAreaBigEight))
      text += std::string("Working: ") + (area == kAreaBigSix ? "a 6" : "an 8") + " pays, " +
              (RulesOf(RowOfArea(area)).Loses(7) ? "any seven loses it\n" : "a come-out seven leaves it\n");
    else
      text += "Working on the next roll\n";
    if (answers.size() > 4096) answers.clear();
    answers.emplace(key, text);
  }
  if (odds && flat > 0)
    text += "On it: $" + std::to_string(standing) + " odds behind $" + std::to_string(flat);
  else
    text += standing > 0 ? "On it: $" + std::to_string(standing) : "Nothing on it";
  return text;
}

}  // namespace odds
