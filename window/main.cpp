#include <QApplication>

#include "main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  minaseria::MainWindow window;
  window.Load();
  window.show();
  return app.exec();
}
