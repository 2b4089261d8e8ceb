// The executable's start-up wiring of the table for the keyboard and screen readers: its places, keys and objects.
// Only main.cpp (and the end-to-end tests that start the game as it does) include this file.
#pragma once

#include <Qt>
#include <string>
#include <vector>

#include "display/table_reading.h"
#include "model/game_state.h"
#include "model/table.h"
#include "odds/odds.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/table_accessible.h"
#include "session/record.h"
#include "session/spoken.h"

namespace table_access_wiring {

// Arrows walk the table's places, Home and End go to the Pass Line and the Horn; 1, 5, 2 and 0 add a
// $1, $5, $25 and $100 chip, Backspace empties the rack (its reset spot); Enter clicks the place.
// Each mark stands three pixels inside its place, clear of the box's white line.
inline QtPlatform::TableKeyboard Keyboard() {
  QtPlatform::TableKeyboard keyboard;
  for (const TableSpot& spot : tableSpots) {
    keyboard.marks.push_back(QRect(QPoint(spot.x1 + 3, spot.y1 + 3), QPoint(spot.x2 - 3, spot.y2 - 3)));
    keyboard.clicks.push_back(QPoint(spot.clickX, spot.clickY));
  }
  keyboard.move = [](int from, int key) {
    switch (key) {
      case Qt::Key_Left:
        return SpotToward(from, FocusDirection::Left);
      case Qt::Key_Right:
        return SpotToward(from, FocusDirection::Right);
      case Qt::Key_Up:
        return SpotToward(from, FocusDirection::Up);
      case Qt::Key_Down:
        return SpotToward(from, FocusDirection::Down);
      case Qt::Key_Home:
        return kPassLineSpot;
      case Qt::Key_End:
        return HornSpot();
      default:
        return -1;
    }
  };
  const int chipKeys[5] = {Qt::Key_Backspace, Qt::Key_1, Qt::Key_5, Qt::Key_2, Qt::Key_0};
  for (int k = 0; k < 5; ++k) keyboard.keyClicks[chipKeys[k]] = QPoint(rackPoints[k].x, rackPoints[k].y);
  return keyboard;
}

inline void InstallTableKeyboard(QtPlatform& platform) {
  platform.SetTableKeyboard(Keyboard());
}

inline QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// The line under the status line: what the last roll did, in full ("" before the first).
inline std::string SummaryLine() {
  return sessionRecord.recent.empty() ? std::string() : RollLine(sessionRecord.recent.back());
}

// The dice as they last landed: the tumbling frames of a roll never reach a screen reader. A roll has
// landed when its count has gone up (the count is kept once the dice stand).
struct LandedDice {
  int64_t rolls = -1;
  std::string text;
};

// Every object of the table, read from the game: the bet areas, the rack's buttons, then the labels.
inline std::vector<TableItem> TableItems() {
  std::vector<TableItem> items;
  for (const AreaReading& a : ReadBetAreas()) {
    const TableSpot& spot = tableSpots[a.spot];
    TableItem item;
    item.kind = TableItemKind::Area;
    item.name = Text(a.name);
    item.value = Text(a.value);
    item.rect = QRect(QPoint(spot.x1, spot.y1), QPoint(spot.x2, spot.y2));
    item.click = QPoint(spot.clickX, spot.clickY);
    item.action = QStringLiteral("Bet");
    item.enabled = a.offered;
    item.place = a.spot;
    // The hover tip's text, for the area a click there reaches now; its first line, the area's name, is
    // the item's name already (a screen reader would say it twice).
    const bool offered = a.offered;
    item.describe = [offered, name = item.name, x = spot.clickX, y = spot.clickY] {
      if (!offered) return QString();
      QString tip = Text(odds::HoverText(x, y)).trimmed();
      if (tip.startsWith(name + QLatin1Char('\n'))) tip = tip.mid(name.size() + 1);
      return tip;
    };
    items.push_back(std::move(item));
  }
  for (const RackPoint& r : rackPoints) {
    TableItem item;
    item.kind = TableItemKind::Button;
    item.name = r.chip == 0 ? QStringLiteral("RESET") : Text("$" + std::to_string(r.chip) + " chip");
    item.rect = QRect(r.x - 11, r.y - 11, 22, 22);
    item.click = QPoint(r.x, r.y);
    item.action = QStringLiteral("Press");  // Qt's press action
    items.push_back(std::move(item));
  }
  const auto label = [&items](const std::string& text, QRect rect, bool announce = false) {
    TableItem item;
    item.kind = TableItemKind::Label;
    item.name = Text(text);
    item.rect = rect;
    item.announce = announce;
    items.push_back(std::move(item));
  };
  int32_t rolls = 0;  // of this game
  for (int32_t count : game.rollCounts) rolls += count;
  label("Amount in hand: " + DollarsText(game.rackAmount), QRect(200, 418, 110, 14));
  label("Cash: " + DollarsText(game.cash), QRect(258, 418, 120, 14));
  label("Total bet: " + DollarsText(SumTableBets()), QRect(386, 418, 200, 14));
  static LandedDice landed;
  if (rolls != landed.rolls) landed = {rolls, DiceText()};
  label(landed.text, QRect(100, 195, 110, 55), true);
  items.back().describe = [rolls] { return Text("Roll " + std::to_string(rolls)); };
  label(PointText(), QRect(game.puckX, 30, 40, 40));
  label(SummaryLine(), QRect(40, 458, 560, 14));
  return items;
}

// What the player hears of the table: one line for each happening, spoken through the accessible table.
// The line of an act is told once the game waits for the player again; a roll's once it has landed and
// been settled (every winner answered).
class TableSpeech : public QObject {
 public:
  explicit TableSpeech(TableAccessibility* access)
      : QObject(access), access_(access), platform_(&access->Platform()), told_(ReadToldTable()) {}
  // Deleted as a child of the accessible table, which is no longer one by then: only the platform is asked.
  ~TableSpeech() override { platform_->awaitingInput = nullptr; }
  TableSpeech(const TableSpeech&) = delete;
  TableSpeech& operator=(const TableSpeech&) = delete;

