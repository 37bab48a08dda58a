#include "native_frame.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

namespace minaseria {
namespace {

// A window manager that answers the request does so in its next pass through its event loop,
// a millisecond or two on an idle desktop and a few of its compositor's frames on a busy one,
// and the wait ends with the answer. Only a window manager that lists the request and never
// answers it costs the whole wait: a fifth of a second from the moment the window asked, barely
// noticed when a game starts, while one that is slow at a busy moment, at login, still gets its
// frame counted.
constexpr std::chrono::milliseconds kAnswerWait{200};
// Each look is one round trip to the X server; the answer is taken at most this late.
constexpr std::chrono::milliseconds kLookInterval{2};

using Clock = std::chrono::steady_clock;

// On the window from the request until its answer is taken: when the answer is due, in
// nanoseconds of the steady clock, or 0 where no answer will come.
constexpr char kFrameDueProperty[] = "minaseria-frame-answer-due";

constexpr xcb_atom_t kNoAtom = XCB_ATOM_NONE;
constexpr xcb_window_t kNoWindow = XCB_WINDOW_NONE;

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using Owned = std::unique_ptr<Reply, FreeReply>;

struct FrameAtoms {
  xcb_atom_t supported = kNoAtom;
  xcb_atom_t request = kNoAtom;
  xcb_atom_t extents = kNoAtom;
  xcb_atom_t workArea = kNoAtom;
};

xcb_intern_atom_cookie_t AskAtom(xcb_connection_t* x, std::string_view name) {
  return xcb_intern_atom(x, 0, static_cast<std::uint16_t>(name.size()), name.data());
}

xcb_atom_t AtomOf(xcb_connection_t* x, xcb_intern_atom_cookie_t cookie) {
  const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(x, cookie, nullptr));
  return reply ? reply->atom : kNoAtom;
}

// All asked before any answer is awaited: one round trip.
FrameAtoms InternFrameAtoms(xcb_connection_t* x) {
  const xcb_intern_atom_cookie_t supported = AskAtom(x, "_NET_SUPPORTED");
  const xcb_intern_atom_cookie_t request = AskAtom(x, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_intern_atom_cookie_t extents = AskAtom(x, "_NET_FRAME_EXTENTS");
  const xcb_intern_atom_cookie_t workArea = AskAtom(x, "_NET_WORKAREA");
  return {AtomOf(x, supported), AtomOf(x, request), AtomOf(x, extents), AtomOf(x, workArea)};
}

xcb_window_t RootOf(xcb_connection_t* x, xcb_window_t window) {
  const Owned<xcb_get_geometry_reply_t> reply(
      xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr));
  return reply ? reply->root : kNoWindow;
}

// Whether the window manager lists `atom` in the root window's _NET_SUPPORTED. Without a window
// manager there is no such list.
bool WindowManagerSupports(xcb_connection_t* x, xcb_window_t root, xcb_atom_t supported,
                           xcb_atom_t atom) {
  constexpr std::uint32_t kAtomsPerReply = 1024;
  std::uint32_t offset = 0;
  for (;;) {
    const Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        x, xcb_get_property(x, 0, root, supported, XCB_ATOM_ATOM, offset, kAtomsPerReply),
        nullptr));
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32) return false;
    const auto* listed = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const auto count =
        static_cast<std::uint32_t>(xcb_get_property_value_length(reply.get())) / sizeof(xcb_atom_t);
    if (std::find(listed, listed + count, atom) != listed + count) return true;
    if (reply->bytes_after == 0 || count == 0) return false;
    offset += count;
  }
}

// EWMH's _NET_REQUEST_FRAME_EXTENTS for `window`, sent to the root window with the masks a window
// manager selects there.
void RequestFrameExtents(xcb_connection_t* x, xcb_window_t root, xcb_window_t window,
                         const FrameAtoms& atoms) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = atoms.request;
  xcb_send_event(x, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(x);
}

// The first four cardinals of `property` on `window`, or none where it has fewer.
std::optional<std::array<int, 4>> FourCardinals(xcb_connection_t* x, xcb_window_t window,
                                                xcb_atom_t property) {
  const Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      x, xcb_get_property(x, 0, window, property, XCB_ATOM_CARDINAL, 0, 4), nullptr));
  if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 || reply->value_len != 4) {
    return std::nullopt;
  }
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return std::array<int, 4>{static_cast<int>(values[0]), static_cast<int>(values[1]),
                            static_cast<int>(values[2]), static_cast<int>(values[3])};
}

