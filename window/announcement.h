#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

#include "spoken_names.h"

class QWidget;

// Where Qt passes announcements on to the platform (Qt 6.8 and later; on Windows the game
// raises its own UI Automation notifications), they go through Qt; elsewhere through the hidden
// notification below.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) && !defined(Q_OS_WIN)
#define MINASERIA_ANNOUNCES_THROUGH_QT 1
#else
#define MINASERIA_ANNOUNCES_THROUGH_QT 0
#endif

namespace minaseria {

// Tells a listening screen reader that what `widget` says has changed. Costs nothing while no
// screen reader listens.
void AnnounceNameChange(QWidget* widget);

// Has a listening screen reader speak `text` once, as news from `region`: through Qt's
// announcement, assertive or polite as `priority` says, which Orca 48 speaks as it is; before
// Qt 6.8 through the hidden notification below, which AT-SPI readers (Orca 43) speak when it
// shows, and on Windows through a UI Automation notification as well
// (uia_notification_windows.cpp), which Windows' readers speak, `priority` saying whether a
// newer announcement may take its place there. While no screen reader listens nothing is built
// or sent.
void Announce(QWidget* region, const QString& text, SpokenPriority priority);

// The hidden object inside a region that holds the words of its last announcement; a screen
// reader finds it as a notification and speaks its text each time it is shown. Made at the
// first announcement.
class Announcer final : public QObject {
 public:
  explicit Announcer(QWidget* region);

  // The region's announcer, or nullptr before its first announcement.
  static Announcer* Of(const QWidget* region);

  QWidget* Region() const;
  const QString& Text() const { return text_; }
  void Speak(const QString& text);

 private:
  QString text_;
};

}  // namespace minaseria
