#include "assistive_pixels.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QVersionNumber>
#include <QWidget>

#include "native_frame.h"
#include "work_area_fit.h"

namespace minaseria {
namespace {

// The AT-SPI bridges that pass logical pixels on. The platforms where they meet device pixels:
// X, and the offscreen platform, which counts its screen as X does.
bool BridgePassesLogicalPixels() {
#ifdef Q_OS_WIN
  return false;
#else
  const QString platform = QGuiApplication::platformName();
  return (platform == QLatin1String("xcb") || platform == QLatin1String("offscreen")) &&
         QLibraryInfo::version().majorVersion() == 6;
#endif
}

ScreenScale ScaleAround(const QWidget& widget) {
  const QScreen* screen = widget.screen();
  return screen != nullptr ? ScaleOf(*screen) : ScreenScale{};
}

int FromDevice(int device, int origin, qreal factor) {
  return origin + qRound((device - origin) / factor);
}

}  // namespace

bool AssistiveTechnologyCountsDevicePixels() {
  // The platform is chosen once, before any window.
  static const bool counts = BridgePassesLogicalPixels();
  return counts;
}

QRect ForAssistiveTechnology(const QWidget& widget, const QRect& logical) {
  if (!AssistiveTechnologyCountsDevicePixels() || logical.isNull()) return logical;
  return DeviceRect(logical, ScaleAround(widget));
}

QPoint FromAssistiveTechnology(const QWidget& widget, QPoint told) {
  if (!AssistiveTechnologyCountsDevicePixels()) return told;
  const ScreenScale scale = ScaleAround(widget);
  return {FromDevice(told.x(), scale.origin.x(), scale.factor),
          FromDevice(told.y(), scale.origin.y(), scale.factor)};
}

}  // namespace minaseria
