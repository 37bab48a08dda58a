#include "contrast_setting_portal.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QString>
#include <QStringList>
#include <utility>

namespace minaseria {
namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

// Where the bus library's own default applies.
constexpr std::chrono::milliseconds kBusDefaultTimeout{-1};

// The namespaces of the keys, each once.
QStringList KeyNamespaces() {
  QStringList namespaces;
  for (const PortalKey& key : kPortalKeys) {
    if (!namespaces.contains(key.group)) namespaces << QString(key.group);
  }
  return namespaces;
}

void Read(PortalReadings& readings, const QString& group, const QString& name,
          const QVariant& value) {
  for (const PortalKey& key : kPortalKeys) {
    if (key.group == group && key.name == name) readings.*key.reading = PortalValue(value);
  }
}

// ReadAll's answer, a{sa{sv}}: each namespace asked for with its keys and their values. Walked
// entry by entry rather than taken as a map of maps, whose type the bus library would have to
// register and this program carry the code for.
PortalReadings ReadingsFrom(const QDBusMessage& reply) {
  PortalReadings readings;
  const auto all = qvariant_cast<QDBusArgument>(reply.arguments().value(0));
  all.beginMap();
  while (!all.atEnd()) {
    QString group;
    all.beginMapEntry();
    all >> group;
    all.beginMap();
    while (!all.atEnd()) {
      QString name;
      QDBusVariant value;
      all.beginMapEntry();
      all >> name >> value;
      all.endMapEntry();
      Read(readings, group, name, value.variant());
    }
    all.endMap();
    all.endMapEntry();
  }
  all.endMap();
  return readings;
}

bool TimedOut(const QDBusMessage& reply) {
  const QDBusError::ErrorType error = QDBusError(reply).type();
  return error == QDBusError::NoReply || error == QDBusError::Timeout;
}

}  // namespace

// Listening comes first, so that a change announced while the first reading is on its way is not
// missed; the answer is taken when the window needs it, or by the event loop, whichever is first.
PortalContrastSetting::PortalContrastSetting(const QDBusConnection& bus, Changed changed,
                                             std::chrono::milliseconds startUpWait)
    : ContrastSetting(std::move(changed)), bus_(bus) {
  ListenForChanges();
  firstReading_ = AskForAll(startUpWait);
  auto* watcher = new QDBusPendingCallWatcher(*firstReading_, &context_);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context_,
                   [this](QDBusPendingCallWatcher* finished) {
                     finished->deleteLater();
                     TakeFirstReading(true);
                   });
}

// The call's own timeout, counted from when it was asked for, bounds the wait.
void PortalContrastSetting::AwaitFirstReading() {
  if (!firstReading_) return;
  firstReading_->waitForFinished();
  TakeFirstReading(false);
}

// The bus delivers a signal only to a slot named in text, and this program has no moc: each
// key's announcement starts a zero-interval single-shot timer, whose timeout reads again.
void PortalContrastSetting::ListenForChanges() {
  announcedChange_.setSingleShot(true);
  announcedChange_.setInterval(0);
  QObject::connect(&announcedChange_, &QTimer::timeout, &context_, [this] { AskInBackground(); });
  for (const PortalKey& key : kPortalKeys) {
    bus_.connect(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"),
                 {QString(key.group), QString(key.name)}, QStringLiteral("ssv"), &announcedChange_,
                 SLOT(start()));
  }
  // A portal that starts after the game announces nothing for the values it starts with.
  portalWatcher_.setConnection(bus_);
  portalWatcher_.setWatchMode(QDBusServiceWatcher::WatchForRegistration);
  portalWatcher_.addWatchedService(kPortalService);
  QObject::connect(&portalWatcher_, &QDBusServiceWatcher::serviceRegistered, &context_,
                   [this] { AskInBackground(); });
}

QDBusPendingCall PortalContrastSetting::AskForAll(std::chrono::milliseconds timeout) const {
  QDBusMessage message = QDBusMessage::createMethodCall(
      kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("ReadAll"));
  message << KeyNamespaces();
  return bus_.asyncCall(message, static_cast<int>(timeout.count()));
}

// A first reading that times out is asked for again, without a limit this time.
void PortalContrastSetting::TakeFirstReading(bool tell) {
  if (!firstReading_) return;
  const QDBusMessage reply = firstReading_->reply();
  firstReading_.reset();
  if (!Take(reply)) return AskInBackground();
  const ContrastTheme theme = ContrastThemeFromPortal(readings_);
  if (tell) return Update(theme);
  Begin(theme);
}

// A reading that times out here is not asked for again: the next announcement or the portal's
// return asks anew.
void PortalContrastSetting::AskInBackground() {
  auto* watcher = new QDBusPendingCallWatcher(AskForAll(kBusDefaultTimeout), &context_);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context_,
                   [this](QDBusPendingCallWatcher* finished) {
                     finished->deleteLater();
                     if (Take(finished->reply())) Update(ContrastThemeFromPortal(readings_));
                   });
}

// Any error but a late answer (no portal, no settings there) means the desktop says nothing.
bool PortalContrastSetting::Take(const QDBusMessage& reply) {
  if (TimedOut(reply)) return false;
  readings_ = reply.type() == QDBusMessage::ReplyMessage ? ReadingsFrom(reply) : PortalReadings{};
  return true;
}

std::unique_ptr<ContrastSetting> FollowSystemContrast(ContrastSetting::Changed changed) {
  return std::make_unique<PortalContrastSetting>(QDBusConnection::sessionBus(), std::move(changed));
}

}  // namespace minaseria
