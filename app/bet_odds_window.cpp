// The Bet Odds window: a stake chooser, the table's settings, and one line per bet, cheapest first.
#include "app/bet_odds_window.h"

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

QPointer<BetOddsWindow> openWindow;

constexpr int kPaysWidth = 430;  // pixels of text in the Pays column

// `text` broken at blanks into lines no wider than `width` in `metrics` (a longer word keeps a line of its own).
QString Wrapped(const QString& text, const QFontMetrics& metrics, int width) {
  QString out, line;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
      out += line + QLatin1Char('\n');
      line = word;
    } else {
      line = longer;
    }
  }
  return out + line;
}

}  // namespace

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
  // Long payout texts and notes are broken into lines that fit the Pays column, never cut off.
  rows_->setUniformRowHeights(false);
  rows_->setTextElideMode(Qt::ElideNone);
  rows_->setSelectionMode(QAbstractItemView::NoSelection);
  rows_->setHeaderLabels({QStringLiteral("Bet"), QStringLiteral("Stake"), QStringLiteral("Odds"),
                          QStringLiteral("Expected net"), QStringLiteral("Edge %"), QStringLiteral("Per total staked"),
                          QStringLiteral("Edge %"), QStringLiteral("Pays")});
  rows_->header()->setStretchLastSection(true);
  layout->addWidget(rows_, 1);
  resize(950, 620);

  connect(stake_, &QSpinBox::valueChanged, this, [this] { Refresh(); });
  connect(duringPoint_, &QCheckBox::toggled, this, [this] { Refresh(); });
}

void BetOddsWindow::Refresh() {
  if (!platform_.MainWindowTakesInput()) {
    // The figures come from the game's own code, which is busy with a roll or a dialog: ask again soon.
    QPointer<BetOddsWindow> self(this);
    QTimer::singleShot(50, this, [self] {
      if (self) self->Refresh();
    });
    return;
  }
  const BetOddsContent content = source_(stake_->value(), duringPoint_->isChecked());
  settings_->setText(Q(content.settings));
  rows_->clear();
  for (const BetOddsRow& r : content.rows) {
    const QFontMetrics metrics(rows_->font());
    auto* item = new QTreeWidgetItem(
        rows_, {Q(r.bet), Q(r.stake), Q(r.odds), Q(r.expectedNet), Q(r.edgePercent), Q(r.perTotalStaked),
                Q(r.totalEdgePercent), Wrapped(Q(r.pays), metrics, kPaysWidth)});
    for (int c = 1; c <= 6; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    if (!r.note.empty()) {
      // The note sits under its bet's payout, in the column that wraps.
      auto* note = new QTreeWidgetItem(rows_);
      const int paysColumn = rows_->columnCount() - 1;
      QFont italic = note->font(paysColumn);
      italic.setItalic(true);
      note->setFont(paysColumn, italic);
      note->setText(paysColumn, Wrapped(Q(r.note), QFontMetrics(italic), kPaysWidth));
    }
  }
  for (int c = 0; c < rows_->columnCount() - 1; ++c) rows_->resizeColumnToContents(c);
}

BetOddsWindow* BetOddsWindow::Show(QtPlatform& platform, BetOddsSource source) {
  if (!openWindow) openWindow = new BetOddsWindow(platform, std::move(source));
  openWindow->Refresh();
  platform.ShowSideWindow(openWindow, QSize(480, 300));
  return openWindow;
}
