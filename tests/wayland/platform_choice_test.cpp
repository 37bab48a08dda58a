// Which platform the program asks Qt for, by desktop, by the player's own setting and by the
// version of Qt it runs on.
#include "platform_choice.h"

#include <gtest/gtest.h>

namespace minaseria {
namespace {

struct Case {
  const char* playersPlatform;
  const char* currentDesktop;
  QVersionNumber qtVersion;
  const char* expected;  // "" for Qt's own choice
};

TEST(PlatformChoice, XWaylandOnlyOnGnomeWithQtBefore6_5AndOnlyIfThePlayerChoseNothing) {
  const QVersionNumber debian12(6, 4, 2);
  const Case cases[] = {
      {"", "GNOME", debian12, "xcb;wayland"},
      {"", "ubuntu:GNOME", debian12, "xcb;wayland"},
      {"", "gnome", debian12, "xcb;wayland"},
      {"", "GNOME", QVersionNumber(6, 4, 99), "xcb;wayland"},
      // Qt 6.5 brings a title bar in GNOME's style for Wayland windows.
      {"", "GNOME", QVersionNumber(6, 5, 0), ""},
      // The compositor draws the title bar, or the desktop is not GNOME.
      {"", "KDE", debian12, ""},
      {"", "sway", debian12, ""},
      {"", "GNOME-Flashback", debian12, ""},
      {"", "", debian12, ""},
      // What the player set always stands.
      {"wayland", "GNOME", debian12, ""},
      {"xcb", "", debian12, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PreferredPlatform(c.playersPlatform, c.currentDesktop, c.qtVersion),
              QByteArray(c.expected))
        << "QT_QPA_PLATFORM=" << c.playersPlatform << " XDG_CURRENT_DESKTOP=" << c.currentDesktop
        << " Qt " << c.qtVersion.toString().toStdString();
  }
}

}  // namespace
}  // namespace minaseria
