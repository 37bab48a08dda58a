#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>
#include <array>
#include <chrono>
#include <iterator>
#include <vector>

#include "contrast_portal.h"
#include "contrast_setting.h"

namespace minaseria {

// How long the start waits at most for the portal's answers: a portal that the bus is still
// starting answers later, through Changed, rather than hold up the window.
inline constexpr std::chrono::milliseconds kPortalStartUpWait{100};

// The desktop's contrast setting as the XDG settings portal publishes it on `bus`: read when
// made, and again for a key whenever the portal announces its change, or all of them when the
// portal (re)appears on the bus. No bus, no portal or no such key: no contrast theme.
class PortalContrastSetting final : public ContrastSetting {
 public:
  PortalContrastSetting(const QDBusConnection& bus, Changed changed,
                        std::chrono::milliseconds startUpWait = kPortalStartUpWait);
  PortalContrastSetting(const PortalContrastSetting&) = delete;
  PortalContrastSetting& operator=(const PortalContrastSetting&) = delete;

 private:
  // What a reply leaves to do for its key.
  enum class FollowUp { Done, AskWithRead, AskLater };

  void ListenForChanges();
  void ReadAtStartUp(std::chrono::milliseconds wait);
  std::vector<const PortalKey*> AskAndWait(const std::vector<const PortalKey*>& keys,
                                           const QDeadlineTimer& deadline);
  void AskInBackground(const PortalKey& key);
  void AskAllInBackground();
  FollowUp Take(const PortalKey& key, const QDBusMessage& reply, bool askedReadOne);
  void Report();

  QDBusConnection bus_;
  PortalReadings readings_;
  // Until the portal answers that it has no ReadOne (Debian 12's has only Read).
  bool readOne_ = true;
  std::array<QTimer, std::size(kPortalKeys)> announcedChanges_;
  QDBusServiceWatcher portalWatcher_;
  // The receiver of every Qt connection and the parent of every call still pending: made last
  // and so gone first, before anything they reach.
  QObject context_;
};

}  // namespace minaseria
