/*
 * Reads a window's frame margins from Qt's platform window, which must already exist.
 */
#include "native_frame.h"

#include <QtGui/qpa/qplatformwindow.h>
#include <QWindow>

namespace minaseria {

QMargins NativeFrameMargins(QWindow& window) {
  return window.handle()->frameMargins();
}

}  // namespace minaseria
