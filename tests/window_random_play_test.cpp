// Plays random sequences of mouse presses, moves and releases, typing and timer ticks
// (tests/window_sequence_maker.h) on the offscreen window, and checks after every event that
// the window did what the event must do. A reference (tests/window_reference.h) knows which game
// operation each event must call and drives a game of its own with it. After every event the
// window's game must equal the reference's (screen, variables, beeps, timer), and every pixel of
// every cell, palette box and block line that nothing covers must show what the reference's
// screen says (tests/window_pixel_reference.h). The pixels come from the window's backing
// store, so a box that was changed but never redrawn shows too. The real timer never fires
// during a run: it is stopped after every event, and ticks come only as events. A failing
// sequence is shrunk by dropping events while it still fails, and printed with its seed
// (tests/random_play.h).
//
//   MINASERIA_WINDOW_RANDOM_PLAY_SEED       first seed (default 20240615); sequence i uses seed + i
//   MINASERIA_WINDOW_RANDOM_PLAY_SEQUENCES  number of sequences (default 40)

#include <QBackingStore>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contrast_stand_in.h"
#include "puzzle_game.h"
#include "random_play.h"
#include "window_fixture.h"
#include "window_pixel_reference.h"
#include "window_reference.h"
#include "window_sequence_maker.h"
#include "window_stacking.h"

