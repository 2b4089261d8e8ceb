// Choosing the table's rules: a preset or a rule file, remembered in the settings; a bad file keeps the table.
#include <memory>
#include <string>

#include "display/resets.h"
#include "model/command.h"
#include "model/game_state.h"
#include "model/table_rules.h"
#include "shell/shell.h"

bool UseTableRules(const std::string& keyOrPath, std::string& why) {
  TableRules rules;
  RuleFileError error;
  if (!LoadTableRules(keyOrPath, rules, error)) {
    why = error.Message() + "; the table stays " + Rules().name;
    return false;
  }
  CurrentTable().rules = std::make_shared<const TableRules>(std::move(rules));
  return true;
}

bool ChooseTableRules(const std::string& keyOrPath, std::string& why) {
  if (!UseTableRules(keyOrPath, why)) return false;
  WritePrivateProfileString(kTableRulesSection, kTableRulesKey, keyOrPath, "Zandek!.ini");
  // A new game at the new table, as after the configuration dialog: the table chosen is the answer, and
  // the session writes its new game from it.
  Command chosen;
  chosen.kind = Command::Table;
  if (!Rules().IsClassic()) chosen.rules = WriteTableRules(Rules());
  TellAnswered(chosen);
  NewGame();
  return true;
}
