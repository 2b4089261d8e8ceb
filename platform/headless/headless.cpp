// The headless platform: pictures as RGB32 buffers, scripted events, answered dialogs, recorded calls.
#include "platform/headless/headless.h"

#include <algorithm>
#include <cstdlib>

#include "platform/common/profile.h"

namespace {

int PictureSide(const std::string& name, int& height) {
  if (name == "ZANDEKTAB") return height = 480, 640;
  if (name == "ZANDEKLOGO") return height = 38, 160;
  if (name == "1" || name == "5" || name == "25" || name == "100" || name == "BG") return height = 22, 22;
  if (name == "ONE" || name == "TWO" || name == "THREE" || name == "FOUR" || name == "FIVE" || name == "SIX")
    return height = 50, 50;
  if (name == "ON" || name == "OFF" || name == "POINTRBG") return height = 37, 37;
  if (name == "ICON") return height = 32, 32;
  return height = 0, 0;
}

Colour NameColour(const std::string& name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h & 0xFFFFFFu;
}

}  // namespace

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
  auto it = menu.find(id);
  if (it != menu.end()) it->second.enabled = enabled;
}

void HeadlessPlatform::ModifyMenu(int id, const std::string& text, bool checked) {
  auto it = menu.find(id);
  if (it == menu.end()) return;
  it->second.text = text;
  it->second.checked = checked;
  it->second.enabled = true;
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

// ---- pictures and drawing ----

Picture HeadlessPlatform::AddPicture(const HeadlessImage& image) {
  Picture p = nextPicture_++;
  pictures_[p] = image;
  return p;
}

const HeadlessImage* HeadlessPlatform::FindPicture(Picture picture) const {
  auto it = pictures_.find(picture);
  return it == pictures_.end() ? nullptr : &it->second;
}

Picture HeadlessPlatform::LoadPicture(const std::string& resourceName) {
  int height = 0;
  int width = PictureSide(resourceName, height);
  if (width == 0) return 0;
  // A stand-in of the right size: a colour of its own, white outside a centred disc for the
  // chips and the puck, and the matching white-on-black disc for their masks.
  HeadlessImage image;
  image.width = width;
  image.height = height;
  image.pixels.assign(size_t(width) * size_t(height), NameColour(resourceName));
  const bool disc = width == 22 || width == 37;
  const bool mask = resourceName == "BG" || resourceName == "POINTRBG";
  if (disc) {
    const int r = width / 2;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const int dx = 2 * x + 1 - width, dy = 2 * y + 1 - height;
        const bool inside = dx * dx + dy * dy <= 4 * r * r;
        Colour& c = image.At(x, y);
        if (mask)
          c = inside ? 0xFFFFFF : 0x000000;
        else if (!inside)
          c = 0xFFFFFF;
      }
  }
  ++picturesLoaded;
  return AddPicture(image);
}

void HeadlessPlatform::DeletePicture(Picture picture) {
  if (pictures_.erase(picture) != 0) ++picturesDeleted;
}

HeadlessImage* HeadlessPlatform::Target() {
  if (target_ == 0) return &window_;
  HeadlessDialog* d = FindDialog(target_ / 1000);
  if (d == nullptr) return nullptr;
  HeadlessControl* c = d->Find(target_ % 1000);
  return c == nullptr || c->kind != ControlPictureArea ? nullptr : &c->surface;
}

void HeadlessPlatform::Record(const DrawCall& call) {
  if (!recordDrawing) return;
  DrawCall c = call;
  c.target = target_;
  drawCalls.push_back(c);
}

Picture HeadlessPlatform::CapturePicture(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  HeadlessImage image;
  if (!drawingEnabled) return AddPicture(image);  // nothing is drawn, so nothing needs keeping
  image.width = x2 - x1 + 1;
  image.height = y2 - y1 + 1;
  image.pixels.assign(size_t(image.width) * size_t(image.height), 0);
  const int left = std::max(x1, 0), right = std::min(x2, window_.width - 1);
  for (int y = 0; y < image.height && left <= right; ++y) {
    const int sy = y1 + y;
    if (sy < 0 || sy >= window_.height) continue;
    std::copy_n(window_.Row(left, sy), right - left + 1, &image.At(left - x1, y));
  }
  return AddPicture(image);
}

