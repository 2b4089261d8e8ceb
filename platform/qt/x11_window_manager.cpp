// Window properties over the X11 connection Qt already has.
#include "platform/qt/x11_window_manager.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef ZANDEK_WITH_XCB
#include <xcb/xcb.h>
#endif

namespace x11 {

#ifdef ZANDEK_WITH_XCB
namespace {

// The connection is Qt's own, so nothing here closes it. It is null when there is no
// QGuiApplication or Qt runs on another platform than X11, and each caller checks for that first.
xcb_connection_t* Connection() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  // The 0 is only_if_exists: a name the server does not know yet is created, so XCB_ATOM_NONE
  // comes back only when the request itself failed. Each call waits for the server's answer.
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return a;
}

// The first 32-bit items of the property on the window, at most `most`; none when it is not set.
std::vector<uint32_t> Property(xcb_connection_t* c, xcb_window_t window, const char* name, uint32_t most) {
  std::vector<uint32_t> items;
  const xcb_atom_t property = Atom(c, name);
  if (property == XCB_ATOM_NONE) return items;
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, most), nullptr);
  // An unset property is still answered, with type none. The format must be 32 because the bytes
  // are read as uint32_t below.
  if (reply != nullptr && reply->type != XCB_ATOM_NONE && reply->format == 32) {
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    // The length is in bytes: four frame extents come as 16, which gives 4 items.
    items.assign(values, values + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return items;
}

}  // namespace

bool WindowManagerRuns() {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return true;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  return screen == nullptr || !Property(c, screen->root, "_NET_SUPPORTING_WM_CHECK", 1).empty();
}

bool FramedWithoutFrame(QWidget* window) {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return false;
  const std::vector<uint32_t> extents = Property(c, xcb_window_t(window->winId()), "_NET_FRAME_EXTENTS", 4);
  // An unset property gives an empty list, which differs from four zeros, so a silent window
  // manager yields false.
  return extents == std::vector<uint32_t>(4, 0);
}

void MarkUnminimisable(QWidget* window) {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return;
  const xcb_atom_t property = Atom(c, "_NET_WM_WINDOW_TYPE");
  // The order is the order of preference, and replacing the property drops whatever types it held
  // before.
  const xcb_atom_t types[] = {Atom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR"), Atom(c, "_NET_WM_WINDOW_TYPE_DIALOG")};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), property, XCB_ATOM_ATOM, 32, 2, types);
  // xcb only queues the change; without the flush it could still lie in the buffer when the window
  // is mapped.
  xcb_flush(c);
}

#else

bool WindowManagerRuns() {
  return true;
}
bool FramedWithoutFrame(QWidget*) {
  return false;
}
void MarkUnminimisable(QWidget*) {}

#endif

}  // namespace x11
