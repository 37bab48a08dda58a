#pragma once

#include <QMargins>

class QWindow;

namespace minaseria {

// The title bar and borders around `window`'s client area in device pixels, as far as the
// platform knows them before the window is shown: on Windows all of them; on X11 none, since
// the window manager adds its frame when it maps the window.
QMargins NativeFrameMargins(QWindow& window);

}  // namespace minaseria
