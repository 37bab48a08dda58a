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
#include "look.h"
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

ZoomSplit WindowZoom::SplitOf(const Desktop& desktop) const {
  return SplitZoom(zoom_, desktop.scale.factor);
}

QRect WindowZoom::DesignedClientArea() {
  return ToPixels(kClientArea);
}

qreal WindowZoom::LargestZoom(const Desktop& desktop) const {
  return LargestFittingZoom(DesignedClientArea().size(), desktop.frame, desktop.workArea,
                            desktop.scale.factor);
}

void WindowZoom::FitAtStartUp() {
  // The native window, not yet shown: on Windows its frame is known from here on, and an X11
  // window manager can be asked for the frame it will give it.
  window_.winId();
  const Desktop desktop = DesktopOf(WindowScreen());
  const OpeningPlace opening =
      PlaceAtStartUp(DesignedClientArea(), desktop.frame, desktop.workArea, desktop.scale);
  zoom_ = startUpZoom_ = opening.zoom;
  if (zoom_ != 1) {
    SetScreenFactors(opening.split.devicePixelRatio);
    if (laidOut_) laidOut_(opening.split.layoutScale);
  }
  // Showing the window gives its native window the widget's geometry at the screen's scale.
  if (opening.logical != window_.geometry()) window_.setGeometry(opening.logical);
}

bool WindowZoom::Press(ZoomKey key) {
  const qreal next = ZoomAfter(key, zoom_, startUpZoom_, LargestZoom(DesktopOf(WindowScreen())));
  if (next == zoom_) return false;
  ZoomTo(next);
  return true;
}

void WindowZoom::ZoomTo(qreal zoom) {
  const Desktop desktop = DesktopOf(WindowScreen());
  const QRect before = window_.windowHandle()->handle()->geometry();
  zoom_ = zoom;
  const ZoomSplit split = SplitOf(desktop);
  SetScreenFactors(split.devicePixelRatio);
  if (laidOut_) laidOut_(split.layoutScale);
  Place(PlaceAfterZoom(before, DesignedClientArea(), zoom_, desktop.frame, desktop.workArea,
                       desktop.scale));
  // The backing store's pixels were made at the old scale; Qt remakes them only when the
  // window's logical size changes, which a zoom of the device pixel ratio leaves as it is.
  if (QBackingStore* store = window_.backingStore()) store->resize(window_.size());
  RepaintWholeWindow(window_);
}

// The native window takes its size and place in device pixels, and its size hints with them.
void WindowZoom::Place(const QRect& device) {
  QPlatformWindow* native = window_.windowHandle()->handle();
  if (PlatformTakesSizeHints()) native->propagateSizeHints();
  native->setGeometry(device);
}

}  // namespace minaseria
