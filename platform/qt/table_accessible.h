// The table as accessible objects: each bet area, the rack's chips and the table's labels, told to screen readers.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QtPlatform;

// Qt's accessibility headers are included in the .cpp only: their enum Event would meet the game's macro.
enum class TableItemKind : uint8_t { Area, Button, Label };

// One object of the table as the player's screen reader sees it. The platform knows nothing of what
// it says: the executable's start-up gives every item, read from the game.
struct TableItem {
  TableItemKind kind = TableItemKind::Label;  // told as a cell, a push button, a static text
  QString name, value;
  std::function<QString()> describe;  // its description, asked for when a screen reader reads it (the hover tip)
  QRect rect;                         // in table pixels
  QPoint click{-1, -1};               // where its action clicks the table; none for a label
  QString action;                     // "Bet", "Press"; empty for a label
  bool enabled = true;                // a click there bets on it now
  int place = -1;                     // the keyboard's place it stands on (-1: none)
  bool announce = false;              // a change of it is spoken at once (the dice)
};
using TableItemSource = std::function<std::vector<TableItem>()>;

// Installs the accessible table for the platform's table widget: its children are the items the source
// gives (always as many, in the same order). Refresh() reads them again and tells screen readers of every
// change; the platform's keyboard focus is told as the focus of the item on that place.
class TableAccessibility : public QObject {
 public:
  TableAccessibility(QtPlatform& platform, TableItemSource source);
  ~TableAccessibility() override;
  TableAccessibility(const TableAccessibility&) = delete;
  TableAccessibility& operator=(const TableAccessibility&) = delete;

  void Refresh();
  // Speaks a line at once, whatever has the focus: a notification shown to screen readers.
  void Announce(const QString& line);
  // What a dialog of the game says in words: its title, its text and its choices with their count.
  static QString DialogWords(const QWidget* dialog, bool withTitle);
  // A refresh once the events now pending are handled (many changes come together: one reading).
  void RefreshSoon();
  const std::vector<TableItem>& Items() const { return items_; }
  QtPlatform& Platform() const { return platform_; }
  int FocusedItem() const;  // the item on the keyboard's place, -1 when the table has not the focus

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool IsGameDialog(const QWidget* widget) const;  // one of the numbered dialogs
  static void TellPlaces(QWidget* dialog);

 private:
  QtPlatform& platform_;
  TableItemSource source_;
  std::vector<TableItem> items_;
  std::vector<unsigned> ids_;  // each item's registered interface (its QAccessible::Id)
  bool refreshPending_ = false;
  int lastFocus_ = -1;
  unsigned notification_ = 0;  // the interface of the notification that Announce() shows
  QString announced_;          // the line it shows
  friend class TableAccessibleWidget;
};
