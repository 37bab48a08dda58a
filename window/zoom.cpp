#include "zoom.h"

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <QtGui/qpa/qplatformscreen.h>
#include <QtGui/qpa/qplatformwindow.h>
#include <QBackingStore>
#include <QGuiApplication>
#include <QPixmapCache>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "layout.h"
#include "native_frame.h"

namespace minaseria {
namespace {

// The scale that QT_SCALE_FACTOR gives every screen alike.
qreal GlobalFactor() {
  return QHighDpiScaling::factor(static_cast<const QScreen*>(nullptr));
}

// A window manager keeps a fixed window at the size its hints give in device pixels; a platform
// without one (the offscreen platform of the tests) takes none and says so.
bool PlatformTakesSizeHints() {
  return QGuiApplication::platformName() != QLatin1String("offscreen");
}

}  // namespace

WindowZoom::WindowZoom(QWidget& window, std::function<void(qreal)> laidOut)
    : window_(window), laidOut_(std::move(laidOut)) {
  // A screen plugged in while the game runs shows the window at the zoom too.
  QObject::connect(qGuiApp, &QGuiApplication::screenAdded, &window_, [this] {
    if (devicePixelRatio_ != 0) SetScreenFactors(devicePixelRatio_);
  });
  QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, &window_,
                   [this](QScreen* screen) { desktopSubfactors_.remove(screen); });
}

WindowZoom::~WindowZoom() {
  if (devicePixelRatio_ == 0) return;
  for (QScreen* screen : QGuiApplication::screens()) {
    SetScreenFactor(screen, DesktopFactor(screen));
  }
}

qreal WindowZoom::DesktopFactor(QScreen* screen) {
  auto known = desktopSubfactors_.constFind(screen);
  if (known == desktopSubfactors_.cend()) {
    // Read before the zoom first sets this screen's factor, which then replaces the desktop's.
    known = desktopSubfactors_.insert(screen, QHighDpiScaling::factor(screen) / GlobalFactor());
  }
  return GlobalFactor() * *known;
}

// Every screen, so that the window keeps its zoom wherever it is moved. A screen of another
// scale than the window's gets the same zoom on its own scale, but never less than one device
// pixel to the pixel, which Qt cannot paint.
void WindowZoom::SetScreenFactors(qreal devicePixelRatio) {
  devicePixelRatio_ = devicePixelRatio;
  QScreen* own = WindowScreen();
  const qreal ownDesktop = DesktopFactor(own);
  for (QScreen* screen : QGuiApplication::screens()) {
    const qreal ratio =
        screen == own ? devicePixelRatio
                      : std::max<qreal>(1, DesktopFactor(screen) * devicePixelRatio / ownDesktop);
    SetScreenFactor(screen, ratio);
  }
}

void WindowZoom::SetScreenFactor(QScreen* screen, qreal devicePixelRatio) {
  QHighDpiScaling::setScreenFactor(screen, devicePixelRatio / GlobalFactor());
  // Qt remembers the largest ratio of its screens, at which its style draws its buttons, and the
  // style keeps what it drew under keys that leave the ratio out.
  QGuiApplicationPrivate::resetCachedDevicePixelRatio();
  QPixmapCache::clear();
}

QScreen* WindowZoom::WindowScreen() const {
  QScreen* screen = QGuiApplication::screenAt(window_.geometry().center());
  return screen != nullptr ? screen : window_.windowHandle()->screen();
}

WindowZoom::Desktop WindowZoom::DesktopOf(QScreen* screen) {
  return {screen->handle()->availableGeometry(),
          NativeFrameMargins(*window_.windowHandle()),
          {screen->geometry().topLeft(), DesktopFactor(screen)}};
}

WindowZoom::Split WindowZoom::SplitOf(const Desktop& desktop) const {
  if (zoom_ == 1) return {desktop.scale.factor, 1};
  const qreal scale = desktop.scale.factor * zoom_;
  if (scale >= 1) return {scale, 1};
  return {1, scale};
}

QRect WindowZoom::DesignedClientArea(qreal layoutScale) {
  return {ToPixels(kClientArea, layoutScale).topLeft(), SizeToPixels(kClientArea, layoutScale)};
}

qreal WindowZoom::LargestZoom(const Desktop& desktop) const {
  return LargestFittingZoom(SizeToPixels(kClientArea), desktop.frame, desktop.workArea,
                            desktop.scale.factor);
}

void WindowZoom::FitAtStartUp() {
  // The native window, not yet shown: on Windows its frame is known from here on.
  window_.winId();
  const Desktop desktop = DesktopOf(WindowScreen());
  zoom_ = startUpZoom_ =
      StartUpZoom(SizeToPixels(kClientArea), desktop.frame, desktop.workArea, desktop.scale.factor);
  const Split split = SplitOf(desktop);
  if (zoom_ != 1) {
    SetScreenFactors(split.devicePixelRatio);
    if (laidOut_) laidOut_(split.layoutScale);
  }
  const QRect designed = DesignedClientArea(split.layoutScale);
  const QPoint place = FittedClientPosition(designed, desktop.frame, desktop.workArea,
                                            {desktop.scale.origin, split.devicePixelRatio});
  // Showing the window gives its native window the widget's geometry at the screen's scale.
  if (QRect(place, designed.size()) != window_.geometry()) {
    window_.setGeometry(QRect(place, designed.size()));
  }
}

bool WindowZoom::Step(bool up) {
  const qreal next = NextZoomStep(zoom_, up, LargestZoom(DesktopOf(WindowScreen())));
  if (next == zoom_) return false;
  ZoomTo(next);
  return true;
}

bool WindowZoom::Reset() {
  const qreal zoom = std::min(startUpZoom_, LargestZoom(DesktopOf(WindowScreen())));
  if (zoom == zoom_) return false;
  ZoomTo(zoom);
  return true;
}

void WindowZoom::ZoomTo(qreal zoom) {
  const Desktop desktop = DesktopOf(WindowScreen());
  const QPoint topLeft = window_.windowHandle()->handle()->geometry().topLeft();
  zoom_ = zoom;
  const Split split = SplitOf(desktop);
  SetScreenFactors(split.devicePixelRatio);
  if (laidOut_) laidOut_(split.layoutScale);
  // The window is placed in device pixels, where a scale such as 1.25 cannot put it from a
  // whole logical pixel: it keeps its top-left corner exactly, and moves by exactly the least.
  const QSize size = DeviceRect(DesignedClientArea(split.layoutScale),
                                {desktop.scale.origin, split.devicePixelRatio})
                         .size();
  const QPoint place = FittedClientPosition(QRect(topLeft, size), desktop.frame, desktop.workArea,
                                            {desktop.scale.origin, 1});
  Place(QRect(place, size));
  // The backing store's pixels were made at the old scale; Qt remakes them only when the
  // window's logical size changes, which a zoom of the device pixel ratio leaves as it is.
  if (QBackingStore* store = window_.backingStore()) store->resize(window_.size());
  RepaintAll();
}

// The native window takes its size and place in device pixels, and its size hints with them.
void WindowZoom::Place(const QRect& device) {
  QPlatformWindow* native = window_.windowHandle()->handle();
  if (PlatformTakesSizeHints()) native->propagateSizeHints();
  native->setGeometry(device);
}

// Every widget draws itself anew into the new pixels: an update of the window alone leaves out
// the children that paint all of their area, whose old pixels Qt takes as still valid.
void WindowZoom::RepaintAll() {
  window_.update();
  for (QWidget* child : window_.findChildren<QWidget*>()) child->update();
}

}  // namespace minaseria
