#pragma once

#include <QObject>
#include <QString>

#include "spoken_names.h"

class QWidget;

namespace minaseria {

// Tells a listening screen reader that what `widget` says has changed. Costs nothing while no
// screen reader listens.
void AnnounceNameChange(QWidget* widget);

// Has a listening screen reader speak `text` once, as news from `region`: through the hidden
// notification below, which AT-SPI readers (Orca) speak when it shows, and on Windows through a
// UI Automation notification as well (uia_notification_windows.cpp), which Windows' readers
// speak; `priority` says whether a newer announcement may take its place there. While no screen
// reader listens nothing is built or sent.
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