namespace minaseria::testing_window {
namespace {

using Kind = Element::Kind;

// ---------------------------------------------------------------------------------------------
// Comparing the window's game with the reference's

template <typename T, typename Text>
std::string FirstDifference(const char* what, const T& shown, const T& expected, Text text) {
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (!(shown[i] == expected[i])) {
      return std::string(what) + " " + std::to_string(i) + " is " + text(shown[i]) + ", expected " +
             text(expected[i]);
    }
  }
  return {};
}

std::string Differs(const char* what, const std::string& shown, const std::string& expected) {
  return shown == expected
             ? std::string()
             : std::string(what) + " is \"" + shown + "\", expected \"" + expected + "\"";
}

std::string Differs(const char* what, long shown, long expected) {
  return shown == expected ? std::string()
                           : std::string(what) + " is " + std::to_string(shown) + ", expected " +
                                 std::to_string(expected);
}

std::string CompareScreens(const ScreenState& shown, const ScreenState& expected) {
  const std::string differences[] = {
      FirstDifference("cell", shown.cells, expected.cells, BoxText),
      FirstDifference("overlay", shown.overlays, expected.overlays, BoxText),
      FirstDifference("palette box", shown.palette, expected.palette, BoxText),
      FirstDifference("vertical line", shown.verticalLines, expected.verticalLines, ColourText),
      FirstDifference("horizontal line", shown.horizontalLines, expected.horizontalLines,
                      ColourText),
      Differs("the problem field", shown.problemText, expected.problemText),
      Differs("the miss field", shown.missText, expected.missText),
      Differs("the time field", shown.timeText, expected.timeText),
      Differs("the message", shown.message, expected.message),
      Differs("the timer interval", shown.timerInterval, expected.timerInterval),
      Differs("the timer start count", shown.timerStarts, expected.timerStarts),
  };
  for (const std::string& difference : differences) {
    if (!difference.empty()) return difference;
  }
  return shown == expected ? std::string() : "the image stores differ";
}

std::string CompareGames(const PuzzleGame& shown, const PuzzleGame& expected) {
  const std::string differences[] = {
      CompareScreens(shown.Screen(), expected.Screen()),
      Differs("the selected index", shown.SelectedIndex(), expected.SelectedIndex()),
      Differs("the miss count", shown.MissCount(), expected.MissCount()),
      Differs("the elapsed seconds", shown.ElapsedSeconds(), expected.ElapsedSeconds()),
      Differs("the empty count", shown.EmptyCount(), expected.EmptyCount()),
      Differs("the time text", shown.TimeText(), expected.TimeText()),
  };
  for (const std::string& difference : differences) {
    if (!difference.empty()) return difference;
  }
  return {};
}

// The event started the timer afresh or stopped it exactly when the reference's did; between
// events the run keeps it stopped, so otherwise it must not run.
std::string CheckTimer(const QTimer& timer, const ScreenState& before, const ScreenState& after) {
  const bool changed =
      after.timerInterval != before.timerInterval || after.timerStarts != before.timerStarts;
  if (!changed || after.timerInterval == 0) {
    return timer.isActive() ? "the timer runs, though the game did not start it" : "";
  }
  if (!timer.isActive() || timer.interval() != after.timerInterval) {
    return "the timer does not run every " + std::to_string(after.timerInterval) + " ms";
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// Playing a sequence on the window

// What a run went through besides the ends of an attempt, for the summary that shows the
// sequences reach what matters.
struct Tally : random_play::Ends {
  std::map<std::string, long> operations;
  long overlayPresses = 0;         // presses on a shown overlay after a problem was set
  long chordPresses = 0;           // presses while another button is down
  long releasesElsewhere = 0;      // left releases outside the element the gesture began on
  long releasesOnCoveredPart = 0;  // left releases on a part of it that a neighbour covers
  long sharedEdgePresses = 0;      // presses on a pixel two boxes share

  void Add(const Tally& other) {
    Ends::Add(other);
    for (const auto& [name, count] : other.operations) operations[name] += count;
    overlayPresses += other.overlayPresses;
    chordPresses += other.chordPresses;
    releasesElsewhere += other.releasesElsewhere;
    releasesOnCoveredPart += other.releasesOnCoveredPart;
    sharedEdgePresses += other.sharedEdgePresses;
  }
};

// The events played are those that could happen, up to the failing one.
using Verdict = random_play::Verdict<Event, Tally>;

bool OnSharedEdge(QPoint point) {
  int boxes = 0;
  for (const Element& e : Stack()) {
    if ((e.kind == Kind::Cell || e.kind == Kind::PaletteBox) && e.rect.contains(point)) ++boxes;
  }
  return boxes > 1;
}

void CountEvent(Tally& tally, const Event& event, const Reference& reference) {
  ++tally.events;
  if (event.action == Action::Press) {
    const Element under = reference.Under(event.point);
    // The block lines take their colour only when a problem is put on the board.
    const bool problemSet = reference.Game().Screen().verticalLines[0] == kLineColour;
    if (under.kind == Kind::Overlay && problemSet) ++tally.overlayPresses;
    if (reference.Held() != Qt::NoButton) ++tally.chordPresses;
    if (OnSharedEdge(event.point)) ++tally.sharedEdgePresses;
  }
  if (event.action == Action::Release && event.button == Qt::LeftButton) {
    const Element& grabber = reference.Grabber();
    const Element under = reference.Under(event.point);
    if (!grabber.rect.contains(event.point)) {
      ++tally.releasesElsewhere;
    } else if (under.index != grabber.index ||
               (under.kind != grabber.kind && under.kind != Kind::Overlay)) {
      ++tally.releasesOnCoveredPart;
    }
  }
}

void TypeInto(QWindow* window, int field, const char* utf8) {
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, FieldPx(field).center());
  QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
  const QString text = QString::fromUtf8(utf8);
  if (text.isEmpty()) QTest::keyClick(window, Qt::Key_Backspace);
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(window, c.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

// One fresh window per sequence, shown on the offscreen screen, its beeps counted.
class WindowPlayer {
 public:
  // Plays the events that can happen, in order, on the window and the reference, up to the
  // first failing check; `log` gets each event described with the operation it must call.
  Verdict Play(const std::vector<Event>& events, std::vector<std::string>* log) {
    int beeps = 0;
    MainWindow window([&beeps] { ++beeps; }, FollowStandIn());
    window.Load();
    window.show();
    Verdict verdict;
    if (!QTest::qWaitForWindowExposed(&window)) {
      verdict.failure = "the window was never shown";
      return verdict;
    }
    PreparePixels(window);
    Reference reference;
    if (std::string broken = Check(window, beeps, reference); !broken.empty()) {
      verdict.failure = "at start-up: " + broken;
    }
    for (std::size_t i = 0; i < events.size() && verdict.failure.empty(); ++i) {
      if (!reference.Allows(events[i])) continue;
      verdict.played.push_back(events[i]);
      verdict.failure = Step(window, beeps, reference, events[i], verdict, log);
    }
    ReleaseEveryButton(window, reference);
    return verdict;
  }

 private:
  void PreparePixels(const MainWindow& window) {
    const int scale = qRound(window.devicePixelRatioF());
    if (pixels_ && scale == scale_) return;
    scale_ = scale;
    pixels_ = std::make_unique<PixelReference>(scale, window.palette().color(QPalette::Button));
  }

  // One event through the reference and then the window; what broke, or "".
  std::string Step(MainWindow& window, const int& beeps, Reference& reference, const Event& event,
                   Verdict& verdict, std::vector<std::string>* log) {
    const std::string description = Describe(event, reference);
    CountEvent(verdict.tally, event, reference);
    const ScreenState before = reference.Game().Screen();
    const Called called = reference.Play(event);
    Count(verdict.tally, called);
    const std::string operation = called.call ? random_play::Describe(*called.call) : "";
    if (log != nullptr) log->push_back(description + (operation.empty() ? "" : " -> " + operation));

    Deliver(window, event);
    QTimer& timer = FindTimer1(window);
    std::string broken = CheckTimer(timer, before, reference.Game().Screen());
    timer.stop();  // no tick of the real timer may land in the run
    if (broken.empty()) broken = Check(window, beeps, reference);
    if (broken.empty()) return {};
    return "after event " + std::to_string(verdict.played.size()) + ", " + description +
           ", the reference called " + (operation.empty() ? "nothing" : operation) + ": " + broken;
  }

  static void Count(Tally& tally, const Called& called) {
    if (!called.call) return;
    ++tally.operations[random_play::OperationName(called.call->operation)];
    tally.Count(called.outcome);
  }

  static void Deliver(MainWindow& window, const Event& event) {
    QWindow* handle = window.windowHandle();
    switch (event.action) {
      case Action::Press:
        return QTest::mousePress(handle, event.button, Qt::NoModifier, event.point);
      case Action::Release:
        return QTest::mouseRelease(handle, event.button, Qt::NoModifier, event.point);
      case Action::Move:
        return QTest::mouseMove(handle, event.point);
      case Action::Tick:
        FireTimer(window);
        QCoreApplication::processEvents();
        return;
      case Action::Type:
        return TypeInto(handle, event.field, random_play::kFieldTexts[event.text].text);
    }
  }

  // The test's mouse and the application keep the buttons' state across windows: none may stay
  // down when the window goes.
  static void ReleaseEveryButton(MainWindow& window, const Reference& reference) {
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
      if (reference.Held().testFlag(button)) {
        QTest::mouseRelease(window.windowHandle(), button, Qt::NoModifier, QPoint(1, 1));
      }
    }
  }

  // The window's backing store, in device pixels: what the offscreen screen shows, whether or
  // not a box was repainted after it changed. (The offscreen screen's own grab returns only the
  // top-left quarter of it at scale 2.)
  static QImage Shot(MainWindow& window) {
    QPaintDevice* device = window.backingStore()->paintDevice();
    if (device->devType() != QInternal::Image) return {};
    return static_cast<const QImage*>(device)->convertToFormat(QImage::Format_RGB32);
  }

  std::string Check(MainWindow& window, int beeps, const Reference& reference) {
    if (std::string d = CompareGames(window.Game(), reference.Game()); !d.empty()) return d;
    if (beeps != reference.Beeps()) return Differs("the beep count", beeps, reference.Beeps());
    return pixels_->Check(Shot(window), reference.Game().Screen());
  }

  std::unique_ptr<PixelReference> pixels_;
  int scale_ = 0;
};

// ---------------------------------------------------------------------------------------------
// The test

void PrintTally(const Tally& tally, std::uint32_t sequences) {
  std::cout << "window random play: " << random_play::EndsText(tally, sequences)
            << "\n  operations:";
  for (const auto& [name, count] : tally.operations) std::cout << " " << name << " " << count;
  std::cout << "\n  presses on a shown overlay " << tally.overlayPresses
            << ", presses with another button down " << tally.chordPresses
            << ", presses on a pixel two boxes share " << tally.sharedEdgePresses
            << ", left releases away from the gesture's element " << tally.releasesElsewhere
            << ", on a part of it that a neighbour covers " << tally.releasesOnCoveredPart << "\n";
}

TEST(WindowRandomPlay, EveryEventDoesWhatItMustOnScreen) {
  const random_play::Run run =
      random_play::StartRun("window random play", {"MINASERIA_WINDOW_RANDOM_PLAY_SEED", 20240615,
                                                   "MINASERIA_WINDOW_RANDOM_PLAY_SEQUENCES", 40});
  WindowPlayer window;
  const random_play::Player<Event, Tally> player{
      [](std::uint32_t seed) { return SequenceMaker(seed).Make(); },
      [&window](const std::vector<Event>& events, std::vector<std::string>* log) {
        return window.Play(events, log);
      },
  };
  const std::optional<Tally> total = random_play::PlayEverySeed(run, player);
  if (!total) return;
  PrintTally(*total, run.sequences);
  if (run.sequences >= 40) {
    // The sequences must keep reaching both ends of an attempt and the gestures that only a
    // window can get wrong, or the checks above lose most of their meaning.
    random_play::ExpectBothEnds(*total);
    EXPECT_GT(total->overlayPresses, 0);
    EXPECT_GT(total->chordPresses, 0);
    EXPECT_GT(total->sharedEdgePresses, 0);
    EXPECT_GT(total->releasesElsewhere, 0);
    EXPECT_GT(total->releasesOnCoveredPart, 0);
  }
}

}  // namespace
}  // namespace minaseria::testing_window
