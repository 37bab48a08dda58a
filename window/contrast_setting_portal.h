#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <optional>

#include "contrast_portal.h"
#include "contrast_setting.h"

namespace minaseria {

// How long the first reading may take at most, from the moment it is asked for: a portal
// running on the desktop answers in a few milliseconds, well before the window is built and the
// wait begins, so the limit binds only a portal that the bus is still starting, which answers
// later, through Changed, rather than hold up the window.
inline constexpr std::chrono::milliseconds kPortalStartUpWait{100};

// The desktop's contrast setting as the XDG settings portal publishes it on `bus`: every key
// asked for at once when made (one ReadAll of the keys' namespaces, which every version of the
// portal has), and asked again whenever the portal announces a change of a key, or (re)appears
// on the bus. No bus, no portal or no such key: no contrast theme.
class PortalContrastSetting final : public ContrastSetting {
 public:
  PortalContrastSetting(const QDBusConnection& bus, Changed changed,
                        std::chrono::milliseconds startUpWait = kPortalStartUpWait);
  PortalContrastSetting(const PortalContrastSetting&) = delete;
  PortalContrastSetting& operator=(const PortalContrastSetting&) = delete;

  void AwaitFirstReading() override;

 private:
  void ListenForChanges();
  QDBusPendingCall AskForAll(std::chrono::milliseconds timeout) const;
  // The first reading, by the event loop (told) or by AwaitFirstReading (not told).
  void TakeFirstReading(bool tell);
  void AskInBackground();
  // False where the portal did not answer in time: the readings stay as they were.
  bool Take(const QDBusMessage& reply);

  QDBusConnection bus_;
  PortalReadings readings_;
  std::optional<QDBusPendingCall> firstReading_;  // until it is taken
  // A burst of announcements becomes one reading.
  QTimer announcedChange_;
  QDBusServiceWatcher portalWatcher_;
  // The receiver of every Qt connection and the parent of every call still pending: made last
  // and so gone first, before anything they reach.
  QObject context_;
};

}  // namespace minaseria
