// The headless platform: scripted events, answered dialogs, recorded calls, settings in a named folder.
#include "platform/headless/headless.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/common/profile.h"

HeadlessControl* HeadlessDialog::Find(int id) {
  for (HeadlessControl& c : controls)
    if (c.id == id) return &c;
  return nullptr;
}

HeadlessPlatform::HeadlessPlatform(std::string folder) : settingsFolder(std::move(folder)) {
  window_.width = 640;
  window_.height = 480;
  window_.pixels.assign(640 * 480, 0);
}

HeadlessPlatform::~HeadlessPlatform() = default;

std::string HeadlessPlatform::SettingsPath(const std::string& file) const {
  if (settingsFolder.empty()) return "";
  return settingsFolder + "/" + file;
}

// ---- events ----

// Every scripted event keeps the mouse as it is when it is taken.
void HeadlessPlatform::PushRecord(EventKind kind, int item, int dialog, int control, int window) {
  ScriptedEvent e;
  e.event.eventKind = kind;
  e.event.eventItem = item;
  e.event.eventDialog = dialog;
  e.event.eventControl = control;
  e.event.eventWindow = window;
  e.buttonsAfter = buttons_;
  PushEvent(e);
}

bool HeadlessPlatform::MainWindowTakesInput() const {
  if (waits_ > 0 || !mainWindowEnabled) return false;
  for (const auto& [number, d] : dialogs_)
    if (d.shown) return false;
  return true;
}

void HeadlessPlatform::PushEvent(const ScriptedEvent& e) {
  // Input for the main window that arrives while something waits is dropped; the mouse still moves.
  if (IsMainWindowInput(e.event) && !MainWindowTakesInput()) {
    ++droppedInput;
    TakeMouse(e);
    return;
  }
  events.push_back(e);
}

void HeadlessPlatform::TakeMouse(const ScriptedEvent& e) {
  buttons_ = e.buttonsAfter;
  if (e.x >= 0) mouseX_ = e.x;
  if (e.y >= 0) mouseY_ = e.y;
}

void HeadlessPlatform::Wait() {
  if (!duringWait) return;
  ++waits_;
  duringWait(*this);
  --waits_;
}

void HeadlessPlatform::WaitForMouseRelease() {
  ++waits_;
  if (duringWait) duringWait(*this);
  // What is scripted meanwhile is taken without a handler; when nothing is left the button is let go.
  while (MouseButtons() != 0) {
    if (events.empty()) {
      buttons_ = 0;
      continue;
    }
    const ScriptedEvent e = events.front();
    events.pop_front();
    if (IsMainWindowInput(e.event)) ++droppedInput;
    TakeMouse(e);
  }
  --waits_;
}

void HeadlessPlatform::PushMenu(int item) {
  PushRecord(EventMenu, item, 0, 0, 1);
}
void HeadlessPlatform::PushControl(int dialog, int control) {
  PushRecord(EventControl, control, dialog, control, dialog);
}
void HeadlessPlatform::PushEnter(int dialog) {
  PushRecord(EventMenu, 1, dialog, 0, dialog);
}
void HeadlessPlatform::PushEscape(int dialog) {
  PushRecord(EventMenu, DialogCancelCommand, dialog, 0, dialog);
}
void HeadlessPlatform::PushPaint() {
  PushRecord(EventPaint, 0, 0, 0, 1);
}
void HeadlessPlatform::PushClose() {
  PushRecord(EventClose, 0, 0, 0, 1);
}

void HeadlessPlatform::SetMouse(int32_t buttons, int32_t x, int32_t y) {
  buttons_ = buttons;
  mouseX_ = x;
  mouseY_ = y;
}

void HeadlessPlatform::ScriptRandom(std::initializer_list<int32_t> values) {
  for (int32_t v : values) scriptedRandom.push_back(v);
}

void HeadlessPlatform::SetHandlers(Handler menuHandler, Handler generalHandler) {
  menuHandler_ = menuHandler;
  generalHandler_ = generalHandler;
}

