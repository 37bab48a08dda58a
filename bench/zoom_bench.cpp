// What a zoom step and a resize by the window's edges cost the window, against a repaint of every
// widget of the window at the design's size: on Qt's offscreen platform, each step is the key or
// the new size, the window laid out again, and the repaint that this posts, delivered (Google
// Benchmark; read the CPU column). The ratios of one run close the output: a zoom step and a
// resize each lay the window out once and repaint it once, so a zoom step costs what a resize
// does.
//
//   build/default/bench/zoom_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <map>
#include <string>

#include "contrast_setting.h"
#include "look.h"
#include "main_window.h"
#include "work_area_fit.h"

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

// Delivers every repaint pending: Qt posts one update request per window and paints every dirty
// widget when it is handled.
void DeliverRepaints() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

class ShownWindow {
 public:
  ShownWindow() : window_([] {}, FollowNoContrast) {
    window_.Load();
    window_.show();
    (void)QTest::qWaitForWindowExposed(&window_);
    window_.activateWindow();
    (void)QTest::qWaitForWindowActive(&window_);
    // The keyboard away from the text fields, whose caret Qt redraws at every key's release.
    window_.setFocus();
    DeliverRepaints();
  }
  void Key(Qt::Key key) {
    QTest::keyClick(window_.windowHandle(), key, Qt::ControlModifier);
    DeliverRepaints();
  }
  void Resize(QSize size) {
    window_.resize(size);
    DeliverRepaints();
  }
  // Every widget of the window painted anew, as a zoom step repaints them all.
  void Repaint() {
    minaseria::RepaintWholeWindow(window_);
    DeliverRepaints();
  }
  QSize Size() const { return window_.size(); }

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
  for (auto _ : state) window.Repaint();
}
BENCHMARK(BM_RepaintAtTheDesignsSize);

// A step there and a step back, in turn: each iteration is one step.
void StepThereAndBack(benchmark::State& state, Qt::Key there, Qt::Key back) {
  ShownWindow& window = Window();
  bool away = false;
  for (auto _ : state) {
    window.Key(away ? back : there);
    away = !away;
  }
  if (away) window.Key(back);
}

// 100 % and 125 %.
void BM_ZoomStepAbove100(benchmark::State& state) {
  StepThereAndBack(state, Qt::Key_Plus, Qt::Key_Minus);
}
BENCHMARK(BM_ZoomStepAbove100);

// 100 % and 87.5 %.
void BM_ZoomStepBelow100(benchmark::State& state) {
  StepThereAndBack(state, Qt::Key_Minus, Qt::Key_Plus);
}
BENCHMARK(BM_ZoomStepBelow100);

// The design's size and the one a zoom step gives it at 125 %, in turn: each iteration is one
// resize.
void BM_Resize(benchmark::State& state) {
  ShownWindow& window = Window();
  const QSize design = window.Size();
  const QSize larger = minaseria::DesignSizeAt(design, 1.25);
  bool away = false;
  for (auto _ : state) {
    window.Resize(away ? design : larger);
    away = !away;
  }
  window.Resize(design);
}
BENCHMARK(BM_Resize);

// Whether a run ended in an error: Google Benchmark 1.7 (Debian 12) says so in error_occurred,
// 1.8 (Debian 13) in skipped.
template <typename Run>
bool Failed(const Run& run) {
  if constexpr (requires { run.error_occurred; }) {
    return run.error_occurred;
  } else {
    return static_cast<int>(run.skipped) != 0;
  }
}

// The console's table, and each benchmark's CPU time for the ratios.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (!Failed(run)) cpu_[run.run_name.function_name] = run.GetAdjustedCPUTime();
    }
  }
  void PrintRatios() const {
    const auto ratio = [this](const char* of, const char* to) {
      const auto a = cpu_.find(of), b = cpu_.find(to);
      if (a == cpu_.end() || b == cpu_.end() || b->second <= 0) return;
      std::printf("%-27s / %-27s %5.2f\n", of, to, a->second / b->second);
    };
    std::printf("CPU time ratios of this run:\n");
    for (const char* step : {"BM_ZoomStepAbove100", "BM_ZoomStepBelow100", "BM_Resize"}) {
      ratio(step, "BM_RepaintAtTheDesignsSize");
    }
    ratio("BM_ZoomStepAbove100", "BM_Resize");
    ratio("BM_ZoomStepBelow100", "BM_Resize");
  }

 private:
  std::map<std::string, double> cpu_;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_FONT_DPI", "96");
  qunsetenv("QT_SCALE_FACTOR");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  ShownWindow window;
  shown = &window;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
