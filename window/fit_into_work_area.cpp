#include "fit_into_work_area.h"

#include <QtGui/qpa/qplatformscreen.h>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "native_frame.h"
#include "work_area_fit.h"

namespace minaseria {

void FitIntoWorkArea(QWidget& window) {
  // The native window, not yet shown: on Windows its frame is known from here on.
  window.winId();
  QWindow* native = window.windowHandle();
  QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
  if (screen == nullptr) screen = native->screen();
  const QPlatformScreen* platformScreen = screen->handle();
  // The screen's own device pixel ratio is 1 on Windows and X11, where Qt does all the scaling.
  const ScreenScale scale{screen->geometry().topLeft(),
                          screen->devicePixelRatio() / platformScreen->devicePixelRatio()};
  const QPoint place = FittedClientPosition(window.geometry(), NativeFrameMargins(*native),
                                            platformScreen->availableGeometry(), scale);
  if (place != window.geometry().topLeft()) window.setGeometry(QRect(place, window.size()));
}

}  // namespace minaseria
