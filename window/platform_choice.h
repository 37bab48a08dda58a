#pragma once

#include <QByteArray>
#include <QVersionNumber>

namespace minaseria {

// The value for QT_QPA_PLATFORM that suits the desktop, or an empty one to leave Qt's own
// choice. `playersPlatform` is QT_QPA_PLATFORM as the player left it, `currentDesktop` is
// XDG_CURRENT_DESKTOP, `qtVersion` the version of the Qt the program runs on.
QByteArray PreferredPlatform(const QByteArray& playersPlatform, const QByteArray& currentDesktop,
                             const QVersionNumber& qtVersion);

// Sets QT_QPA_PLATFORM as PreferredPlatform says for this session and this Qt. Called before
// the application object exists, since that is when Qt picks its platform.
void ChoosePlatform();

}  // namespace minaseria
