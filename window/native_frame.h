#pragma once

#include <QMargins>
#include <QRect>

#include "work_area_fit.h"

class QScreen;
class QWindow;

namespace minaseria {

// What the window's size and place are fitted to, in the screen's device pixels, exactly as the
// platform counts them: Qt gives both in logical pixels only, rounded, which at a scale such as
// 125 % may be a device pixel off.

// The title bar and borders around `window`'s client area: on Windows all of them; on X11 what
// the window manager gives it, or before the window is first shown what the window manager says
// it will add when it maps it, where it can say so beforehand (EWMH's
// _NET_REQUEST_FRAME_EXTENTS), and none elsewhere.
QMargins NativeFrameMargins(QWindow& window);

// `screen` without the panels and taskbars along its edges.
QRect NativeWorkArea(const QScreen& screen);

// How Qt maps `screen`'s logical pixels to its device pixels.
ScreenScale ScaleOf(const QScreen& screen);

// Where the platform says nothing more exact: Qt's own figures in logical pixels, in device
// pixels.
QMargins QtFrameMargins(const QWindow& window);
QRect QtWorkArea(const QScreen& screen);

}  // namespace minaseria
