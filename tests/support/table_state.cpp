// The current table as zandek-sim replay's JSON lines give it, for the tests that compare tables.
#include "tests/support/table_state.h"

#include <nlohmann/json.hpp>

#include "model/game_state.h"

std::string TableStateJson() {
  nlohmann::json j;
  j["cash"] = game.cash;
  j["rack"] = game.rackAmount;
  j["point"] = int(game.point);
  j["dice"] = {game.die1 + 1, game.die2 + 1};
  j["total"] = game.diceTotal;
  nlohmann::json bets = nlohmann::json::object();
  for (const BetSlot& s : betSlots)
    if (game.*s.slot != 0) bets[s.name] = game.*s.slot;
  j["bets"] = bets;
  j["allBetsOff"] = int(game.allBetsOff);
  j["betsWorkOnComeOut"] = int(game.betsWorkOnComeOut);
  j["pointsMade"] = game.pointsMade;
  j["pointsLost"] = game.pointsLost;
  j["rollCounts"] = game.rollCounts;
  return j.dump();
}
