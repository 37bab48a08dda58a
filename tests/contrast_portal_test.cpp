// The desktop's contrast setting from the settings portal's answers, without a bus: which keys
// and values turn the theme on, its colours on a light or a dark desktop, the value inside either
// form of reply; and the setting where the bus cannot be reached.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <chrono>

#include "contrast_portal.h"
#include "contrast_ratio.h"
#include "contrast_setting_portal.h"
#include "contrast_theme_printer.h"

namespace minaseria {
namespace {

// A default-constructed QVariant is invalid and has no type. The tables use it both for a key the
// portal does not have and for a reply without an argument.
const QVariant kNothing;
const QVariant kTrue(true);
const QVariant kFalse(false);
// The parameter type decides the type the QVariant holds, uint here and int in Signed. Some rows
// differ in nothing else: a contrast of Unsigned(1) expects Light, while Signed(1) expects Off.
QVariant Unsigned(uint value) {
  return QVariant(value);
}
QVariant Signed(int value) {
  return QVariant(value);
}

enum class Expected { Off, Light, Dark };

struct PortalCase {
  const char* what;
  QVariant gnomeHighContrast;
  QVariant contrast;
  QVariant colorScheme;
  Expected expected;
};

// Either switch alone turns the theme on, and the other being off does not veto it. The colour
// scheme only chooses between Light and Dark, so a dark desktop without contrast stays Off. The
// rows copy the constants above during start-up, so those must stay defined earlier in this file.
const PortalCase kPortalCases[] = {
    {"the portal has none of the keys", kNothing, kNothing, kNothing, Expected::Off},
    {"GNOME's High Contrast on", kTrue, kNothing, kNothing, Expected::Light},
    {"GNOME's High Contrast off", kFalse, kNothing, kNothing, Expected::Off},
    {"the portal's contrast: higher", kNothing, Unsigned(1), kNothing, Expected::Light},
    {"the portal's contrast: no preference", kNothing, Unsigned(0), kNothing, Expected::Off},
    {"a contrast value the portal does not define", kNothing, Unsigned(2), kNothing, Expected::Off},
    {"GNOME's switch off, the portal's contrast higher", kFalse, Unsigned(1), kNothing,
     Expected::Light},
    {"GNOME's switch on, the portal's contrast no preference", kTrue, Unsigned(0), kNothing,
     Expected::Light},
    {"on, and the desktop prefers dark", kTrue, kNothing, Unsigned(1), Expected::Dark},
    {"on by the portal's key, the desktop dark", kNothing, Unsigned(1), Unsigned(1),
     Expected::Dark},
    {"on, and the desktop prefers light", kTrue, kNothing, Unsigned(2), Expected::Light},
    {"on, and no colour preference", kNothing, Unsigned(1), Unsigned(0), Expected::Light},
    {"a dark desktop without contrast", kFalse, Unsigned(0), Unsigned(1), Expected::Off},
    {"GNOME's switch as a number rather than a boolean", Unsigned(1), kNothing, kNothing,
     Expected::Off},
    {"the portal's contrast as a signed number", kNothing, Signed(1), kNothing, Expected::Off},
    {"a dark preference as a signed number", kTrue, kNothing, Signed(1), Expected::Light},
};

// Off becomes a default-constructed theme, the same value the unreachable bus is expected to give.
// Dark becomes {true, GnomeHighContrastColours(true)}.
ContrastTheme ThemeOf(Expected expected) {
  if (expected == Expected::Off) return {};
  return {true, GnomeHighContrastColours(expected == Expected::Dark)};
}

TEST(ContrastThemeFromPortal, FollowsBothKeysAndTheColourScheme) {
  for (const PortalCase& c : kPortalCases) {
    SCOPED_TRACE(c.what);
    const PortalReadings readings{c.gnomeHighContrast, c.contrast, c.colorScheme};
    // A mismatch is printed through PrintTo from contrast_theme_printer.h, which GoogleTest finds
    // by the theme's namespace.
    EXPECT_EQ(ContrastThemeFromPortal(readings), ThemeOf(c.expected));
  }
}

// Black on white, or white on black for a dark desktop, and every pair of colours the window
// draws text or kanji in at 7 : 1 or more.
TEST(GnomeHighContrastColours, BlackOnWhiteOrWhiteOnBlackAndEveryTextAtSevenToOne) {
  const QColor black(0, 0, 0);
  const QColor white(255, 255, 255);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ContrastColours c = GnomeHighContrastColours(dark);
    EXPECT_EQ(c.window, dark ? black : white);
    EXPECT_EQ(c.windowText, dark ? white : black);
    EXPECT_EQ(c.buttonFace, c.window);
    EXPECT_EQ(c.buttonText, c.windowText);
    EXPECT_GE(ContrastRatio(c.windowText, c.window), 7);
    EXPECT_GE(ContrastRatio(c.buttonText, c.buttonFace), 7);
    // The highlight pair is held only to the ratio; its exact colours are not fixed here.
    EXPECT_GE(ContrastRatio(c.highlightText, c.highlight), 7);
  }
}

struct ReplyCase {
  const char* what;
  QVariant argument;
  QVariant expected;
};

// Each call adds one D-Bus variant layer, so Wrapped(Wrapped(Unsigned(1))) has two for PortalValue
// to remove.
QVariant Wrapped(const QVariant& value) {
  return QVariant::fromValue(QDBusVariant(value));
}

TEST(PortalValue, UnwrapsReadOnesAndReadsReplies) {
  const ReplyCase cases[] = {
      {"ReadOne: the value in a variant", Wrapped(kTrue), kTrue},
      {"Read: the value in a variant in a variant", Wrapped(Wrapped(Unsigned(1))), Unsigned(1)},
      {"a bare value", kFalse, kFalse},
      {"no argument", kNothing, kNothing},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.what);
    const QVariant value = PortalValue(c.argument);
    // QVariant's == can treat an int and a uint of equal value as equal, so the type is compared
    // separately; the theme depends on it.
    EXPECT_EQ(value.metaType(), c.expected.metaType());
    EXPECT_EQ(value, c.expected);
  }
}

TEST(PortalContrastSetting, ABusThatCannotBeReachedIsNoThemeAtOnce) {
  const QString name = QStringLiteral("unreachable");
  QDBusConnection bus = QDBusConnection::connectToBus(
      QStringLiteral("unix:path=/nonexistent/minaseria-contrast-bus"), name);
  ASSERT_FALSE(bus.isConnected());
  // The callback holds a reference to this counter, so it is declared outside the block and
  // outlives the setting.
  int told = 0;
  // A wait that only a start that waits for it uses up, however busy the machine.
  constexpr std::chrono::seconds kWaitOnlyWaitingUsesUp{20};
  // Started before the setting is built, so time spent in its constructor counts as well as time
  // in AwaitFirstReading. Using up the full 20 seconds in either fails the test.
  const QDeadlineTimer startUpWait(kWaitOnlyWaitingUsesUp);
  {
    PortalContrastSetting setting(
        bus, [&told](const ContrastTheme&) { ++told; }, kWaitOnlyWaitingUsesUp);
    setting.AwaitFirstReading();
    EXPECT_FALSE(startUpWait.hasExpired()) << "waited for answers that cannot come";
    EXPECT_EQ(setting.Current(), ContrastTheme{});
    // Runs events already queued while the setting still exists, so a notification posted for
    // later would also be counted.
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(told, 0);
  // The connection is registered under its name until this call, which comes after the setting
  // using it is destroyed.
  QDBusConnection::disconnectFromBus(name);
}

}  // namespace
}  // namespace minaseria
