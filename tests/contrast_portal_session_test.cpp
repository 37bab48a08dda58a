// The desktop's contrast setting read from a stand-in of the settings portal
// (session/stand_in_settings_portal.py) on the private session bus that session/run-in-session
// starts for this program: the start-up read, asked for at once and awaited later, the live
// switch through SettingChanged, what is no news, and a portal that is missing, late or slow.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>
#include <chrono>
#include <memory>
#include <vector>

#include "contrast_portal.h"
#include "contrast_setting_portal.h"
#include "contrast_theme_printer.h"

namespace minaseria {
namespace {

const QString kGnome = QStringLiteral("org.gnome.desktop.a11y.interface");
const QString kHighContrast = QStringLiteral("high-contrast");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kContrast = QStringLiteral("contrast");
const QString kColorScheme = QStringLiteral("color-scheme");

const ContrastTheme kOff{};
const ContrastTheme kOnLight{true, GnomeHighContrastColours(false)};
const ContrastTheme kOnDark{true, GnomeHighContrastColours(true)};

// Long enough for any answer of a stand-in on this machine's bus; a test that waits this long
// for a report has failed.
constexpr int kReportWaitMs = 10000;
// How long a test listens after a report for a second one that must not come.
constexpr int kSettleMs = 300;
// A start-up wait that only a start that waits for it uses up: where every answer comes at
// once, the start ends before it, however busy the machine. (Three such starts fit well within
// the test's time limit.)
constexpr std::chrono::seconds kWaitOnlyWaitingUsesUp{20};

// The portal's stand-in in a process of its own, stopped when this ends.
class PortalStandIn {
 public:
  // Starts it with `arguments` (see the stand-in's usage) and waits until it owns the portal's
  // name; nullptr with the reason printed where it does not.
  static std::unique_ptr<PortalStandIn> Start(const QStringList& arguments) {
    auto standIn = std::unique_ptr<PortalStandIn>(new PortalStandIn);
    QProcess& process = standIn->process_;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(MINASERIA_PYTHON),
                  QStringList{QStringLiteral(MINASERIA_SETTINGS_PORTAL_STAND_IN)} + arguments);
    while (process.waitForReadyRead(kReportWaitMs)) {
      if (process.canReadLine()) break;
    }
    if (process.readLine().trimmed() != "ready") {
      ADD_FAILURE() << "the portal's stand-in did not start: "
                    << process.errorString().toStdString();
      return nullptr;
    }
    return standIn;
  }

  ~PortalStandIn() {
    process_.terminate();
    process_.waitForFinished(kReportWaitMs);
  }

  // What a desktop does when the player changes a setting: a new value, announced.
  void Set(const QString& group, const QString& key, const QVariant& value) {
    Control(QStringLiteral("Set"), {group, key, QVariant::fromValue(QDBusVariant(value))});
  }
  // The value it has, announced once more.
  void Announce(const QString& group, const QString& key) {
    Control(QStringLiteral("Announce"), {group, key});
  }

 private:
  PortalStandIn() = default;

  static void Control(const QString& method, const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("jp.example.Minaseria.SettingsPortalStandIn"), method);
    call.setArguments(arguments);
    const QDBusMessage reply =
        QDBusConnection::sessionBus().call(call, QDBus::Block, kReportWaitMs);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
  }

  QProcess process_;
};

QStringList Value(const QString& group, const QString& key, const char* value) {
  return {QStringLiteral("--set"), group, key, QString::fromLatin1(value)};
}

// The themes a setting has told, in order.
struct Reports {
  std::vector<ContrastTheme> themes;

  ContrastSetting::Changed Recorder() {
    return [this](const ContrastTheme& theme) { themes.push_back(theme); };
  }
  // Waits for the `count`th report, then listens a moment longer for one too many.
  bool Reach(std::size_t count) {
    const bool reached = QTest::qWaitFor([&] { return themes.size() >= count; }, kReportWaitMs);
    QTest::qWait(kSettleMs);
    return reached;
  }
};

// Made and its first reading awaited, as the window does before it is shown.
std::unique_ptr<PortalContrastSetting> MakeSetting(
    Reports& reports, std::chrono::milliseconds wait = kPortalStartUpWait) {
  auto setting = std::make_unique<PortalContrastSetting>(QDBusConnection::sessionBus(),
                                                         reports.Recorder(), wait);
  setting->AwaitFirstReading();
  return setting;
}

