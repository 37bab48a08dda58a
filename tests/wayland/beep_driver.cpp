// Plays misses on the program's window on whatever platform Qt runs, as a player's clicks
// would, so that the window's own beep sounds for each: the Wayland beep test runs it on a
// compositor without input devices, where no real click can reach the window. Prints the
// platform and the misses the game counted, and exits 0 once all were played.
//
// Usage: beep_driver MISSES
#include <QApplication>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "main_window.h"
#include "puzzle_book.h"
#include "thread_ending.h"
#include "window_design.h"

namespace {

using minaseria::testing_window::CellPx;
using minaseria::testing_window::kSetProblemButton;

constexpr int kGivenCell = 10;  // row 1, column 1 of problem 1

void ClickAt(QWindow* window, QPoint point) {
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, point);
}

}  // namespace

int main(int argc, char** argv) {
  minaseria::AwaitTheBusThreadAtExit();
  QApplication app(argc, argv);
  const minaseria::ThreadPoolEnding poolEnding;
  const int misses = argc > 1 ? std::atoi(argv[1]) : 1;
  // Any click on a given cell is a miss.
  if (minaseria::PuzzleBook::Find(1)->givens[kGivenCell] == 0) {
    std::fprintf(stderr, "cell 10 of problem 1 is not a given cell\n");
    return 2;
  }
  minaseria::MainWindow window;  // with the program's own beep
  window.Load();
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    std::fprintf(stderr, "the window was never exposed\n");
    return 2;
  }
  ClickAt(window.windowHandle(), kSetProblemButton.center());
  for (int miss = 0; miss < misses; ++miss)
    ClickAt(window.windowHandle(), CellPx(kGivenCell).center());
  std::printf("platform %s, misses %d\n", qPrintable(QGuiApplication::platformName()),
              window.Game().MissCount());
  return 0;
}