void HeadlessPlatform::PollEvent() {
  Event = EventRecord{};
  if (events.empty()) {
    // A shown dialog is answered: by the responder, else by pressing its default button.
    HeadlessDialog* open = nullptr;
    for (auto& [number, d] : dialogs_)
      if (d.shown) open = &d;
    if (open != nullptr) {
      if (dialogResponder) dialogResponder(*this, open->number);
      if (events.empty()) {
        int button = 0;
        for (const HeadlessControl& c : open->controls)
          if (c.kind == ControlDefaultPushButton && button == 0) button = c.id;
        for (const HeadlessControl& c : open->controls)
          if (c.kind == ControlPushButton && button == 0) button = c.id;
        if (button != 0) {
          open->focus = open->focus != 0 ? open->focus : button;
          PushControl(open->number, button);
        }
      }
    } else if (buttons_ != 0) {
      buttons_ = 0;  // a held button is released when nothing else is scripted
    } else if (closeWhenIdle) {
      PushClose();
    }
  }
  if (events.empty()) return;
  ScriptedEvent e = events.front();
  events.pop_front();
  TakeMouse(e);
  // Scripted before a dialog opened and taken by its loop: the main window's input is dropped unseen.
  if (IsMainWindowInput(e.event) && !MainWindowTakesInput()) {
    ++droppedInput;
    return;
  }
  Event = e.event;
  if (Event.eventKind == EventControl) {
    if (HeadlessDialog* d = FindDialog(Event.eventDialog)) d->focus = Event.eventControl;
  }
  if (Event.eventKind == EventMenu) {
    if (menuHandler_ != nullptr) menuHandler_();
  } else if (generalHandler_ != nullptr) {
    generalHandler_();
  }
}

// ---- main window and menu ----

HeadlessMenuItem& HeadlessMenu::operator[](int id) {
  if (id < 0) throw std::out_of_range("menu item " + std::to_string(id));
  if (size_t(id) >= items_.size()) {
    items_.resize(size_t(id) + 1);
    present_.resize(size_t(id) + 1);
  }
  present_[size_t(id)] = true;
  return items_[size_t(id)];
}

const HeadlessMenuItem& HeadlessMenu::at(int id) const {
  if (count(id) == 0) throw std::out_of_range("no menu item " + std::to_string(id));
  return items_[size_t(id)];
}

int HeadlessMenu::LastId() const {
  for (size_t id = present_.size(); id > 0; --id)
    if (present_[id - 1]) return int(id - 1);
  return -1;
}

bool HeadlessPlatform::OpenMainWindow(int x, int y, int width, int height, const std::string& title) {
  mainWindowOpen = true;
  mainX = x;
  mainY = y;
  mainWidth = width;
  mainHeight = height;
  mainWindowTitle = title;
  return true;
}

void HeadlessPlatform::BuildMenu(const std::vector<std::string>& menuText, const std::vector<AddedMenuItem>& added) {
  menuBuiltFrom = menuText;
  menu.clear();
  menuOrder.clear();
  size_t i = 0;
  while (i < menuText.size() && !menuText[i].empty()) {
    const int title = int(i);
    HeadlessMenuItem titleItem;
    titleItem.text = menuText[i];
    titleItem.popupTitle = true;
    titleItem.menu = title;
    menu[title] = titleItem;
    std::vector<int>& order = menuOrder[title];
    ++i;
    while (i < menuText.size() && !menuText[i].empty()) {
      HeadlessMenuItem item;
      item.text = menuText[i];
      item.separator = menuText[i] == "-";
      item.menu = title;
      menu[int(i)] = item;
      order.push_back(int(i));
      ++i;
    }
    ++i;  // the empty string that closes the popup
  }
  for (const AddedMenuItem& extra : added) {
    auto title = menuOrder.find(extra.menu);
    if (title == menuOrder.end()) continue;  // no such menu
    HeadlessMenuItem item;
    item.text = extra.text;
    item.menu = extra.menu;
    menu[extra.id] = item;
    // Right after the item it follows and the items added there before it; else at the end.
    std::vector<int>& order = title->second;
    auto at = std::find(order.begin(), order.end(), extra.after);
    if (at != order.end())
      for (++at; at != order.end() && size_t(*at) >= menuText.size();) ++at;
    order.insert(at, extra.id);
  }
}

void HeadlessPlatform::EnableMenuItem(int id, bool enabled) {
  if (HeadlessMenuItem* item = menu.find(id)) item->enabled = enabled;
}

void HeadlessPlatform::SetMenuShortcuts(int id, const std::string& keys) {
  if (HeadlessMenuItem* item = menu.find(id)) item->shortcuts = keys;
}

void HeadlessPlatform::ModifyMenu(int id, const std::string& text, bool checked) {
  HeadlessMenuItem* item = menu.find(id);
  if (item == nullptr) return;
  item->text = text;
  item->checked = checked;
  item->enabled = true;
}

// ---- dialogs ----

HeadlessDialog* HeadlessPlatform::FindDialog(int number) {
  auto it = dialogs_.find(number);
  return it == dialogs_.end() ? nullptr : &it->second;
}

void HeadlessPlatform::OpenDialog(int dialog, int x, int y, int width, int height, const std::string& title) {
  HeadlessDialog& d = dialogs_[dialog];
  d = HeadlessDialog{};
  d.number = dialog;
  d.x = x;
  d.y = y;
  d.width = width;
  d.height = height;
  d.title = title;
}

