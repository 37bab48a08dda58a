// The yardstick for the game's start-up: a Qt window of the game's size with nothing in it.

#include <QApplication>
#include <QWidget>

#include "layout.h"  // the game's size

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(minaseria::ToPixels(minaseria::kClientArea).size());
  window.show();
  return app.exec();
}
