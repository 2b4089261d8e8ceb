// The JSON line a replay prints after each command, written with nlohmann-json.
#include "sim/replay_json.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "model/game_state.h"

namespace sim {

namespace {

using Json = nlohmann::ordered_json;

// nlohmann writes five control characters in their short forms (\b \t \n \f \r); the replay's lines have
// always written every control character as \u00XX. Outside strings no backslash can occur, and inside
// one a backslash always starts an escape, so the escapes can be told apart by walking them.
std::string LongEscapes(std::string text) {
  if (text.find('\\') == std::string::npos) return text;
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    const char* code = next == 'b'   ? "08"
                       : next == 't' ? "09"
                       : next == 'n' ? "0a"
                       : next == 'f' ? "0c"
                       : next == 'r' ? "0d"
                                     : nullptr;
    if (code != nullptr) {
      out += "\\u00";
      out += code;
    } else {
      out += '\\';
      out += next;
    }
  }
  return out;
}

}  // namespace

std::string ReplayLine(int64_t line, const std::string& cmd, const HeadlessGame& table) {
  Json j;
  j["line"] = line;
  j["cmd"] = cmd;
  j["cash"] = game.cash;
  j["rack"] = game.rackAmount;
  j["point"] = int(game.point);
  j["dice"] = Json::array({game.die1 + 1, game.die2 + 1});
  j["total"] = game.diceTotal;
  Json bets = Json::object();
  for (const BetSlot& s : betSlots)
    if (game.*s.slot != 0) bets[s.name] = game.*s.slot;
  j["bets"] = std::move(bets);
  Json winners = Json::array();
  for (const WinnerShown& w : table.winners)
    winners.push_back(Json{{"name", w.name}, {"total", w.total}, {"bet", w.bet}, {"winnings", w.winnings}});
  j["winners"] = std::move(winners);
  Json messages = Json::array();
  for (int kind : table.Messages()) messages.push_back(MessageKindName(kind));
  j["messages"] = std::move(messages);
  j["allBetsOff"] = int(game.allBetsOff);
  j["betsWorkOnComeOut"] = int(game.betsWorkOnComeOut);
  j["pointsMade"] = game.pointsMade;
  j["pointsLost"] = game.pointsLost;
  j["rollCounts"] = std::vector<int32_t>(std::begin(game.rollCounts), std::end(game.rollCounts));
  // Bytes that are not UTF-8 would be left out; a script line holding such bytes is refused before this.
  std::string text = LongEscapes(j.dump(-1, ' ', false, Json::error_handler_t::ignore));
  text += '\n';
  return text;
}

}  // namespace sim