void HeadlessPlatform::AddControl(int dialog, int id, ControlKind kind, const std::string& text, int x, int y,
                                  int width, int height) {
  HeadlessDialog* d = FindDialog(dialog);
  if (d == nullptr) return;
  HeadlessControl c;
  c.id = id;
  c.kind = kind;
  c.text = text;
  c.x = x;
  c.y = y;
  c.width = width;
  c.height = height;
  int lastGroup = 0;
  for (const HeadlessControl& other : d->controls) lastGroup = std::max(lastGroup, other.group);
  if (kind == ControlRadioGroupStart) c.group = lastGroup + 1;
  if (kind == ControlRadioButton) c.group = lastGroup == 0 ? 1 : lastGroup;
  if (kind == ControlPictureArea) {
    c.surface.width = std::max(width, 1);
    c.surface.height = std::max(height, 1);
    c.surface.pixels.assign(size_t(c.surface.width) * size_t(c.surface.height), 0xFFFFFF);
  }
  d->controls.push_back(std::move(c));
}

void HeadlessPlatform::ShowDialog(int dialog) {
  if (HeadlessDialog* d = FindDialog(dialog)) {
    d->shown = true;
    dialogTitlesShown.push_back(d->title);
  }
}

void HeadlessPlatform::CloseDialog(int dialog) {
  dialogs_.erase(dialog);
  if (target_ / 1000 == dialog) target_ = 0;
}

void HeadlessPlatform::FocusControl(int dialog, int id) {
  if (HeadlessDialog* d = FindDialog(dialog)) d->focus = id;
}

int HeadlessPlatform::FocusedControl(int dialog) {
  HeadlessDialog* d = FindDialog(dialog);
  return d == nullptr ? 0 : d->focus;
}

void HeadlessPlatform::SetCheck(int dialog, int id, bool checked) {
  HeadlessDialog* d = FindDialog(dialog);
  if (d == nullptr) return;
  HeadlessControl* c = d->Find(id);
  if (c == nullptr) return;
  if (checked && c->group != 0) {
    for (HeadlessControl& other : d->controls)
      if (other.group == c->group) other.checked = false;
  }
  c->checked = checked;
}

bool HeadlessPlatform::IsChecked(int dialog, int id) {
  HeadlessDialog* d = FindDialog(dialog);
  if (d == nullptr) return false;
  HeadlessControl* c = d->Find(id);
  return c != nullptr && c->checked;
}

std::string HeadlessPlatform::ControlText(int dialog, int id) {
  HeadlessDialog* d = FindDialog(dialog);
  if (d == nullptr) return "";
  HeadlessControl* c = d->Find(id);
  return c == nullptr ? "" : c->text;
}

void HeadlessPlatform::SetControlText(int dialog, int id, const std::string& text) {
  HeadlessDialog* d = FindDialog(dialog);
  if (d == nullptr) return;
  if (HeadlessControl* c = d->Find(id)) c->text = text;
}

int HeadlessPlatform::Alert(AlertIcon icon, const std::string& text, int defaultButton, const std::string& labels,
                            const std::string& caption) {
  // Pending events are taken without calling the handlers.
  events.clear();
  HeadlessAlert a{icon, text, defaultButton, labels, caption};
  alerts.push_back(a);
  ++waits_;
  const int button = alertResponder ? alertResponder(a) : defaultButton;
  --waits_;
  return button;
}

// ---- random, tone, settings ----

int32_t HeadlessPlatform::RandomBelow(int32_t n) {
  if (!scriptedRandom.empty()) {
    int32_t v = scriptedRandom.front();
    scriptedRandom.pop_front();
    return n <= 0 ? 0 : ((v % n) + n) % n;
  }
  return random_.Below(n);
}

void HeadlessPlatform::Tone(int frequency, int /*length*/) {
  if (frequency >= 20) ++tones;
  Wait();
}

int HeadlessPlatform::GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                                           const std::string& file) {
  const std::string path = SettingsPath(file);
  return path.empty() ? defaultValue : ReadProfileInt(path, section, key, defaultValue);
}

void HeadlessPlatform::WritePrivateProfileString(const std::string& section, const std::string& key,
                                                 const std::string& value, const std::string& file) {
  const std::string path = SettingsPath(file);
  if (!path.empty()) WriteProfileString(path, section, key, value);
}

bool HeadlessPlatform::FileExists(const std::string& file) {
  const std::string path = SettingsPath(file);
  return !path.empty() && RegularFileExists(path);
}
