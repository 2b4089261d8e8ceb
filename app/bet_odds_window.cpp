// The Bet Odds window: a stake chooser, the table's settings, and one line per bet, cheapest first.
#include "app/bet_odds_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/window_owner.h"
#include "platform/qt/qt_platform.h"

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

constexpr int kPaysWidth = 430;         // pixels of text in the Pays column, where the window has room
constexpr int kLeastPays = 150;         // and the least it is given in a narrow window
constexpr int kCellMargin = 12;         // what a cell takes beside its text
constexpr int kRawText = Qt::UserRole;  // a Pays cell's text before it is broken into lines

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
  rows_->viewport()->installEventFilter(this);  // a narrower window breaks the payouts into more lines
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
  setWindowTitle(Q(content.title));
  settings_->setText(Q(content.settings));
  rows_->clear();
  const int paysColumn = rows_->columnCount() - 1;
  for (const BetOddsRow& r : content.rows) {
    auto* item = new QTreeWidgetItem(rows_, {Q(r.bet), Q(r.stake), Q(r.odds), Q(r.expectedNet), Q(r.edgePercent),
                                             Q(r.perTotalStaked), Q(r.totalEdgePercent)});
    item->setData(paysColumn, kRawText, Q(r.pays));
    // Every cell at the top of its row, beside the first line of a payout broken into several.
    for (int c = 0; c <= paysColumn; ++c)
      item->setTextAlignment(c, (c >= 1 && c <= 6 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    if (!r.note.empty()) {
      // The note sits under its bet's payout, in the column that wraps.
      auto* note = new QTreeWidgetItem(rows_);
      QFont italic = rows_->font();  // the list's own (an item's is the application's until set)
      italic.setItalic(true);
      note->setFont(paysColumn, italic);
      note->setData(paysColumn, kRawText, Q(r.note));
    }
  }
  for (int c = 0; c < paysColumn; ++c) rows_->resizeColumnToContents(c);
  wrappedTo_ = 0;
  WrapPays();
}

void BetOddsWindow::WrapPays() {
  const int paysColumn = rows_->columnCount() - 1;
  int others = 0;
  for (int c = 0; c < paysColumn; ++c) others += rows_->columnWidth(c);
  const double scale = font().pixelSize() > 0 ? font().pixelSize() / double(GameFont().pixelSize()) : 1.0;
  const int width = std::clamp(rows_->viewport()->width() - others - int(kCellMargin * scale), int(kLeastPays * scale),
                               int(kPaysWidth * scale));
  if (width == wrappedTo_) return;
  wrappedTo_ = width;
  for (int i = 0; i < rows_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = rows_->topLevelItem(i);
    const QFontMetrics metrics(item->font(paysColumn));
    item->setText(paysColumn, Wrapped(item->data(paysColumn, kRawText).toString(), metrics, width));
  }
  rows_->doItemsLayout();  // every row as high as its lines now
}

bool BetOddsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == rows_->viewport() && event->type() == QEvent::Resize) WrapPays();
  return QWidget::eventFilter(watched, event);
}

BetOddsWindow* BetOddsWindow::Show(QtPlatform& platform, BetOddsSource source) {
  QPointer<BetOddsWindow>& open = TheWindow().betOdds;
  if (!open) open = new BetOddsWindow(platform, std::move(source));
  const QFont was = open->font();
  open->Refresh();
  platform.ShowSideWindow(open, QSize(480, 300));
  if (open->font() != was) open->Refresh();  // in proportion to the table now: its rows anew
  return open;
}
