#include <windows.h>

#include <dwmapi.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "native_frame.h"

namespace minaseria {
namespace {

bool OnWindows() {
  return QGuiApplication::platformName() == QLatin1String("windows");
}

// The frame between `outer` (in screen coordinates) and the window's client area.
QMargins FrameAround(HWND window, const RECT& outer) {
  RECT client{};
  POINT origin{0, 0};
  GetClientRect(window, &client);
  ClientToScreen(window, &origin);
  return QMargins(origin.x - outer.left, origin.y - outer.top,
                  outer.right - (origin.x + client.right),
                  outer.bottom - (origin.y + client.bottom));
}

}  // namespace

// Qt leaves out the outer part of the borders, where the window is resized: the desktop window
// manager of Windows 8 and later draws it invisible (Qt's figure, in logical pixels, may be a
// device pixel off at a scale such as 125 %). Without that composition (Wine, whose dwmapi
// reports none) the borders are drawn whole and count. On another platform (offscreen) the
// window is no Windows window, and Qt's frame is all there is.
QMargins NativeFrameMargins(QWindow& window) {
  BOOL composed = FALSE;
  if (!OnWindows() || (SUCCEEDED(DwmIsCompositionEnabled(&composed)) && composed)) {
    return QtFrameMargins(window);
  }
  const auto handle = reinterpret_cast<HWND>(window.winId());
  RECT outer{};
  GetWindowRect(handle, &outer);
  return FrameAround(handle, outer);
}

// Windows knows the frame as soon as the native window exists: nothing to ask beforehand.
void AskForFrame(QWindow& /*window*/) {}

// The monitor's work area, which leaves out the taskbar, in the physical pixels in which a
// program that knows each monitor's scale (as Qt's are) gets it.
QRect NativeWorkArea(const QScreen& screen) {
  if (!OnWindows()) return QtWorkArea(screen);
  const QPoint centre = DeviceRect(screen.geometry(), ScaleOf(screen)).center();
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromPoint(POINT{centre.x(), centre.y()}, MONITOR_DEFAULTTONEAREST),
                       &monitor)) {
    return QtWorkArea(screen);
  }
  const RECT& work = monitor.rcWork;
  return QRect(work.left, work.top, work.right - work.left, work.bottom - work.top);
}

}  // namespace minaseria
