// The headless platform's events: the scripted queue, the handlers, the mouse, and the input dropped while it waits.
#include "platform/headless/headless.h"

// Every scripted event keeps the mouse as it is when it is taken.
void HeadlessPlatform::PushRecord(EventKind kind, int item, int dialog, int control, int window, bool takesFocus) {
  ScriptedEvent e;
  e.event.eventKind = kind;
  e.event.eventItem = item;
  e.event.eventDialog = dialog;
  e.event.eventControl = control;
  e.event.eventWindow = window;
  e.buttonsAfter = buttons_;
  e.takesFocus = takesFocus;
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
void HeadlessPlatform::PushChange(int dialog, int control) {
  PushRecord(EventControl, control, dialog, control, dialog, false);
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
        const HeadlessControl* button = nullptr;
        for (const HeadlessControl& c : open->controls)
          if (c.kind == ControlDefaultPushButton && button == nullptr) button = &c;
        for (const HeadlessControl& c : open->controls)
          if (c.kind == ControlPushButton && button == nullptr) button = &c;
        if (button != nullptr && !button->enabled) {
          PushEscape(open->number);
        } else if (button != nullptr) {
          open->focus = open->focus != 0 ? open->focus : button->id;
          PushControl(open->number, button->id);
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
  if (Event.eventKind == EventControl && e.takesFocus) {
    if (HeadlessDialog* d = FindDialog(Event.eventDialog)) d->focus = Event.eventControl;
  }
  if (Event.eventKind == EventMenu) {
    if (menuHandler_ != nullptr) menuHandler_();
  } else if (generalHandler_ != nullptr) {
    generalHandler_();
  }
}
