// The headless platform: the main window and its menu, random numbers, the tone, settings in a named folder.
#include "platform/headless/headless.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/common/profile.h"

// Holds the main window, its menu and the tones as plain fields that a test can read back, and
// passes settings on to the profile functions. BuildMenu fills two structures together, menu by
// identifier and menuOrder by title, and must run before the calls that change an item, since
// those ignore an identifier with no item. Single random draws use up scriptedRandom first and
// then turn to random_. Each settings call goes through SettingsPath, where an empty folder means
// that nothing is stored.
HeadlessPlatform::HeadlessPlatform(std::string folder) : settingsFolder(std::move(folder)) {
  window_.width = 640;
  window_.height = 480;
}

HeadlessPlatform::~HeadlessPlatform() = default;

std::string HeadlessPlatform::SettingsPath(const std::string& file) const {
  if (settingsFolder.empty()) return "";
  return settingsFolder + "/" + file;
}

// ---- main window and menu ----

HeadlessMenuItem& HeadlessMenu::operator[](int id) {
  // A negative identifier would turn into a huge index once cast to size_t, so it is refused
  // before the cast.
  if (id < 0) throw std::out_of_range("menu item " + std::to_string(id));
  if (size_t(id) >= items_.size()) {
    // Both vectors grow together, so one bounds check serves for both. Growing may move the items,
    // so a reference or pointer taken earlier must not be kept across a call with a new
    // identifier.
    items_.resize(size_t(id) + 1);
    present_.resize(size_t(id) + 1);
  }
  // Identifiers skipped by the growth stay 0 here, so find and count still report them as absent
  // although items_ has a slot for them.
  present_[size_t(id)] = 1;
  return items_[size_t(id)];
}

const HeadlessMenuItem& HeadlessMenu::at(int id) const {
  if (count(id) == 0) throw std::out_of_range("no menu item " + std::to_string(id));
  return items_[size_t(id)];
}

int HeadlessMenu::LastId() const {
  // Runs one above the index it tests, because an unsigned counter could not go below 0 to end the
  // loop.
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

// An item's identifier is its index in menuText, with closing empty strings counted too. For
// "File", "New", "-", "", "Help", "About", "" the titles are 0 and 4, and menuOrder holds 0: 1, 2
// and 4: 5. An empty string where a title is expected, or the end of the list, stops the reading.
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
    // When the item to follow is not in this menu, the search gives end() and the new one is
    // appended.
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

void HeadlessPlatform::SetMenuSwitch(int id) {
  if (HeadlessMenuItem* item = menu.find(id)) item->isSwitch = true;
}

void HeadlessPlatform::ModifyMenu(int id, const std::string& text, bool checked) {
  HeadlessMenuItem* item = menu.find(id);
  if (item == nullptr) return;
  item->text = text;
  item->checked = checked;
  // New text also makes a greyed item usable again, so a caller that wants it grey must call
  // EnableMenuItem afterwards.
  item->enabled = true;
}

// ---- random, tone, settings ----

int32_t HeadlessPlatform::RandomBelow(int32_t n) {
  if (!scriptedRandom.empty()) {
    int32_t v = scriptedRandom.front();
    scriptedRandom.pop_front();
    // The scripted value is used up even when n is 0 or less. The second remainder brings negative
    // values into range: -1 with n = 6 gives -1, then 5, then 5.
    return n <= 0 ? 0 : ((v % n) + n) % n;
  }
  return random_.Below(n);
}

void HeadlessPlatform::RandomBelowMany(int32_t n, int32_t* out, int count) {
  // The generator's bulk draw knows nothing of scripted values, so while some are left the base
  // class handles the whole request.
  if (!scriptedRandom.empty()) {
    Platform::RandomBelowMany(n, out, count);
    return;
  }
  random_.BelowMany(n, out, count);
}

void HeadlessPlatform::SkipRandom(int32_t n, int count) {
  // Same choice as in RandomBelowMany, so that skipping does not move the generator past draws
  // that are still scripted.
  if (!scriptedRandom.empty()) {
    Platform::SkipRandom(n, count);
    return;
  }
  random_.Skip(n, count);
}

void HeadlessPlatform::Tone(int frequency, int /*length*/) {
  // Below 20 Hz nothing is counted, but the wait still happens. toneVolumes gets one entry for
  // each counted tone, so the two stay in step.
  if (frequency >= 20) {
    ++tones;
    toneVolumes.push_back(toneVolume);
  }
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

bool HeadlessPlatform::WritePrivateProfileStrings(const std::string& section,
                                                  const std::vector<std::pair<std::string, std::string>>& entries,
                                                  const std::string& file, std::string& error) {
  const std::string path = SettingsPath(file);
  if (path.empty()) return true;  // a table without a settings folder keeps its settings nowhere
  const FileWriteResult written = WriteProfileStrings(path, section, entries);
  // error is written only on failure; after a success it still holds whatever the caller had in
  // it.
  if (!written.ok) error = FileWriteMessage(written, "the settings were not saved", path);
  return written.ok;
}

bool HeadlessPlatform::FileExists(const std::string& file) {
  const std::string path = SettingsPath(file);
  return !path.empty() && RegularFileExists(path);
}
