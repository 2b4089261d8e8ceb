// The Bet Odds window: every bet of the table with what it pays and its exact edge, for a chosen stake.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QSpinBox;
class QTreeWidget;
class QtPlatform;

// One line of the window, already in words and figures.
struct BetOddsRow {
  std::string bet, stake, pays, odds;            // odds: "" for the bet alone, else "1x" ... "3x", "3-4-5x"
  std::string expectedNet, edgePercent;          // per flat dollar
  std::string perTotalStaked, totalEdgePercent;  // with odds only
  std::string note;                              // where the bet pays otherwise than a casino's
};
struct BetOddsContent {
  std::string title = "Bet Odds";  // the window's title: the table's name beside "Bet Odds" at a chosen table
  std::string settings;            // the table's settings and what the figures mean, one line
  std::vector<BetOddsRow> rows;
};
// The content for a stake and a moment of the hand (a point just set, or the come-out roll).
using BetOddsSource = std::function<BetOddsContent(int stake, bool duringPoint)>;

class BetOddsWindow : public QWidget {
 public:
  static constexpr int kDefaultStake = 10;
  BetOddsWindow(QtPlatform& platform, BetOddsSource source);

  // Fills the window again for its stake and the game's current settings; waits until the game is
  // at rest in its main loop when asked during a roll or a dialog.
  void Refresh();
  QSpinBox* Stake() const { return stake_; }
  QTreeWidget* Rows() const { return rows_; }

  // Opens the one window (or raises it) and fills it.
  static BetOddsWindow* Show(QtPlatform& platform, BetOddsSource source);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The payouts and notes broken into lines as wide as the room the Pays column has now.
  void WrapPays();
  QtPlatform& platform_;
  BetOddsSource source_;
  QSpinBox* stake_ = nullptr;
  QCheckBox* duringPoint_ = nullptr;
  QLabel* settings_ = nullptr;
  QTreeWidget* rows_ = nullptr;
  int wrappedTo_ = 0;  // the width the Pays column's lines were last broken to
};
