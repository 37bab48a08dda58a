#include "contrast_setting_portal.h"

#include <QDBusError>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QString>
#include <algorithm>
#include <utility>

namespace minaseria {
namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

QDBusMessage ReadMessage(const PortalKey& key, bool readOne) {
  QDBusMessage message =
      QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettingsInterface,
                                     readOne ? QStringLiteral("ReadOne") : QStringLiteral("Read"));
  message << QString(key.group) << QString(key.name);
  return message;
}

bool TimedOut(const QDBusMessage& reply) {
  const QDBusError::ErrorType error = QDBusError(reply).type();
  return error == QDBusError::NoReply || error == QDBusError::Timeout;
}

bool LacksMethod(const QDBusMessage& reply) {
  return QDBusError(reply).type() == QDBusError::UnknownMethod;
}

int RemainingMilliseconds(const QDeadlineTimer& deadline) {
  // A call's timeout of 0 would be the bus library's default of 25 s.
  return static_cast<int>(std::max<qint64>(1, deadline.remainingTime()));
}

}  // namespace

PortalContrastSetting::PortalContrastSetting(const QDBusConnection& bus, Changed changed,
                                             std::chrono::milliseconds startUpWait)
    : ContrastSetting(std::move(changed)), bus_(bus) {
  // Listening first: a change announced while the start reads is not missed.
  ListenForChanges();
  ReadAtStartUp(startUpWait);
  Begin(ContrastThemeFromPortal(readings_));
}

// The bus delivers a signal only to a slot named in text, and this program has no moc: each
// key's announcement starts a zero-interval single-shot timer, whose timeout reads that key
// again. A burst of announcements of one key becomes one read.
void PortalContrastSetting::ListenForChanges() {
  for (std::size_t i = 0; i < std::size(kPortalKeys); ++i) {
    const PortalKey& key = kPortalKeys[i];
    QTimer& announced = announcedChanges_[i];
    announced.setSingleShot(true);
    announced.setInterval(0);
    QObject::connect(&announced, &QTimer::timeout, &context_,
                     [this, &key] { AskInBackground(key); });
    bus_.connect(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"),
                 {QString(key.group), QString(key.name)}, QStringLiteral("ssv"), &announced,
                 SLOT(start()));
  }
  // A portal that starts after the game announces nothing for the values it starts with.
  portalWatcher_.setConnection(bus_);
  portalWatcher_.setWatchMode(QDBusServiceWatcher::WatchForRegistration);
  portalWatcher_.addWatchedService(kPortalService);
  QObject::connect(&portalWatcher_, &QDBusServiceWatcher::serviceRegistered, &context_,
                   [this] { AskAllInBackground(); });
}

// All keys are asked at once, so the wait is one round trip, or two where the portal lacks
// ReadOne; without a portal on the bus, the bus itself answers at once.
void PortalContrastSetting::ReadAtStartUp(std::chrono::milliseconds wait) {
  const QDeadlineTimer deadline(wait);
  std::vector<const PortalKey*> keys;
  for (const PortalKey& key : kPortalKeys) keys.push_back(&key);
  while (!keys.empty()) keys = AskAndWait(keys, deadline);
}

// Returns the keys to ask again with Read.
std::vector<const PortalKey*> PortalContrastSetting::AskAndWait(
    const std::vector<const PortalKey*>& keys, const QDeadlineTimer& deadline) {
  const bool readOne = readOne_;
  std::vector<QDBusPendingCall> calls;
  for (const PortalKey* key : keys) {
    calls.push_back(bus_.asyncCall(ReadMessage(*key, readOne), RemainingMilliseconds(deadline)));
  }
  std::vector<const PortalKey*> again;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    calls[i].waitForFinished();
    switch (Take(*keys[i], calls[i].reply(), readOne)) {
      case FollowUp::Done:
        break;
      case FollowUp::AskWithRead:
        again.push_back(keys[i]);
        break;
      case FollowUp::AskLater:
        AskInBackground(*keys[i]);
        break;
    }
  }
  return again;
}

// A read that times out here is not asked again: the next announcement or the portal's return
// asks anew.
void PortalContrastSetting::AskInBackground(const PortalKey& key) {
  const bool readOne = readOne_;
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(ReadMessage(key, readOne)), &context_);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context_,
                   [this, &key, readOne](QDBusPendingCallWatcher* finished) {
                     finished->deleteLater();
                     switch (Take(key, finished->reply(), readOne)) {
                       case FollowUp::Done:
                         Report();
                         break;
                       case FollowUp::AskWithRead:
                         AskInBackground(key);
                         break;
                       case FollowUp::AskLater:
                         break;
                     }
                   });
}

void PortalContrastSetting::AskAllInBackground() {
  for (const PortalKey& key : kPortalKeys) AskInBackground(key);
}

// A portal that did not answer in time keeps the key's last value; any other error (no portal,
// no such key) means the desktop says nothing for it.
PortalContrastSetting::FollowUp PortalContrastSetting::Take(const PortalKey& key,
                                                            const QDBusMessage& reply,
                                                            bool askedReadOne) {
  if (reply.type() == QDBusMessage::ReplyMessage) {
    readings_.*key.reading = PortalValue(reply.arguments().value(0));
    return FollowUp::Done;
  }
  if (askedReadOne && LacksMethod(reply)) {
    readOne_ = false;
    return FollowUp::AskWithRead;
  }
  if (TimedOut(reply)) return FollowUp::AskLater;
  readings_.*key.reading = QVariant();
  return FollowUp::Done;
}

void PortalContrastSetting::Report() {
  Update(ContrastThemeFromPortal(readings_));
}

std::unique_ptr<ContrastSetting> FollowSystemContrast(ContrastSetting::Changed changed) {
  return std::make_unique<PortalContrastSetting>(QDBusConnection::sessionBus(), std::move(changed));
}

}  // namespace minaseria
