#pragma once

#include <QMargins>

class QWindow;

namespace minaseria {

// The title bar and borders around `window`'s client area in device pixels, as far as the
// platform knows them before the window is shown: on Windows all of them; on X11 what the window
// manager says it will add when it maps the window, where it can say so beforehand (EWMH's
// _NET_REQUEST_FRAME_EXTENTS), and none elsewhere.
QMargins NativeFrameMargins(QWindow& window);

}  // namespace minaseria