void HeadlessPlatform::PutPicture(int x, int y, Picture picture, RasterOp op) {
  if (!drawingEnabled && !recordDrawing) return;  // nothing drawn and nothing kept: nothing to do
  DrawCall call{"PutPicture", x, y, 0, 0, picture, op, "", 0};
  const HeadlessImage* source = FindPicture(picture);
  if (source != nullptr) {
    call.width = source->width;
    call.height = source->height;
  }
  Record(call);
  HeadlessImage* target = Target();
  if (!drawingEnabled || source == nullptr || target == nullptr) return;
  const int left = std::max(0, -x), right = std::min(source->width, target->width - x);  // source columns
  for (int sy = 0; sy < source->height; ++sy) {
    const int ty = y + sy;
    if (ty < 0 || ty >= target->height) continue;
    if (op == SRCCOPY) {
      if (left < right) std::copy_n(source->Row(left, sy), right - left, &target->At(x + left, ty));
      continue;
    }
    for (int sx = 0; sx < source->width; ++sx) {
      const int tx = x + sx;
      if (tx < 0 || tx >= target->width) continue;
      Colour& d = target->At(tx, ty);
      const Colour s = source->At(sx, sy);
      d = op == SRCPAINT ? (d | s) : op == SRCAND ? (d & s) : s;
    }
  }
}

void HeadlessPlatform::PutPicturePart(Picture picture, int x, int y, int width, int height) {
  if (!drawingEnabled && !recordDrawing) return;  // nothing drawn and nothing kept: nothing to do
  Record(DrawCall{"PutPicturePart", x, y, width, height, picture, SRCCOPY, "", 0});
  const HeadlessImage* source = FindPicture(picture);
  HeadlessImage* target = Target();
  if (!drawingEnabled || source == nullptr || target == nullptr) return;
  const int left = std::max(x, 0);
  const int right = std::min({x + width, target->width, source->width});
  for (int ty = std::max(y, 0); ty < y + height && ty < target->height && ty < source->height; ++ty)
    if (left < right) std::copy_n(source->Row(left, ty), right - left, &target->At(left, ty));
}

Colour HeadlessPlatform::PixelColour(int x, int y) {
  HeadlessImage* target = Target();
  if (target == nullptr || x < 0 || y < 0 || x >= target->width || y >= target->height) return 0;
  return target->At(x, y);
}

void HeadlessPlatform::FillRect(HeadlessImage& image, int x1, int y1, int x2, int y2, Colour colour) {
  for (int y = std::max(y1, 0); y <= y2 && y < image.height; ++y)
    for (int x = std::max(x1, 0); x <= x2 && x < image.width; ++x) image.At(x, y) = colour;
}

void HeadlessPlatform::TextOut(int x, int y, const std::string& text) {
  if (!drawingEnabled && !recordDrawing) return;  // nothing drawn and nothing kept: nothing to do
  Record(DrawCall{"TextOut", x, y, int(text.size()) * AverageCharWidth(), LineHeight(), 0, SRCCOPY, text, 0});
  HeadlessImage* target = Target();
  if (!drawingEnabled || target == nullptr || text.empty()) return;
  // Each character is its cell in the background colour with a bar of the text colour when it is not blank.
  for (size_t i = 0; i < text.size(); ++i) {
    const int cx = x + int(i) * AverageCharWidth();
    FillRect(*target, cx, y, cx + AverageCharWidth() - 1, y + LineHeight() - 1, backColour_);
    if (text[i] != ' ')
      FillRect(*target, cx + 1, y + 3, cx + AverageCharWidth() - 2, y + LineHeight() - 4, textColour_);
  }
}

void HeadlessPlatform::LineTo(int x, int y) {
  Record(DrawCall{"LineTo", penX_, penY_, x, y, 0, SRCCOPY, "", 0});
  HeadlessImage* target = Target();
  if (drawingEnabled && target != nullptr) {
    // horizontal and vertical lines exactly; others by steps (the end point is not drawn)
    const int dx = x - penX_, dy = y - penY_;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    for (int i = 0; i < steps; ++i) {
      const int px = penX_ + (steps == 0 ? 0 : dx * i / steps), py = penY_ + (steps == 0 ? 0 : dy * i / steps);
      if (px >= 0 && py >= 0 && px < target->width && py < target->height) target->At(px, py) = pen_;
    }
  }
  penX_ = x;
  penY_ = y;
}

void HeadlessPlatform::Rectangle(int x1, int y1, int x2, int y2) {
  if (!drawingEnabled && !recordDrawing) return;  // nothing drawn and nothing kept: nothing to do
  Record(DrawCall{"Rectangle", x1, y1, x2, y2, 0, SRCCOPY, "", 0});
  HeadlessImage* target = Target();
  if (!drawingEnabled || target == nullptr) return;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (!hollowBrush_) FillRect(*target, x1, y1, x2, y2, brush_);
  FillRect(*target, x1, y1, x2, y1, pen_);
  FillRect(*target, x1, y2, x2, y2, pen_);
  FillRect(*target, x1, y1, x1, y2, pen_);
  FillRect(*target, x2, y1, x2, y2, pen_);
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
