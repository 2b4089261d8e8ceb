// The menus' items told to screen readers: names without the shown shortcut, switches as checkable.
#include "platform/qt/menu_accessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>

namespace {

// This dynamic property is set by MarkMenuSwitch and read back by IsSwitch, so an action can count
// as a switch without being checkable, which would change how Qt draws it.
constexpr const char* kSwitchProperty = "zandekMenuSwitch";

// A mouse button as the menus abbreviate it ("R Btn"), in words.
QString ButtonInWords(const QString& shown) {
  // The pattern is anchored at both ends, so only a text that is wholly a button changes: "r btn"
  // becomes "Right button", while "Ctrl+R" comes back as it was.
  static const QRegularExpression button(QStringLiteral("^([LMR])\\s*Btn$"), QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = button.match(shown);
  if (!match.hasMatch()) return shown;
  const QChar side = match.captured(1).at(0).toUpper();
  const QString which = side == QLatin1Char('L')   ? QStringLiteral("Left")
                        : side == QLatin1Char('M') ? QStringLiteral("Middle")
                                                   : QStringLiteral("Right");
  return which + QStringLiteral(" button");
}

QString WithoutMnemonic(const QString& text) {
  // "&&" is a drawn "&"; a lone "&" marks the keyboard letter.
  QString out;
  for (int i = 0; i < text.size(); ++i) {
    // The ++i steps over the marker, and the character after it is copied unexamined: "&Help"
    // gives "Help" and "R&&D" gives "R&D". A lone "&" at the very end is dropped.
    if (text[i] == QLatin1Char('&') && ++i >= text.size()) break;
    out += text[i];
  }
  return out;
}

// Finds the first "&" that is not half of a "&&" pair: "R&oll" gives 'o'. Without one the result
// is a null QChar.
QChar MnemonicLetter(const QString& text) {
  for (int i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return text[i + 1].toLower();
  }
  return {};
}

// An action can be held by several objects; the first popup menu that lists it wins. A title held
// only by the menu bar yields null, so Factory leaves it to Qt.
QMenu* OwnerMenu(QAction* action) {
  for (QObject* object : action->associatedObjects())
    if (auto* menu = qobject_cast<QMenu*>(object); menu != nullptr && menu->actions().contains(action)) return menu;
  return nullptr;
}

// A popup menu: its children are its items as below, whatever their role (Qt's own menu takes only items
// told as menu items, and a switch is told as a check box).
class MenuAccessible : public QAccessibleWidget {
 public:
  explicit MenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

  int childCount() const override { return Menu()->actions().size(); }
  // Indices are positions in the menu's action list, separators included; childCount, indexOfChild
  // and MenuAccessible::parent must go on counting the same way.
  QAccessibleInterface* child(int index) const override {
    const QList<QAction*> actions = Menu()->actions();
    return index >= 0 && index < actions.size() ? QAccessible::queryAccessibleInterface(actions[index]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr ? int(Menu()->actions().indexOf(qobject_cast<QAction*>(child->object()))) : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // The point arrives in screen coordinates, but actionAt expects the menu's own.
    QAction* action = Menu()->actionAt(Menu()->mapFromGlobal(QPoint(x, y)));
    return action != nullptr && !action->isSeparator() ? QAccessible::queryAccessibleInterface(action) : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    const QString text = QAccessibleWidget::text(t);
    if (!text.isEmpty() || t != QAccessible::Name) return text;
    return WordsOfMenuText(Menu()->title()).name;
  }
  // The item that opens it: a title of the menu bar, or an item of another menu.
  QAccessibleInterface* parent() const override {
    // The menu's own action is looked up in each bar or menu that holds it, and that holder's
    // accessible child at the same index is the parent. A menu opened from no such holder falls
    // back to Qt's answer.
    QAction* opener = Menu()->menuAction();
    for (QObject* object : opener != nullptr ? opener->associatedObjects() : QList<QObject*>{}) {
      auto* holder = qobject_cast<QWidget*>(object);
      if (holder == nullptr || (!qobject_cast<QMenu*>(holder) && !qobject_cast<QMenuBar*>(holder))) continue;
      const int index = int(holder->actions().indexOf(opener));
      if (index < 0) continue;
      if (QAccessibleInterface* outer = QAccessible::queryAccessibleInterface(holder)) return outer->child(index);
    }
    return QAccessibleWidget::parent();
  }

 private:
  QMenu* Menu() const { return static_cast<QMenu*>(widget()); }
};

// One item of a popup menu (not a title of the menu bar: Qt's own serves those).
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  MenuItemAccessible(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

  bool isValid() const override { return !action_.isNull() && !menu_.isNull(); }
  QObject* object() const override { return action_; }
  QWindow* window() const override { return menu_ ? menu_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu_.data()); }
  // An item that opens a menu holds it.
  QAccessibleInterface* child(int index) const override {
    return index == 0 && isValid() && action_->menu() != nullptr
               ? QAccessible::queryAccessibleInterface(action_->menu())
               : nullptr;
  }
  int childCount() const override { return isValid() && action_->menu() != nullptr ? 1 : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // The only possible child is the submenu, always at index 0.
    return child != nullptr && isValid() && action_->menu() != nullptr && child->object() == action_->menu() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    const MenuItemWords words = WordsOfMenuText(action_->text());
    switch (t) {
      case QAccessible::Name:
        return words.name;
      case QAccessible::Accelerator:
        return Accelerator(words);
      default:
        return {};
    }
  }

  QRect rect() const override {
    if (!isValid()) return {};
    // actionGeometry is relative to the menu, so the menu's screen origin is added.
    return menu_->actionGeometry(action_).translated(menu_->mapToGlobal(QPoint(0, 0)));
  }

  QAccessible::Role role() const override {
    if (!isValid()) return QAccessible::MenuItem;
    if (action_->isSeparator()) return QAccessible::Separator;
    // Qt's bridge tells no "checkable" state, and a screen reader says "not checked" only of a check box:
    // a switch is told as one, checked or not.
    return IsSwitch() ? QAccessible::CheckBox : QAccessible::MenuItem;
  }

  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    if (!menu_->isVisible() || !action_->isVisible()) s.invisible = true;
    if (menu_->activeAction() == action_) s.focused = true;
    s.focusable = !action_->isSeparator();
    if (action_->isSeparator() || !action_->isEnabled()) s.disabled = true;
    // Checkable comes from IsSwitch and not from the action alone, so that a marked switch agrees
    // with the check box told by role().
    s.checkable = IsSwitch();
    s.checked = action_->isChecked();
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    // The cast matters: the action interface is the second base, at another address than the
    // first, and a void pointer carries no type to correct it later.
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override {
    if (!isValid() || action_->isSeparator()) return {};
    // One action is offered, depending on whether the item opens a submenu; doAction and
    // keyBindingsForAction go by these same names.
    return {action_->menu() != nullptr ? showMenuAction() : pressAction()};
  }
  void doAction(const QString& name) override {
    if (!isValid() || !action_->isEnabled()) return;
    // Triggering emits the action's signal, so its handlers run as when the player chooses the
    // item.
    if (name == pressAction()) action_->trigger();
    if (name == showMenuAction()) menu_->setActiveAction(action_);
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (!isValid() || !actionNames().contains(name)) return {};
    // A screen reader reads "letter;path;accelerator".
    const QChar letter = MnemonicLetter(action_->text());
    // The middle field, the path, stays empty: "R&oll   R Btn" with no shortcut of its own gives
    // "o;;Right button".
    return {QString(letter) + QLatin1Char(';') + QLatin1Char(';') + Accelerator(WordsOfMenuText(action_->text()))};
  }

 private:
  // Dereferences the action without a check, as Accelerator does; callers must test isValid()
  // first.
  bool IsSwitch() const { return action_->isCheckable() || action_->property(kSwitchProperty).toBool(); }

  // The shortcut shown in the text comes before the action's own: "R Btn" in the text and F5 on
  // the action give "Right button, F5".
  QString Accelerator(const MenuItemWords& words) const {
    QStringList ways;
    if (!words.shortcut.isEmpty()) ways << words.shortcut;
    if (!action_->shortcut().isEmpty()) ways << action_->shortcut().toString(QKeySequence::NativeText);
    return ways.join(QStringLiteral(", "));
  }

  // Both pointers turn null when Qt destroys their objects. A screen reader may still hold this
  // interface then, which is why the methods test isValid() before using them.
  QPointer<QMenu> menu_;
  QPointer<QAction> action_;
};

// Qt calls this for objects of every kind; null means "not ours" and lets it try its other
// factories. Qt's accessibility cache takes ownership of a returned interface.
QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* popup = qobject_cast<QMenu*>(object)) return new MenuAccessible(popup);
  auto* action = qobject_cast<QAction*>(object);
  if (action == nullptr) return nullptr;
  QMenu* menu = OwnerMenu(action);
  return menu != nullptr ? new MenuItemAccessible(menu, action) : nullptr;
}

}  // namespace

MenuItemWords WordsOfMenuText(const QString& text) {
  // A tab or at least two blanks separate name from shortcut, so a single space stays in the name,
  // as in "Play Session".
  static const QRegularExpression gap(QStringLiteral("\\t|\\s{2,}"));
  const QString plain = WithoutMnemonic(text);
  const QRegularExpressionMatch match = gap.match(plain);
  if (!match.hasMatch()) return {plain.trimmed(), {}};
  // The match positions refer to the text already stripped of "&". In "Roll   R Btn" the gap spans
  // 4 to 7, leaving "Roll" and "R Btn".
  return {plain.left(match.capturedStart()).trimmed(), ButtonInWords(plain.mid(match.capturedEnd()).trimmed())};
}

void MarkMenuSwitch(QAction* action) {
  if (action != nullptr) action->setProperty(kSwitchProperty, true);
}

void InstallMenuAccessibility() {
  // The static's initialiser runs on the first call only, which keeps the factory from being
  // installed again.
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}