struct SwitchCase {
  const char* what;
  QString group;
  QString key;
  const char* off;  // in GVariant's text form, as the stand-in takes it
  QVariant on;
  bool readOne;
};

const SwitchCase kSwitchCases[] = {
    {"GNOME's switch, a portal with ReadOne", kGnome, kHighContrast, "false", QVariant(true), true},
    {"GNOME's switch, Debian 12's portal (Read only)", kGnome, kHighContrast, "false",
     QVariant(true), false},
    {"the portal's contrast, a portal with ReadOne", kAppearance, kContrast, "uint32 0",
     QVariant(1u), true},
    {"the portal's contrast, Read only", kAppearance, kContrast, "uint32 0", QVariant(1u), false},
};

TEST(PortalContrastSession, SwitchedOnAndOffWhileTheGameRuns) {
  for (const SwitchCase& c : kSwitchCases) {
    SCOPED_TRACE(c.what);
    QStringList arguments = Value(c.group, c.key, c.off);
    if (!c.readOne) arguments << QStringLiteral("--without-read-one");
    const auto portal = PortalStandIn::Start(arguments);
    ASSERT_NE(portal, nullptr);
    Reports reports;
    const auto setting = MakeSetting(reports);
    EXPECT_EQ(setting->Current(), kOff);

    portal->Set(c.group, c.key, c.on);
    ASSERT_TRUE(reports.Reach(1));
    EXPECT_EQ(reports.themes, std::vector{kOnLight});
    EXPECT_EQ(setting->Current(), kOnLight);

    portal->Set(c.group, c.key, c.key == kHighContrast ? QVariant(false) : QVariant(0u));
    ASSERT_TRUE(reports.Reach(2));
    EXPECT_EQ(reports.themes, (std::vector{kOnLight, kOff}));
  }
}

TEST(PortalContrastSession, ADarkDesktopAtStartUpAndTurningLight) {
  for (const bool readOne : {true, false}) {
    SCOPED_TRACE(readOne ? "a portal with ReadOne" : "Debian 12's portal (Read only)");
    QStringList arguments =
        Value(kGnome, kHighContrast, "true") + Value(kAppearance, kColorScheme, "uint32 1");
    if (!readOne) arguments << QStringLiteral("--without-read-one");
    const auto portal = PortalStandIn::Start(arguments);
    ASSERT_NE(portal, nullptr);
    Reports reports;
    const auto setting = MakeSetting(reports);
    EXPECT_EQ(setting->Current(), kOnDark);

    portal->Set(kAppearance, kColorScheme, QVariant(0u));
    ASSERT_TRUE(reports.Reach(1));
    EXPECT_EQ(reports.themes, std::vector{kOnLight});
  }
}

// What leaves the theme as it was is not told. The last step is a change, told once and read
// after all the others, so the test knows the earlier ones were heard.
TEST(PortalContrastSession, WhatDoesNotChangeTheThemeIsNotTold) {
  const auto portal = PortalStandIn::Start(Value(kGnome, kHighContrast, "false") +
                                           Value(kAppearance, kColorScheme, "uint32 0"));
  ASSERT_NE(portal, nullptr);
  Reports reports;
  const auto setting = MakeSetting(reports);

  portal->Announce(kGnome, kHighContrast);
  portal->Set(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("gtk-theme"),
              QStringLiteral("Adwaita-dark"));
  portal->Set(kAppearance, kContrast, QVariant(0u));
  // Dark while no contrast theme is on: the theme stays off.
  portal->Set(kAppearance, kColorScheme, QVariant(1u));
  portal->Set(kGnome, kHighContrast, QVariant(true));
  ASSERT_TRUE(reports.Reach(1));
  EXPECT_EQ(reports.themes, std::vector{kOnDark});

  // Both keys on, then one of them off: still on.
  portal->Set(kAppearance, kContrast, QVariant(1u));
  portal->Set(kGnome, kHighContrast, QVariant(false));
  portal->Set(kAppearance, kColorScheme, QVariant(2u));
  ASSERT_TRUE(reports.Reach(2));
  EXPECT_EQ(reports.themes, (std::vector{kOnDark, kOnLight}));
}

