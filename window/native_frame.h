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

// Asks at once for the frame that NativeFrameMargins will need before `window` is first shown,
// where the platform answers that only later (an X11 window manager), so that the answer comes
// while the rest of the window is made; NativeFrameMargins then waits only for what has not come
// by then, and no longer than it would have waited had it asked itself. `window` is a native
// window not yet shown.
void AskForFrame(QWindow& window);

// `screen` without the panels and taskbars along its edges.
QRect NativeWorkArea(const QScreen& screen);

// How Qt maps `screen`'s logical pixels to its device pixels.
ScreenScale ScaleOf(const QScreen& screen);

// Where the platform says nothing more exact: Qt's own figures in logical pixels, in device
// pixels.
QMargins QtFrameMargins(const QWindow& window);
QRect QtWorkArea(const QScreen& screen);

}  // namespace minaseria
