// Frame extents on X11: a window manager that supports it answers _NET_REQUEST_FRAME_EXTENTS
// for a window not yet mapped by setting the window's _NET_FRAME_EXTENTS. The wait for that
// runs on a connection of its own, so that Qt's events are neither taken nor dispatched.
#include "FrameExtents.h"

#include <QGuiApplication>
#include <QWidget>

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {

namespace {

// A window manager answers within milliseconds; one that stays silent this long isn't
// waited for any longer, and the window opens without knowing its frame.
constexpr std::chrono::milliseconds kAnswerTime(1000);

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

struct Disconnect {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr));
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property's 32-bit values; empty when the window or the property isn't there.
std::vector<std::uint32_t> Values(xcb_connection_t* connection, xcb_window_t window,
                                  xcb_atom_t property, xcb_atom_t type) {
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr));
  if (!reply || reply->type != type || reply->format != 32) return {};
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

struct Atoms {
  xcb_atom_t supported, supportingCheck, request, extents;
};

// A window manager runs (its check window exists and names itself) and says it answers
// requests for frame extents.
bool ManagerAnswersRequests(xcb_connection_t* connection, xcb_window_t root, const Atoms& atoms) {
  const auto check = Values(connection, root, atoms.supportingCheck, XCB_ATOM_WINDOW);
  if (check.size() != 1) return false;
  if (Values(connection, check[0], atoms.supportingCheck, XCB_ATOM_WINDOW) != check) return false;
  const auto supported = Values(connection, root, atoms.supported, XCB_ATOM_ATOM);
  return std::find(supported.begin(), supported.end(), atoms.request) != supported.end();
}

std::optional<QMargins> Extents(xcb_connection_t* connection, xcb_window_t window,
                                const Atoms& atoms) {
  const auto values = Values(connection, window, atoms.extents, XCB_ATOM_CARDINAL);
  if (values.size() != 4) return std::nullopt;
  // The property runs left, right, top, bottom.
  return QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
}

// Waits until the window's extents are set or the answer time is up.
std::optional<QMargins> AwaitExtents(xcb_connection_t* connection, xcb_window_t window,
                                     const Atoms& atoms) {
  const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
  for (;;) {
    if (auto extents = Extents(connection, window, atoms)) return extents;
    bool changed = false;
    while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection)})
      changed |= (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
    if (changed) continue;
    if (xcb_connection_has_error(connection)) return std::nullopt;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
    poll(&readable, 1, int(left.count()));
  }
}

}  // namespace

std::optional<QMargins> FrameExtentsBeforeShowing(QWidget& window) {
  if (!qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) return std::nullopt;
  int screen = 0;
  const std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(nullptr, &screen));
  xcb_connection_t* const c = connection.get();
  if (xcb_connection_has_error(c)) return std::nullopt;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (; screens.rem > 1 && screen > 0; --screen) xcb_screen_next(&screens);
  const xcb_window_t root = screens.data->root;
  const Atoms atoms{Atom(c, "_NET_SUPPORTED"), Atom(c, "_NET_SUPPORTING_WM_CHECK"),
                    Atom(c, "_NET_REQUEST_FRAME_EXTENTS"), Atom(c, "_NET_FRAME_EXTENTS")};
  if (!ManagerAnswersRequests(c, root, atoms)) return std::nullopt;

  // Only now does the window need to exist in the window system.
  const auto id = xcb_window_t(window.winId());
  const std::uint32_t propertyChanges = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &propertyChanges);
  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = id;
  request.type = atoms.request;
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&request));
  xcb_flush(c);
  return AwaitExtents(c, id, atoms);
}

}  // namespace platform