TEST(PortalContrastSession, NoPortalIsNoThemeAtOnceAndAPortalThatComesIsRead) {
  Reports reports;
  const QDeadlineTimer startUpWait(kWaitOnlyWaitingUsesUp);
  const auto setting = MakeSetting(reports, kWaitOnlyWaitingUsesUp);
  EXPECT_FALSE(startUpWait.hasExpired()) << "waited for a portal that is not there";
  EXPECT_EQ(setting->Current(), kOff);

  const auto portal = PortalStandIn::Start(Value(kGnome, kHighContrast, "true"));
  ASSERT_NE(portal, nullptr);
  ASSERT_TRUE(reports.Reach(1));
  EXPECT_EQ(reports.themes, std::vector{kOnLight});
}

TEST(PortalContrastSession, APortalWithoutTheKeysIsNoThemeAtOnce) {
  for (const bool readOne : {true, false}) {
    SCOPED_TRACE(readOne ? "a portal with ReadOne" : "Read only");
    const auto portal = PortalStandIn::Start(
        readOne ? QStringList{} : QStringList{QStringLiteral("--without-read-one")});
    ASSERT_NE(portal, nullptr);
    Reports reports;
    const QDeadlineTimer startUpWait(kWaitOnlyWaitingUsesUp);
    const auto setting = MakeSetting(reports, kWaitOnlyWaitingUsesUp);
    EXPECT_FALSE(startUpWait.hasExpired()) << "waited for keys the portal does not have";
    EXPECT_EQ(setting->Current(), kOff);
  }
}

// A portal that the bus is still starting: the start waits no longer than it was given, and the
// late answer is told. The answer comes after the start's wait is over, however busy the
// machine: a start that waited for it would have taken it.
TEST(PortalContrastSession, ASlowPortalDoesNotHoldUpTheStartAndIsToldLate) {
  const auto portal =
      PortalStandIn::Start(Value(kGnome, kHighContrast, "true") +
                           QStringList{QStringLiteral("--reply-delay"), QStringLiteral("1500")});
  ASSERT_NE(portal, nullptr);
  Reports reports;
  const auto setting = MakeSetting(reports, std::chrono::milliseconds(200));
  EXPECT_EQ(setting->Current(), kOff) << "waited past the start-up wait for the answer";

  ASSERT_TRUE(reports.Reach(1));
  EXPECT_EQ(reports.themes, std::vector{kOnLight});
}

// The setting does not wait for its first reading when made: the reading is taken when awaited,
// or by the event loop where that runs first, and is the theme the window starts in either way.
TEST(PortalContrastSession, TheFirstReadingIsTakenWhenAwaitedOrByTheEventLoop) {
  const auto portal = PortalStandIn::Start(
      Value(kGnome, kHighContrast, "true") + Value(kAppearance, kColorScheme, "uint32 1") +
      QStringList{QStringLiteral("--reply-delay"), QStringLiteral("500")});
  ASSERT_NE(portal, nullptr);
  {
    SCOPED_TRACE("awaited");
    Reports reports;
    PortalContrastSetting setting(QDBusConnection::sessionBus(), reports.Recorder(),
                                  kWaitOnlyWaitingUsesUp);
    EXPECT_EQ(setting.Current(), kOff) << "the setting waited for its answer when made";
    setting.AwaitFirstReading();
    EXPECT_EQ(setting.Current(), kOnDark);
    // Nothing was shown before, so nothing is told; nor is the answer told again later.
    QTest::qWait(kSettleMs);
    EXPECT_TRUE(reports.themes.empty());
  }
  {
    SCOPED_TRACE("taken by the event loop first");
    Reports reports;
    PortalContrastSetting setting(QDBusConnection::sessionBus(), reports.Recorder(),
                                  kWaitOnlyWaitingUsesUp);
    ASSERT_TRUE(reports.Reach(1));
    EXPECT_EQ(reports.themes, std::vector{kOnDark});
    setting.AwaitFirstReading();
    EXPECT_EQ(setting.Current(), kOnDark);
    QTest::qWait(kSettleMs);
    EXPECT_EQ(reports.themes.size(), 1U);
  }
}

TEST(PortalContrastSession, AGoneSettingHearsNoMore) {
  const auto portal = PortalStandIn::Start(Value(kGnome, kHighContrast, "false"));
  ASSERT_NE(portal, nullptr);
  Reports reports;
  MakeSetting(reports).reset();
  portal->Set(kGnome, kHighContrast, QVariant(true));
  // Its answer would have come well within this.
  QTest::qWait(3 * kSettleMs);
  EXPECT_TRUE(reports.themes.empty());
}

}  // namespace
}  // namespace minaseria
