// Game > Table Rules...: the presets and a rule file to choose from, the choice remembered, the caption kept.
#include "app/main_table_rules.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <memory>

#include "app/window_owner.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/version.h"
#include "platform/qt/qt_platform.h"
#include "shell/shell.h"

namespace {

// Offers the table presets and rule files in a dialog, passes the choice to ChooseTableRules and
// keeps the main window's title in step with the rules in force. WireTableRules installs the
// command, applies the remembered choice and adds the listeners. Those listeners and an accepted
// dialog both end in KeepCaption, which compares the rules last shown, kept in
// TheWindow().caption, with the current table's.
QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The caption follows the table whenever a game starts or a roll settles (a session played may change it).
void KeepCaption() {
  // The rules objects are compared by address, so the title is set again only when the table holds
  // another object. The window may be gone by the time a listener calls.
  if (TheWindow().caption.window.isNull() || TheWindow().caption.rules == CurrentTable().rules.get()) return;
  TheWindow().caption.rules = CurrentTable().rules.get();
  TheWindow().caption.window->setWindowTitle(Q(TableCaption()));
}

void TableRulesCommand() {
  OpenTableRulesDialog();
}

}  // namespace

std::string TableCaption() {
  const std::string own = "ZANDEK! version " ZANDEK_VERSION;
  const TableRules& rules = Rules();
  return rules.IsClassic() ? own : own + " - " + rules.name + " table";
}

void OpenTableRulesDialog() {
  QWidget* window = TheWindow().platform != nullptr ? WindowPlatform().MainWindow() : nullptr;
  QDialog dialog(window);
  dialog.setWindowTitle(QStringLiteral("Table Rules"));
  auto* form = new QFormLayout(&dialog);
  auto* table = new QComboBox(&dialog);
  table->setObjectName(QStringLiteral("table"));
  for (const TablePreset& preset : TablePresets()) {
    TableRules rules;
    RuleFileError error;
    // A preset that does not load is left out of the list. The item's data is the key that
    // ChooseTableRules gets.
    if (LoadTableRules(preset.key, rules, error)) table->addItem(Q(rules.name), QString::fromLatin1(preset.key));
  }
  // The empty data marks the entry that opens the file chooser; the handler below tells it by
  // that.
  table->addItem(QStringLiteral("Rule file..."), QString());
  const QString now = Q(Rules().key);
  int at = table->findData(now);
  if (at < 0) {
    // a rule file chosen before
    table->insertItem(table->count() - 1, QFileInfo(now).fileName(), now);
    // Inserted before "Rule file...", which stays last: with three presets the new entry goes in
    // at 3, the count becomes 5 and 5 - 2 selects it.
    at = table->count() - 2;
  }
  table->setCurrentIndex(at);
  // The activated signal comes from the user's choice only, so the setCurrentIndex calls inside do
  // not call this handler again.
  QObject::connect(table, &QComboBox::activated, &dialog, [table, &dialog](int index) {
    if (!table->itemData(index).toString().isEmpty()) return;
    const QString file = QFileDialog::getOpenFileName(&dialog, QStringLiteral("Rule File"), QString(),
                                                      QStringLiteral("Rule files (*.table);;All files (*)"));
    if (file.isEmpty()) {
      table->setCurrentIndex(0);
      return;
    }
    // Takes the place of "Rule file...", which moves down one and can be chosen again for another
    // file.
    table->insertItem(index, QFileInfo(file).fileName(), file);
    table->setCurrentIndex(index);
  });
  form->addRow(QStringLiteral("&Table"), table);
  auto* note = new QLabel(QStringLiteral("A new game starts at the table chosen."), &dialog);
  form->addRow(note);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  form->addRow(buttons);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  // Nothing has touched the table up to here, so Cancel leaves the rules as they were.
  if (dialog.exec() != QDialog::Accepted) return;
  std::string why;
  if (!ChooseTableRules(table->currentData().toString().toStdString(), why)) {
    QMessageBox::warning(window, QStringLiteral("Table Rules"), Q(why));
    return;
  }
  KeepCaption();
}

void WireTableRules(QtPlatform& platform) {
  TheWindow().platform = &platform;
  TheWindow().caption.window = platform.MainWindow();
  // Null matches no rules object, so the first KeepCaption sets the title.
  TheWindow().caption.rules = nullptr;
  InstallMenuCommand(kMenuTableRules, TableRulesCommand);
  // The help's pay lines are the table's.
  platform.helpFilter = [](const std::string& page) { return FillPayLines(page, Rules()); };
  const QSettings ini(Q(QtPlatform::SettingsFolder()) + QStringLiteral("/Zandek!.ini"), QSettings::IniFormat);
  const std::string remembered =
      ini.value(QString::fromLatin1(kTableRulesSection) + QLatin1Char('/') + QString::fromLatin1(kTableRulesKey))
          .toString()
          .toStdString();
  std::string why;
  // The warning waits for the event loop, since a message box opened here would hold up the rest
  // of the wiring. The text is captured by copy because why is gone by then.
  if (!remembered.empty() && !UseTableRules(remembered, why))
    QTimer::singleShot(
        0, [why] { QMessageBox::warning(TheWindow().caption.window, QStringLiteral("Table Rules"), Q(why)); });
  TableListeners& l = CurrentTable().listeners;
  // The caption's address marks these entries as its own, as the session marks its listeners with
  // its address.
  l.tableEvent.push_back({&TheWindow().caption, [](TableEvent event, int32_t, int32_t) {
                            if (event == TableEvent::NewGame || event == TableEvent::Opened) KeepCaption();
                          }});
  l.rollSettled.push_back({&TheWindow().caption, [] { KeepCaption(); }});
  QTimer::singleShot(0, [] { KeepCaption(); });  // once the window is up, and the journal's game resumed
}