// _NET_FRAME_EXTENTS as the window manager set it on `window`: left, right, top, bottom.
std::optional<QMargins> FrameExtentsOf(xcb_connection_t* x, xcb_window_t window,
                                       const FrameAtoms& atoms) {
  const std::optional<std::array<int, 4>> sides = FourCardinals(x, window, atoms.extents);
  if (!sides) return std::nullopt;
  return QMargins((*sides)[0], (*sides)[2], (*sides)[1], (*sides)[3]);
}

// Qt reads its events on a thread of its own, so the answer's property change is not ours to
// wait for: the property itself is looked at until it is there.
std::optional<QMargins> AwaitFrameExtents(xcb_connection_t* x, xcb_window_t window,
                                          const FrameAtoms& atoms, Clock::time_point deadline) {
  for (;;) {
    if (std::optional<QMargins> frame = FrameExtentsOf(x, window, atoms)) return frame;
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kLookInterval);
  }
}

// Sends the request where the window manager lists it; when its answer is due, or none.
std::optional<Clock::time_point> RequestFrame(xcb_connection_t* x, xcb_window_t window) {
  const FrameAtoms atoms = InternFrameAtoms(x);
  const xcb_window_t root = RootOf(x, window);
  if (root == kNoWindow || !WindowManagerSupports(x, root, atoms.supported, atoms.request)) {
    return std::nullopt;
  }
  RequestFrameExtents(x, root, window, atoms);
  return Clock::now() + kAnswerWait;
}

void RememberFrameRequest(QWindow& window, std::optional<Clock::time_point> due) {
  const qint64 nanoseconds =
      due ? std::chrono::duration_cast<std::chrono::nanoseconds>(due->time_since_epoch()).count()
          : 0;
  window.setProperty(kFrameDueProperty, nanoseconds);
}

// The frame the window manager says it will give `window` once it maps it, asked for now unless
// it was asked for already; none where there is no window manager that can say so, or it does
// not answer in time. Each request is answered once: a later call asks anew.
QMargins FrameTheWindowManagerWillGive(xcb_connection_t* x, QWindow& window) {
  const auto id = static_cast<xcb_window_t>(window.winId());
  if (!window.property(kFrameDueProperty).isValid()) {
    RememberFrameRequest(window, RequestFrame(x, id));
  }
  const qint64 due = window.property(kFrameDueProperty).toLongLong();
  window.setProperty(kFrameDueProperty, QVariant());
  if (due == 0) return {};
  const Clock::time_point deadline{std::chrono::nanoseconds(due)};
  return AwaitFrameExtents(x, id, InternFrameAtoms(x), deadline).value_or(QMargins());
}

// The root window of the connection's first screen, where the window manager keeps the work area.
xcb_window_t FirstRoot(xcb_connection_t* x) {
  const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x));
  return screens.rem > 0 ? screens.data->root : kNoWindow;
}

// Qt's xcb connection; none on another platform. The offscreen platform, which may open an X
// display for its GL, answers as X11 too, but with no connection and no X windows.
xcb_connection_t* XcbConnection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace

// Once the window is shown, the window manager keeps _NET_FRAME_EXTENTS up to date; one that
// sets none (it reparents the window and says nothing) leaves Qt's own figure, which it takes
// from the parent window.
QMargins NativeFrameMargins(QWindow& window) {
  xcb_connection_t* x = XcbConnection();
  if (x == nullptr) return QtFrameMargins(window);
  if (!window.isVisible()) return FrameTheWindowManagerWillGive(x, window);
  const auto id = static_cast<xcb_window_t>(window.winId());
  return FrameExtentsOf(x, id, InternFrameAtoms(x)).value_or(QtFrameMargins(window));
}

void AskForFrame(QWindow& window) {
  xcb_connection_t* x = XcbConnection();
  if (x == nullptr) return;
  RememberFrameRequest(window, RequestFrame(x, static_cast<xcb_window_t>(window.winId())));
}

// A window manager keeps one work area for the whole desktop (_NET_WORKAREA of its first
// virtual desktop, as Qt reads it); each of several screens has its part of it. Without a window
// manager the screen is all work area.
QRect NativeWorkArea(const QScreen& screen) {
  xcb_connection_t* x = XcbConnection();
  if (x == nullptr) return QtWorkArea(screen);
  const QRect whole = DeviceRect(screen.geometry(), ScaleOf(screen));
  const std::optional<std::array<int, 4>> area =
      FourCardinals(x, FirstRoot(x), InternFrameAtoms(x).workArea);
  if (!area) return whole;
  const QRect workArea((*area)[0], (*area)[1], (*area)[2], (*area)[3]);
  // One screen is the whole root window, whose size Qt's logical one may round.
  if (QGuiApplication::screens().size() == 1) return workArea;
  const QRect part = workArea & whole;
  return part.isEmpty() ? whole : part;
}

}  // namespace minaseria
