#include <windows.h>

#include <dwmapi.h>

#include <QtGui/qpa/qplatformwindow.h>
#include <QGuiApplication>
#include <QWindow>

#include "native_frame.h"

namespace minaseria {
namespace {

// The window's rectangle around its client area, as Windows gives it.
QMargins WholeFrame(HWND window) {
  RECT whole{};
  RECT client{};
  POINT origin{0, 0};
  GetWindowRect(window, &whole);
  GetClientRect(window, &client);
  ClientToScreen(window, &origin);
  return QMargins(origin.x - whole.left, origin.y - whole.top,
                  whole.right - (origin.x + client.right),
                  whole.bottom - (origin.y + client.bottom));
}

}  // namespace

// Qt leaves out the outer part of the borders, where the window is resized: the desktop window
// manager of Windows 8 and later draws it invisible. Without that composition (Wine, whose
// dwmapi reports none) the borders are drawn whole and count. On another platform (offscreen)
// the window is no Windows window, and Qt's frame is all there is.
QMargins NativeFrameMargins(QWindow& window) {
  BOOL composed = FALSE;
  if (QGuiApplication::platformName() != QLatin1String("windows") ||
      (SUCCEEDED(DwmIsCompositionEnabled(&composed)) && composed)) {
    return window.handle()->frameMargins();
  }
  return WholeFrame(reinterpret_cast<HWND>(window.winId()));
}

}  // namespace minaseria