  void Say(const std::string& line) { access_->Announce(Text(line)); }
  // The game waits for the player: what the last act changed.
  void ActDone() {
    const ToldTable now = ReadToldTable();
    std::string line = SpokenAct(told_, now);
    if (!note_.empty()) line += (line.empty() ? "" : " ") + note_ + ".";
    told_ = now;
    note_.clear();
    Say(line);
  }
  void RollDone() {
    const ToldTable now = ReadToldTable();
    if (CurrentTable().Seen() && !sessionRecord.recent.empty())
      Say(SpokenRoll(sessionRecord.recent.back(), told_, now));
    told_ = now;
  }
  void NewGame() {
    told_ = ReadToldTable();
    Say("New game. Cash " + DollarsText(told_.cash) + ".");
  }
  void Noted(const std::string& note) {
    if (!note.empty()) note_ = note;
  }
  // Listens to the rolls once, after every listener installed before the table opened (the session's).
  void ListenToRolls() {
    if (listening_) return;
    listening_ = true;
    CurrentTable().listeners.rollSettled.push_back({access_, [this] {
                                                      access_->Refresh();
                                                      RollDone();
                                                    }});
  }

 private:
  TableAccessibility* access_;
  QtPlatform* platform_;
  ToldTable told_;
  std::string note_;  // what the table said of the last offer (cut, raised, refused)
  bool listening_ = false;
};

// B tells every bet on the table, M the money and the point, L the last roll again.
inline void AddQuestionKeys(QtPlatform::TableKeyboard& keyboard, TableSpeech* speech) {
  keyboard.keyAsks[Qt::Key_B] = [speech] { speech->Say(SpokenBets(ReadToldTable())); };
  keyboard.keyAsks[Qt::Key_M] = [speech] { speech->Say(SpokenMoney(ReadToldTable())); };
  keyboard.keyAsks[Qt::Key_L] = [speech] { speech->Say(SpokenLastRoll()); };
}

// The keyboard and the accessible table, refreshed after each of the player's acts and each roll.
inline TableAccessibility* InstallTableAccess(QtPlatform& platform) {
  auto* access = new TableAccessibility(platform, TableItems);
  auto* speech = new TableSpeech(access);
  QtPlatform::TableKeyboard keyboard = Keyboard();
  AddQuestionKeys(keyboard, speech);
  platform.SetTableKeyboard(std::move(keyboard));
  TableListeners& l = CurrentTable().listeners;
  l.tableEvent.push_back({access, [access, speech](TableEvent event, int32_t, int32_t) {
                            access->RefreshSoon();
                            if (event == TableEvent::NewGame) speech->NewGame();
                            // The roll's listener comes after the session's, which keeps the roll it tells.
                            if (event == TableEvent::Opened) speech->ListenToRolls();
                          }});
  // A table nobody watches (autoplay at speed) is read out once the rolls let the window breathe.
  l.rollSettled.push_back({access, [access] {
                             if (CurrentTable().Seen())
                               access->Refresh();
                             else
                               access->RefreshSoon();
                           }});
  l.repainted.push_back({access, [access] { access->RefreshSoon(); }});
  l.betNoted.push_back({access, [speech](const std::string& note) { speech->Noted(note); }});
  platform.awaitingInput = [speech] { speech->ActDone(); };
  return access;
}

}  // namespace table_access_wiring
