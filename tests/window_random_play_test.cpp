// Plays random sequences of mouse presses, moves and releases, typing, timer ticks, zoom keys,
// turns of the wheel and resizes of the window (tests/window_sequence_maker.h) on the offscreen
// window, and checks after every event that the window did what the event must do. A reference
// (tests/window_reference.h) knows how large the window must be and where the design lies in it
// (tests/window_zoom_reference.h), which game operation each event must call, and drives a game
// of its own with it. After every event the window's size must be the reference's, its game
// must equal the reference's (screen, variables, beeps, timer), and every pixel of every cell,
// palette box and block line that nothing covers, and of the margins around the design, must
// show what the reference's screen says at the reference's zoom (tests/window_pixel_reference.h).
// The pixels come from the window's backing store, so a box that was changed but never redrawn
// shows too. The real timer never fires during a run: it is stopped after every event, and ticks
// come only as events. A failing sequence is shrunk by dropping events while it still fails, and
// printed with its seed (tests/random_play.h).
//
//   MINASERIA_WINDOW_RANDOM_PLAY_SEED       first seed (default 20240615); sequence i uses seed + i
//   MINASERIA_WINDOW_RANDOM_PLAY_SEQUENCES  number of sequences (default 40)

#include <QtGui/qpa/qwindowsysteminterface.h>
#include <QBackingStore>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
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
#include "window_zoom_reference.h"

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
  long overlayPresses = 0;            // presses on a shown overlay after a problem was set
  long chordPresses = 0;              // presses while another button is down
  long releasesElsewhere = 0;         // left releases outside the element the gesture began on
  long releasesOnCoveredPart = 0;     // left releases on a part of it that a neighbour covers
  long sharedEdgePresses = 0;         // presses on a pixel two boxes share
  std::map<double, long> stepsShown;  // events after which the window showed a step of the zoom
  long otherZoomsShown = 0;           // and after which it showed a zoom between the steps
  long marginsShown = 0;              // after which the design had margins around it
  long cellClicksAtOtherZooms = 0;    // cell clicks at a zoom other than the design's own
  long keysAtALimit = 0;              // zoom keys that left the size and zoom as they were
  long partialTurnsThatStep = 0;      // turns of less than a notch that completed one
  long turnsWithoutCtrl = 0;
  long resizesBelowSmallest = 0;  // to a side shorter than the window allows
  long resizesBack = 0;           // to the design's size at the zoom the keys asked for
  long marginsTrimmed = 0;        // resizes that kept the zoom and narrowed the margins
  long notesShown = 0;            // events after which a cell showed notes

  void Add(const Tally& other) {
    Ends::Add(other);
    for (const auto& [name, count] : other.operations) operations[name] += count;
    overlayPresses += other.overlayPresses;
    chordPresses += other.chordPresses;
    releasesElsewhere += other.releasesElsewhere;
    releasesOnCoveredPart += other.releasesOnCoveredPart;
    sharedEdgePresses += other.sharedEdgePresses;
    for (const auto& [zoom, count] : other.stepsShown) stepsShown[zoom] += count;
    otherZoomsShown += other.otherZoomsShown;
    marginsShown += other.marginsShown;
    cellClicksAtOtherZooms += other.cellClicksAtOtherZooms;
    keysAtALimit += other.keysAtALimit;
    partialTurnsThatStep += other.partialTurnsThatStep;
    turnsWithoutCtrl += other.turnsWithoutCtrl;
    resizesBelowSmallest += other.resizesBelowSmallest;
    resizesBack += other.resizesBack;
    marginsTrimmed += other.marginsTrimmed;
    notesShown += other.notesShown;
  }
};

// The events played are those that could happen, up to the failing one.
using Verdict = random_play::Verdict<Event, Tally>;

