// What a zoom step costs the window, against a repaint of every widget of the window at the
// design's size: on Qt's offscreen platform, each step is the key, the window laid out or
// rescaled, and every widget painted again into the backing store at the new scale (Google
// Benchmark; read the CPU column and compare within one run).
//
//   build/default/bench/zoom_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <QWindow>

#include "contrast_setting.h"
#include "look.h"
#include "main_window.h"

namespace {

using minaseria::ContrastSetting;
using minaseria::ContrastTheme;
using minaseria::MainWindow;

// The design's colours whatever the machine's desktop has on.
class NoContrast final : public ContrastSetting {
 public:
  NoContrast() : ContrastSetting(nullptr) {}
};

std::unique_ptr<ContrastSetting> FollowNoContrast(ContrastSetting::Changed) {
  return std::make_unique<NoContrast>();
}

class ShownWindow {
 public:
  ShownWindow() : window_([] {}, FollowNoContrast) {
    window_.Load();
    window_.show();
    (void)QTest::qWaitForWindowExposed(&window_);
    window_.activateWindow();
    (void)QTest::qWaitForWindowActive(&window_);
  }
  void Key(Qt::Key key) { QTest::keyClick(window_.windowHandle(), key, Qt::ControlModifier); }
  // Paints every widget of the window now, as a zoom step repaints them all.
  void Paint() {
    minaseria::RepaintWholeWindow(window_);
    window_.repaint();
  }

 private:
  MainWindow window_;
};

// Made and gone in main(), while the application exists.
ShownWindow* shown = nullptr;

ShownWindow& Window() {
  return *shown;
}

void BM_RepaintAtTheDesignsSize(benchmark::State& state) {
  ShownWindow& window = Window();
  for (auto _ : state) window.Paint();
}
BENCHMARK(BM_RepaintAtTheDesignsSize);

// A step up and back, a step each way; reported per step.
void ZoomThereAndBack(benchmark::State& state, Qt::Key there, Qt::Key back) {
  ShownWindow& window = Window();
  for (auto _ : state) {
    window.Key(there);
    window.Paint();
    window.Key(back);
    window.Paint();
  }
  state.SetItemsProcessed(state.iterations() * 2);
}

// 100 % and 125 %: the device pixel ratio changes, the layout stays.
void BM_ZoomStepAbove100(benchmark::State& state) {
  ZoomThereAndBack(state, Qt::Key_Plus, Qt::Key_Minus);
}
BENCHMARK(BM_ZoomStepAbove100);

// 100 % and 87.5 %: on a screen of one device pixel to the pixel the layout itself changes.
void BM_ZoomStepBelow100(benchmark::State& state) {
  ZoomThereAndBack(state, Qt::Key_Minus, Qt::Key_Plus);
}
BENCHMARK(BM_ZoomStepBelow100);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_FONT_DPI", "96");
  qunsetenv("QT_SCALE_FACTOR");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  ShownWindow window;
  shown = &window;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
