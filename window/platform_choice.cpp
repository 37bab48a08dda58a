#include "platform_choice.h"

#include <QtGlobal>

namespace minaseria {
namespace {

// XDG_CURRENT_DESKTOP is a colon-separated list such as "GNOME", "ubuntu:GNOME" or
// "GNOME-Classic:GNOME".
bool IsGnome(const QByteArray& currentDesktop) {
  for (const QByteArray& name : currentDesktop.split(':')) {
    if (name.compare("GNOME", Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace

QByteArray PreferredPlatform(const QByteArray& playersPlatform, const QByteArray& currentDesktop,
                             const QVersionNumber& qtVersion) {
  if (!playersPlatform.isEmpty()) return {};
  // GNOME's compositor draws no title bar for a Wayland window; the window must draw its own.
  // Qt before 6.5 has only a plain fallback frame for that, unlike every other window there,
  // while through XWayland the window gets GNOME's usual title bar. Wayland stays as the
  // fallback for a session without XWayland. Elsewhere (KDE, wlroots desktops, X11) Qt's own
  // choice already gives the desktop's frame.
  if (IsGnome(currentDesktop) && qtVersion < QVersionNumber(6, 5)) return "xcb;wayland";
  return {};
}

void ChoosePlatform() {
  const QByteArray platform =
      PreferredPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_CURRENT_DESKTOP"),
                        QVersionNumber::fromString(QLatin1String(qVersion())));
  if (!platform.isEmpty()) qputenv("QT_QPA_PLATFORM", platform);
}

}  // namespace minaseria
