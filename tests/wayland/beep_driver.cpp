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

namespace {

// Centres of the window's elements, in pixels, from the window's twips (15 to the pixel).
constexpr QPoint kSetProblemButton(604, 64);  // Command1: 8400, 600, 1335 x 735
constexpr int kGivenCell = 10;                // row 1, column 1 of problem 1
constexpr QPoint kGivenCellCentre(84, 84);    // cell 10: 960, 960, 615 x 615

void ClickAt(QWindow* window, QPoint point) {
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, point);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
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
  ClickAt(window.windowHandle(), kSetProblemButton);
  for (int miss = 0; miss < misses; ++miss) ClickAt(window.windowHandle(), kGivenCellCentre);
  std::printf("platform %s, misses %d\n", qPrintable(QGuiApplication::platformName()),
              window.Game().MissCount());
  return 0;
}
