#include "announcement.h"

#include <QAccessible>
#include <QWidget>

#ifdef Q_OS_WIN
#include "uia_notification_windows.h"
#endif

namespace minaseria {

void AnnounceNameChange(QWidget* widget) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(widget, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

namespace {

// Qt 6.8 passes an announcement on as AT-SPI's object:announcement, which Orca 48 speaks as
// its words alone (a notification shown anew it would introduce by its role's name).
#if MINASERIA_ANNOUNCES_THROUGH_QT
void Tell(QWidget* region, const QString& text, SpokenPriority priority) {
  QAccessibleAnnouncementEvent event(region, text);
  event.setPoliteness(priority == SpokenPriority::Every
                          ? QAccessible::AnnouncementPoliteness::Assertive
                          : QAccessible::AnnouncementPoliteness::Polite);
  QAccessible::updateAccessibility(&event);
}
#else
void Tell(QWidget* region, const QString& text, SpokenPriority priority) {
  Announcer* announcer = Announcer::Of(region);
  if (announcer == nullptr) {
    announcer = new Announcer(region);
    // A screen reader that keeps a copy of the window's tree learns of the new child.
    QAccessibleEvent created(announcer, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&created);
  }
  announcer->Speak(text);
#ifdef Q_OS_WIN
  // Qt's UI Automation bridge passes no appearing object on: Windows' readers hear a
  // notification of the window's own.
  RaiseUiaNotification(region->window(), text, priority);
#else
  (void)priority;
#endif
}
#endif

}  // namespace

void Announce(QWidget* region, const QString& text, SpokenPriority priority) {
  if (QAccessible::isActive()) Tell(region, text, priority);
}

Announcer::Announcer(QWidget* region) : QObject(region) {}

Announcer* Announcer::Of(const QWidget* region) {
  for (QObject* child : region->children()) {
    if (auto* announcer = dynamic_cast<Announcer*>(child)) return announcer;
  }
  return nullptr;
}

QWidget* Announcer::Region() const {
  return static_cast<QWidget*>(parent());
}

// Screen readers ignore a changed name on most objects and speak a notification that appears:
// every announcement shows the notification anew.
void Announcer::Speak(const QString& text) {
  text_ = text;
  QAccessibleEvent event(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&event);
}

}  // namespace minaseria
