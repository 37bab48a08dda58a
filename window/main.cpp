#include <QApplication>

#include "main_window.h"
#include "text_label.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Qt lays out every line edit's text in the application's font before the edit takes the
  // window's: with the window's font as the application's, no second font file is loaded.
  QApplication::setFont(minaseria::WindowDefaultFont());
  minaseria::MainWindow window;
  window.Load();
  window.show();
  return app.exec();
}
