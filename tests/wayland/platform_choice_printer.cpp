// Prints the platform the program asks Qt for on a desktop, with the Qt it runs on, for the
// shell test that starts the real program there: the value it puts into QT_QPA_PLATFORM, or an
// empty line where it leaves Qt's own choice.
//
//   platform_choice_printer XDG_CURRENT_DESKTOP [PLAYERS_QT_QPA_PLATFORM]
#include <QByteArray>
#include <QVersionNumber>
#include <cstdio>

#include "platform_choice.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: platform_choice_printer DESKTOP [PLAYERS_PLATFORM]\n");
    return 2;
  }
  const QByteArray choice = minaseria::PreferredPlatform(
      argc == 3 ? QByteArray(argv[2]) : QByteArray(), QByteArray(argv[1]),
      QVersionNumber::fromString(QLatin1String(qVersion())));
  std::printf("%s\n", choice.constData());
  return 0;
}
