// The yardstick for the game's start-up: a Qt window of the game's size with nothing in it.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(681, 669);
  window.show();
  return app.exec();
}