bool OnSharedEdge(QPoint point, const Stacking& layout) {
  int boxes = 0;
  for (const Element& e : layout.Elements()) {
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
    if (OnSharedEdge(event.point, reference.Layout())) ++tally.sharedEdgePresses;
  }
  const ZoomReference& zoom = reference.Zoom();
  if (event.action == Action::ZoomKey) {
    ZoomReference after = zoom;
    after.Press(kZoomKeyPresses[event.key].step);
    if (after.Client() == zoom.Client() && after.Place() == zoom.Place()) ++tally.keysAtALimit;
  }
  if (event.action == Action::Wheel) {
    ZoomReference after = zoom;
    if (!event.ctrl) ++tally.turnsWithoutCtrl;
    if (after.Turn(event.angle, event.ctrl) > 0 && std::abs(event.angle) < kWheelNotch) {
      ++tally.partialTurnsThatStep;
    }
  }
  if (event.action == Action::Resize) {
    if (event.size != event.size.expandedTo(kSmallestClient)) ++tally.resizesBelowSmallest;
    if (event.size == DrawnSize(zoom.Asked())) ++tally.resizesBack;
    ZoomReference after = zoom;
    after.Resize(event.size);
    const QPoint before = zoom.Place().offset;
    const QPoint now = after.Place().offset;
    if (after.Place().zoom == zoom.Place().zoom && (now.x() < before.x() || now.y() < before.y())) {
      ++tally.marginsTrimmed;
    }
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

// What the window showed after the event.
void CountShown(Tally& tally, const Called& called, const Reference& reference) {
  const DesignAt& place = reference.Layout().Place();
  const bool step = std::find(kZoomSteps.begin(), kZoomSteps.end(), place.zoom) != kZoomSteps.end();
  if (step) {
    ++tally.stepsShown[place.zoom];
  } else {
    ++tally.otherZoomsShown;
  }
  if (place.offset != QPoint()) ++tally.marginsShown;
  const ScreenState& screen = reference.Game().Screen();
  for (int cell = 0; cell < kCellCount; ++cell) {
    if (!screen.notes[cell].IsEmpty() && !screen.overlays[cell].visible) {
      ++tally.notesShown;
      break;
    }
  }
  if (called.call && called.call->operation == random_play::Operation::ClickCell &&
      place.zoom != 1) {
    ++tally.cellClicksAtOtherZooms;
  }
}

// A turn of the wheel as the platform hands it to the window, in device pixels, at a point of its
// client area: spontaneous, so that what a child under the pointer leaves goes on to the window,
// as Qt does with the wheel of a real mouse or touchpad (an event sent by hand stops at the child).
void Turn(MainWindow& window, const Event& event) {
  const qreal ratio = window.devicePixelRatioF();
  const QPointF local = QPointF(event.point) * ratio;
  const QPointF global = QPointF(window.mapToGlobal(event.point)) * ratio;
  QWindowSystemInterface::handleWheelEvent(window.windowHandle(), local, global, QPoint(),
                                           QPoint(0, event.angle),
                                           event.ctrl ? Qt::ControlModifier : Qt::NoModifier);
  QWindowSystemInterface::flushWindowSystemEvents();
}

void TypeInto(QWindow* window, QPoint field, const char* utf8) {
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, field);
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
    // Active, so that its shortcuts take the zoom keys.
    window.activateWindow();
    Verdict verdict;
    if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitForWindowActive(&window)) {
      verdict.failure = "the window was never shown and active";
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
  void PreparePixels(MainWindow& window) {
    const double scale = window.devicePixelRatioF();
    if (pixels_ && scale == scale_) return;
    scale_ = scale;
    const QImage* shot = Shot(window);
    pixels_ =
        std::make_unique<PixelReference>(scale, window.palette().color(QPalette::Button),
                                         shot != nullptr ? shot->format() : QImage::Format_RGB32);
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

    Deliver(window, event, reference);
    CountShown(verdict.tally, called, reference);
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

  // The event to the window, which `reference` has played already.
  static void Deliver(MainWindow& window, const Event& event, const Reference& reference) {
    QWindow* handle = window.windowHandle();
    switch (event.action) {
      case Action::ZoomKey: {
        const ZoomKeyPress& press = kZoomKeyPresses[event.key];
        QTest::keyClick(handle, press.key, press.modifiers);
        return Settle(window, reference);
      }
      case Action::Wheel:
        Turn(window, event);
        return Settle(window, reference);
      case Action::Resize:
        window.resize(event.size);
        return Settle(window, reference);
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
        return TypeInto(handle, reference.At(FieldPx(event.field)).center(),
                        random_play::kFieldTexts[event.text].text);
    }
  }

  // The platform takes a new size of the window in its own time: until the window has the size
  // the reference says, or has had every chance to; then what it posted to draw itself anew.
  static void Settle(MainWindow& window, const Reference& reference) {
    constexpr int kRounds = 10;
    for (int round = 0; round < kRounds && window.size() != reference.Zoom().Client(); ++round) {
      QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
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
  static const QImage* Shot(MainWindow& window) {
    QPaintDevice* device = window.backingStore()->paintDevice();
    if (device->devType() != QInternal::Image) return nullptr;
    return static_cast<const QImage*>(device);
  }

  std::string Check(MainWindow& window, int beeps, const Reference& reference) {
    if (window.size() != reference.Zoom().Client()) {
      return "the window's client area is " + SizeText(window.size()) + ", expected " +
             SizeText(reference.Zoom().Client());
    }
    if (std::string d = CompareGames(window.Game(), reference.Game()); !d.empty()) return d;
    if (beeps != reference.Beeps()) return Differs("the beep count", beeps, reference.Beeps());
    const QImage* shot = Shot(window);
    if (shot == nullptr || shot->depth() != 32) {
      return "the window's backing store is no image of 32-bit pixels";
    }
    return pixels_->Check(*shot, reference.Game().Screen(), reference.Layout());
  }

  std::unique_ptr<PixelReference> pixels_;
  double scale_ = 0;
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
            << ", on a part of it that a neighbour covers " << tally.releasesOnCoveredPart
            << "\n  events after which the window showed the zoom:";
  for (const auto& [zoom, count] : tally.stepsShown)
    std::cout << " " << ZoomText(zoom) << " " << count;
  std::cout << ", between the steps " << tally.otherZoomsShown << "; with margins "
            << tally.marginsShown << "\n  cell clicks at a zoom other than 100 % "
            << tally.cellClicksAtOtherZooms << ", zoom keys at a limit " << tally.keysAtALimit
            << ", partial turns of the wheel that made up a notch " << tally.partialTurnsThatStep
            << ", turns without Ctrl " << tally.turnsWithoutCtrl
            << ", resizes below the smallest size " << tally.resizesBelowSmallest
            << ", back to the size the keys asked for " << tally.resizesBack
            << ", in across the margins, the zoom kept " << tally.marginsTrimmed
            << "\n  events after which a cell showed notes " << tally.notesShown << "\n";
}

// A screen that holds the whole window at the largest zoom at its designed place, where it opens
// at the design's own size.
const QSize kScreen = DrawnSize(kLastStep) + QSize(200, 200);

TEST(WindowRandomPlay, EveryEventDoesWhatItMustOnScreen) {
  const random_play::Run run =
      random_play::StartRun("window random play", {"MINASERIA_WINDOW_RANDOM_PLAY_SEED", 20240615,
                                                   "MINASERIA_WINDOW_RANDOM_PLAY_SEQUENCES", 40});
  const TestScreenFor screen(kScreen);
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
    EXPECT_GT(total->notesShown, 0);
    // Both ends of the zoom's steps, sizes between them, and the turns, keys and resizes that
    // only the window's own rules decide.
    EXPECT_TRUE(total->stepsShown.contains(kFirstStep));
    EXPECT_TRUE(total->stepsShown.contains(kLastStep));
    EXPECT_GT(total->otherZoomsShown, 0);
    EXPECT_GT(total->marginsShown, 0);
    EXPECT_GT(total->cellClicksAtOtherZooms, 0);
    EXPECT_GT(total->keysAtALimit, 0);
    EXPECT_GT(total->partialTurnsThatStep, 0);
    EXPECT_GT(total->turnsWithoutCtrl, 0);
    EXPECT_GT(total->resizesBelowSmallest, 0);
    EXPECT_GT(total->resizesBack, 0);
    EXPECT_GT(total->marginsTrimmed, 0);
  }
}

}  // namespace
}  // namespace minaseria::testing_window
