// The headless platform's dialogs and message box: built in memory, answered by a responder.
#include <algorithm>

#include "platform/headless/headless.h"

// Keeps each open dialog in dialogs_ under its number, with its controls in the order they were
// added. OpenDialog must come before AddControl and the other calls, which do nothing or return an
// empty answer for an unknown dialog. Changes to texts and check boxes are also queued as events
// through PushChange, and CloseDialog takes a dialog's own events out of the queue again. Alert
// empties that queue entirely before it asks for an answer.
HeadlessControl* HeadlessDialog::Find(int id) {
  for (HeadlessControl& c : controls)
    if (c.id == id) return &c;
  return nullptr;
}

HeadlessDialog* HeadlessPlatform::FindDialog(int number) {
  auto it = dialogs_.find(number);
  return it == dialogs_.end() ? nullptr : &it->second;
}

void HeadlessPlatform::OpenDialog(int dialog, int x, int y, int width, int height, const std::string& title) {
  HeadlessDialog& d = dialogs_[dialog];
  // A dialog still open under this number is replaced whole: its controls, focus and shown flag
  // all go.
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
  // Group numbers follow the order of adding: start, button, start, button gives 1, 1, 2, 2. A
  // radio button with no group before it opens group 1, and other kinds keep 0, which means no
  // group.
  if (kind == ControlRadioGroupStart) c.group = lastGroup + 1;
  if (kind == ControlRadioButton) c.group = lastGroup == 0 ? 1 : lastGroup;
  if (kind == ControlPictureArea) {
    // At least one pixel each way, so the surface has a buffer that matches its size even for a
    // control of size 0.
    c.surface.width = std::max(width, 1);
    c.surface.height = std::max(height, 1);
    c.surface.pixels.assign(size_t(c.surface.width) * size_t(c.surface.height), 0xFFFFFF);
  }
  // Adding may move the controls already there, so a pointer from Find does not outlast this call.
  d->controls.push_back(std::move(c));
}

void HeadlessPlatform::ShowDialog(int dialog) {
  if (HeadlessDialog* d = FindDialog(dialog)) {
    d->shown = true;
    // The title is logged at each showing and stays in the log after the dialog is closed.
    dialogTitlesShown.push_back(d->title);
  }
}

void HeadlessPlatform::CloseDialog(int dialog) {
  // Records of a dialog that no longer exists mean nothing.
  std::erase_if(events, [dialog](const ScriptedEvent& e) {
    return (e.event.eventKind == EventControl || e.event.eventKind == EventMenu) && e.event.eventDialog == dialog &&
           e.event.eventWindow == dialog;
  });
  dialogs_.erase(dialog);
  // target_ holds dialog * 1000 + control, so 3005 belongs to dialog 3. Drawing goes back to the
  // main window when its target closes.
  if (target_ / 1000 == dialog) target_ = 0;
}

void HeadlessPlatform::FocusControl(int dialog, int id) {
  if (HeadlessDialog* d = FindDialog(dialog)) d->focus = id;
}

int HeadlessPlatform::FocusedControl(int dialog) {
  HeadlessDialog* d = FindDialog(dialog);
  // 0 stands both for an unknown dialog and for one where no control has the focus yet.
  return d == nullptr ? 0 : d->focus;
}

void HeadlessPlatform::SetCheck(int dialog, int id, bool checked) {
  HeadlessDialog* d = FindDialog(dialog);
  if (d == nullptr) return;
  HeadlessControl* c = d->Find(id);
  if (c == nullptr) return;
  // Marking a radio button clears its whole group, itself included, and the last line then sets
  // it. Clearing a mark leaves the others alone, so a group can end up with none marked.
  if (checked && c->group != 0) {
    for (HeadlessControl& other : d->controls)
      if (other.group == c->group) other.checked = false;
  }
  if (c->kind == ControlCheckBox && c->checked != checked) PushChange(dialog, id);  // a check box tells its change
  // Stored last, because the test for a change needs the old mark.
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
  HeadlessControl* c = d->Find(id);
  if (c == nullptr) return;
  // An edit field (or a percentage) tells a change of its text, as a window system's does.
  if ((c->kind == ControlEdit || c->kind == ControlPercent) && c->text != text) PushChange(dialog, id);
  c->text = text;
  // The selection is dropped even when the text is the same and no change was queued.
  c->textSelected = false;
}

void HeadlessPlatform::EnableControl(int dialog, int id, bool enabled) {
  HeadlessDialog* d = FindDialog(dialog);
  if (d == nullptr) return;
  if (HeadlessControl* c = d->Find(id)) c->enabled = enabled;
}

void HeadlessPlatform::SelectControlText(int dialog, int id) {
  HeadlessDialog* d = FindDialog(dialog);
  if (d == nullptr) return;
  if (HeadlessControl* c = d->Find(id)) c->textSelected = true;
}

int HeadlessPlatform::Alert(AlertIcon icon, const std::string& text, int defaultButton, const std::string& labels,
                            const std::string& caption) {
  // Pending events are taken without calling the handlers.
  events.clear();
  HeadlessAlert a{icon, text, defaultButton, labels, caption};
  // Recorded before the responder runs, so it can already find this alert in the list. It is
  // handed the local copy, which stays valid if a nested Alert makes the list grow.
  alerts.push_back(a);
  // A count rather than a flag, so that a responder which raises another alert leaves the outer
  // wait in force.
  ++waits_;
  const int button = alertResponder ? alertResponder(a) : defaultButton;
  --waits_;
  return button;
}
