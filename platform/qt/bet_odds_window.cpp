// The Bet Odds window: a stake chooser, the table's settings, and one line per bet, cheapest first.
#include "platform/qt/bet_odds_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/qt/qt_platform.h"

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// Closing the window deletes it (WA_DeleteOnClose), and QPointer then turns null by itself, so the
// next Show builds a new window instead of touching a dead one.
QPointer<BetOddsWindow> openWindow;

}  // namespace

// Builds the controls only: the settings line and the rows stay empty until Refresh runs.
BetOddsWindow::BetOddsWindow(QtPlatform& platform, BetOddsSource source)
    : QWidget(nullptr, Qt::Window), platform_(platform), source_(std::move(source)) {
  setWindowTitle(QStringLiteral("Bet Odds"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(GameFont());

  auto* layout = new QVBoxLayout(this);
  auto* choose = new QHBoxLayout;
  choose->addWidget(new QLabel(QStringLiteral("Stake on each bet: $"), this));
  stake_ = new QSpinBox(this);
  stake_->setRange(1, 10000);
  stake_->setValue(kDefaultStake);
  choose->addWidget(stake_);
  duringPoint_ = new QCheckBox(QStringLiteral("Placed as a point is set"), this);
  choose->addSpacing(16);
  choose->addWidget(duringPoint_);
  choose->addStretch(1);
  layout->addLayout(choose);
  settings_ = new QLabel(this);
  settings_->setWordWrap(true);
  layout->addWidget(settings_);

  rows_ = new QTreeWidget(this);
  rows_->setRootIsDecorated(false);
  rows_->setUniformRowHeights(true);
  rows_->setSelectionMode(QAbstractItemView::NoSelection);
  rows_->setHeaderLabels({QStringLiteral("Bet"), QStringLiteral("Stake"), QStringLiteral("Odds"),
                          QStringLiteral("Expected net"), QStringLiteral("Edge %"), QStringLiteral("Per total staked"),
                          QStringLiteral("Edge %"), QStringLiteral("Pays")});
  rows_->header()->setStretchLastSection(true);
  layout->addWidget(rows_, 1);
  resize(900, 620);

  // Connected after setValue above, so the default stake does not call Refresh while the window is
  // still being built.
  connect(stake_, &QSpinBox::valueChanged, this, [this] { Refresh(); });
  connect(duringPoint_, &QCheckBox::toggled, this, [this] { Refresh(); });
}

// Rebuilds the settings line and all rows from the source, or puts the work off while the main
// window takes no input.
void BetOddsWindow::Refresh() {
  if (!platform_.MainWindowTakesInput()) {
    // The figures come from the game's own code, which is busy with a roll or a dialog: ask again soon.
    QPointer<BetOddsWindow> self(this);
    // The stake and check box are read only once the source can be asked, so a late retry shows
    // the latest choice. With this as context, the timer's call is dropped if the window goes
    // first.
    QTimer::singleShot(50, this, [self] {
      if (self) self->Refresh();
    });
    return;
  }
  const BetOddsContent content = source_(stake_->value(), duringPoint_->isChecked());
  settings_->setText(Q(content.settings));
  rows_->clear();
  for (const BetOddsRow& r : content.rows) {
    auto* item = new QTreeWidgetItem(rows_, {Q(r.bet), Q(r.stake), Q(r.odds), Q(r.expectedNet), Q(r.edgePercent),
                                             Q(r.perTotalStaked), Q(r.totalEdgePercent), Q(r.pays)});
    // Columns 1 to 6 hold figures; Bet (0) and Pays (7) keep the default alignment.
    for (int c = 1; c <= 6; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    if (!r.note.empty()) {
      // A note is a top-level row of its own below its bet, so a row's index is not the bet's
      // index in content.rows.
      auto* note = new QTreeWidgetItem(rows_, {QStringLiteral("    ") + Q(r.note)});
      // Takes effect only on an item already in the tree, which the constructor's rows_ argument
      // sees to.
      note->setFirstColumnSpanned(true);
      QFont italic = note->font(0);
      italic.setItalic(true);
      note->setFont(0, italic);
    }
  }
  // Of the eight columns, 0 to 6 are fitted; the last stretches over the remaining width.
  for (int c = 0; c < rows_->columnCount() - 1; ++c) rows_->resizeColumnToContents(c);
}

// At most one window is open. If one already is, it keeps its first platform and source, and the
// new arguments go unused. The pointer returned dangles once the player closes the window.
BetOddsWindow* BetOddsWindow::Show(QtPlatform& platform, BetOddsSource source) {
  if (!openWindow) openWindow = new BetOddsWindow(platform, std::move(source));
  openWindow->Refresh();
  openWindow->show();
  openWindow->raise();
  openWindow->activateWindow();
  return openWindow;
}
