#include <QApplication>
#ifdef Q_OS_WIN
#include <QStyle>
#endif

#include "fonts.h"
#include "main_window.h"
#include "platform_choice.h"
#include "thread_ending.h"

int main(int argc, char* argv[]) {
  minaseria::AwaitTheBusThreadAtExit();
  // XWayland rather than Wayland on GNOME with Qt before 6.5, for GNOME's own title bar; Qt
  // picks its platform when the application object is made, so this comes first.
  minaseria::ChoosePlatform();
  QApplication app(argc, argv);
  const minaseria::ThreadPoolEnding poolEnding;
#ifdef Q_OS_WIN
  // Fusion with its own colours, as the program draws on Linux: the Windows styles paint a
  // push button from the system's theme and ignore its palette, so 問題セット would lose its
  // olive face, and the system colours would change the default grey.
  QApplication::setStyle(QStringLiteral("Fusion"));
  QApplication::setPalette(QApplication::style()->standardPalette());
#endif
  // On Wayland the window's app id is the desktop file's name, by which the dock finds the
  // launcher's name and icon (packaging/jp.example.Minaseria.desktop). On X11 the window class
  // stays "minaseria", which the entry's StartupWMClass names.
  QGuiApplication::setDesktopFileName(QStringLiteral("jp.example.Minaseria"));
  // Qt lays out every line edit's text in the application's font before the edit takes the
  // window's: with the window's font as the application's, no second font file is loaded.
  QApplication::setFont(minaseria::WindowDefaultFont());
  minaseria::MainWindow window;
  window.Load();
  window.show();
  return app.exec();
}
