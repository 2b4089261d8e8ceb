// The executable's start-up wiring of the edge engine into the window: hover help and the Bet Odds window.
// Only main.cpp (and the end-to-end tests that start the game as it does) include this file: it is the
// one place of the Qt build that sees both the window and the game.
#pragma once

#include <string>

#include "app/bet_odds_window.h"
#include "app/hover_help.h"
#include "app/window_owner.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "odds/odds.h"
#include "platform/qt/qt_platform.h"
#include "shell/shell.h"

namespace odds_wiring {

// What the Bet Odds window shows, from the engine, for the game's current settings.
inline BetOddsContent BetOddsFor(int stake, bool duringPoint) {
  odds::Situation where;
  const TableRules& rules = Rules();
  where.rules = CurrentTable().rules;
  where.oddsMultiple = game.oddsMultiple;
  where.betsWorkOnComeOut = game.betsWorkOnComeOut;
  where.minimumBet = game.minimumBet;
  where.anyPoint = duringPoint;
  BetOddsContent content;
  const std::string multiple = rules.OwnOdds() ? odds::OddsText(rules, game.oddsMultiple) + " odds, " +
                                                     odds::OddsText(rules, game.oddsMultiple, true) + " lay odds"
                                               : std::string(game.oddsMultiple == 1   ? "single"
                                                             : game.oddsMultiple == 3 ? "triple"
                                                                                      : "double") +
                                                     " odds";
  if (!rules.IsClassic()) content.title = "Bet Odds: " + rules.name;
  const std::string limits = "minimum $" + std::to_string(TableMinimum()) +
                             (rules.maximumBet != 0 ? ", maximum $" + std::to_string(rules.maximumBet) : "");
  content.settings = "This table" + (rules.IsClassic() ? std::string() : " (" + rules.name + ")") + ": " + limits +
                     ", " + multiple + ", bets " + (game.betsWorkOnComeOut == 1 ? "working" : "off") +
                     " on the come-out. Each bet " +
                     (duringPoint ? "placed as a point is set" : "placed on the come-out roll") +
                     ", every win taken down; expected net per dollar staked per bet resolved, exact. Line "
                     "bets with odds put up the odds to the limit as soon as their point or number stands.";
  for (const odds::Row& r : odds::EdgeTable(where, stake, {1, 2, 3})) {
    BetOddsRow row;
    row.bet = r.bet;
    row.stake = "$" + std::to_string(r.stake);
    row.pays = r.pays;
    row.odds = r.odds == 0 ? "" : r.oddsText;
    row.expectedNet = odds::FractionText(r.expectedNet);
    row.edgePercent = odds::EdgePercentText(r.expectedNet);
    if (r.odds != 0) {
      row.perTotalStaked = odds::FractionText(r.perTotalStaked);
      row.totalEdgePercent = odds::EdgePercentText(r.perTotalStaked);
    }
    row.note = r.vsCasino;
    content.rows.push_back(row);
  }
  return content;
}

inline void ShowBetOdds() {
  BetOddsWindow::Show(WindowPlatform(), BetOddsFor);
}

// The tip goes as a roll starts, however it was asked for (the menu, its keys, a script), and once
// the roll is settled: what it said of the bets is stale then.
inline void PutAwayOnEveryRoll(HoverHelp& hover) {
  TableListeners& l = CurrentTable().listeners;
  l.tableEvent.push_back({&hover, [&hover](TableEvent event, int32_t item, int32_t) {
                            if (event == TableEvent::Menu && item == kMenuRoll) hover.PutAway();
                          }});
  l.rollSettled.push_back({&hover, [&hover] { hover.PutAway(); }});
}

// Before StartUp: the hover help watches the table, and "Bet &Odds..." joins the Help menu.
inline void InstallOddsHelp(QtPlatform& platform) {
  TheWindow().platform = &platform;
  // lives as long as the program (it watches the application until the end)
  static HoverHelp* hover = new HoverHelp(platform, [](int x, int y) { return odds::HoverText(x, y); });
  PutAwayOnEveryRoll(*hover);
  InstallMenuCommand(kMenuBetOdds, ShowBetOdds);
}

}  // namespace odds_wiring
