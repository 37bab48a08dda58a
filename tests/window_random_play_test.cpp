// Plays random sequences of mouse presses, moves and releases, typing and timer ticks on the
// offscreen window, and checks after every event that the window did what the event must do.
// A reference, written from the window's layout in twips (tests/window_design.h, stacked in
// tests/window_stacking.h), knows which element lies on top at every point, which element a
// gesture belongs to and so which game operation each event must call; it drives a game of its
// own with that operation. After every event the window's game must equal the reference's
// (screen, variables, beeps, timer), and every pixel of every cell, palette box and block line
// that nothing covers must show what the reference's screen says: the box's colour with its
// picture drawn unscaled from the top-left. The pixels come from the window's backing store, so
// a box that was changed but never redrawn shows too. The real timer never fires during a run:
// it is stopped after every event, and ticks come only as events. A failing sequence is shrunk
// by dropping events while it still fails, and printed with its seed (tests/random_play.h).
//
//   MINASERIA_WINDOW_RANDOM_PLAY_SEED       first seed (default 20240615); sequence i uses seed + i
//   MINASERIA_WINDOW_RANDOM_PLAY_SEQUENCES  number of sequences (default 40)

#include <QBackingStore>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "pictures.h"
#include "puzzle_game.h"
#include "random_play.h"
#include "window_fixture.h"
#include "window_stacking.h"

namespace minaseria::testing_window {
namespace {

using Kind = Element::Kind;

// ---------------------------------------------------------------------------------------------
// Events

enum class Action { Press, Release, Move, Tick, Type };

struct Event {
  Action action = Action::Tick;
  Qt::MouseButton button = Qt::NoButton;
  QPoint point;
  int field = kProblemFieldIndex;  // Type: FieldIndex
  int text = 0;                    // Type: index into kTypedTexts
};

Event PressAt(Qt::MouseButton button, QPoint point) {
  return {Action::Press, button, point, 0, 0};
}
Event ReleaseAt(Qt::MouseButton button, QPoint point) {
  return {Action::Release, button, point, 0, 0};
}
Event MoveTo(QPoint point) {
  return {Action::Move, Qt::NoButton, point, 0, 0};
}
Event TimerTick() {
  return {Action::Tick, Qt::NoButton, QPoint(), 0, 0};
}
Event Typing(int field, int text) {
  return {Action::Type, Qt::NoButton, QPoint(), field, text};
}

// What the player may type into a field: the first four name a problem, the rest are numbers
// without a problem or texts that the problem buttons refuse.
const char* const kTypedTexts[] = {"1", "2", "１", " 2 ", "3", "1.5", "", "abc", "1e20", "100"};
constexpr int kProblemTextCount = 4;
constexpr int kTypedTextCount = static_cast<int>(std::size(kTypedTexts));

std::string ButtonName(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return "left";
    case Qt::RightButton:
      return "right";
    case Qt::MiddleButton:
      return "middle";
    default:
      return "other";
  }
}

std::string PointText(QPoint p) {
  return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")";
}

// ---------------------------------------------------------------------------------------------
// The reference: what the window must do with each event.

// What an event made the reference's game do: the operation it called ("" for none) and what
// the game says happened.
struct Called {
  std::string operation;
  PuzzleGame::Outcome outcome = PuzzleGame::Outcome::Nothing;
};

// A press with no other button down gives the gesture to the topmost element under the pointer;
// every later press, move and release goes to that element until the last button is up, wherever
// the pointer is. A palette box calls PressPaletteTile on every press of any button that reaches
// it. A cell and a palette box click when the left button went down on them (or reached them
// while another button held the gesture) and comes up within their rectangle, even on a pixel
// that a neighbour covers; a button clicks when the left button went down over it and comes up
// over it.
class Reference {
 public:
  Reference() : game_([this] { ++beeps_; }) { game_.StartUp(); }

  const PuzzleGame& Game() const { return game_; }
  int Beeps() const { return beeps_; }
  Qt::MouseButtons Held() const { return held_; }
  const Element& Grabber() const { return grabber_; }
  Element Under(QPoint point) const { return TopmostAt(point, game_.Screen()); }

  // Whether the event can happen now: a press of a free button, a release of a held one, typing
  // only with every button up.
  bool Allows(const Event& event) const {
    switch (event.action) {
      case Action::Press:
        return !held_.testFlag(event.button);
      case Action::Release:
        return held_.testFlag(event.button);
      case Action::Type:
        return held_ == Qt::NoButton;
      default:
        return true;
    }
  }

  // Plays an allowed event.
  Called Play(const Event& event) {
    switch (event.action) {
      case Action::Press:
        return Press(event.button, event.point);
      case Action::Release:
        return Release(event.button, event.point);
      case Action::Move:
        return {};
      case Action::Tick:
        return {"Tick()", game_.Tick()};
      case Action::Type:
        game_.EditField(static_cast<PuzzleGame::TextField>(event.field), kTypedTexts[event.text]);
        return {"EditField"};
    }
    return {};
  }

 private:
  Called Press(Qt::MouseButton button, QPoint point) {
    if (held_ == Qt::NoButton) {
      grabber_ = Under(point);
      armed_ = false;
    }
    held_ |= button;
    const bool left = button == Qt::LeftButton;
    switch (grabber_.kind) {
      case Kind::PaletteBox:
        armed_ = armed_ || left;
        return {"PressPaletteTile(" + std::to_string(grabber_.index) + ")",
                game_.PressPaletteTile(grabber_.index)};
      case Kind::Cell:
        armed_ = armed_ || left;
        return {};
      case Kind::Button:
        armed_ = armed_ || (left && grabber_.rect.contains(point));
        return {};
      default:
        return {};
    }
  }

  Called Release(Qt::MouseButton button, QPoint point) {
    held_ &= ~Qt::MouseButtons(button);
    const Element grabber = grabber_;
    if (held_ == Qt::NoButton) grabber_ = Element{};
    if (button != Qt::LeftButton) return {};
    const bool click = armed_ && grabber.rect.contains(point);
    armed_ = false;
    return click ? Click(grabber) : Called{};
  }

  Called Click(const Element& element) {
    const std::string n = std::to_string(element.index);
    switch (element.kind) {
      case Kind::Cell:
        return {"ClickCell(" + n + ")", game_.ClickCell(element.index)};
      case Kind::PaletteBox:
        return {"ClickPaletteTile(" + n + ")", game_.ClickPaletteTile(element.index)};
      case Kind::Button:
        return ClickButton(element.index);
      default:
        return {};
    }
  }

  Called ClickButton(int button) {
    switch (button) {
      case kSetProblem:
        return {"SetProblem()", game_.SetProblem()};
      case kToggleAnswer:
        return {"ToggleAnswer()", game_.ToggleAnswer()};
      case kProblemUp:
        return {"ProblemUp()", game_.ProblemUp()};
      default:
        return {"ProblemDown()", game_.ProblemDown()};
    }
  }

  PuzzleGame game_;
  int beeps_ = 0;
  Qt::MouseButtons held_;
  Element grabber_;
  bool armed_ = false;
};

// The event as the player did it, with what lay under the pointer, before `reference` plays it.
std::string Describe(const Event& event, const Reference& reference) {
  std::string text;
  switch (event.action) {
    case Action::Press:
      text = "press " + ButtonName(event.button) + " at " + PointText(event.point) + " on " +
             ElementName(reference.Under(event.point));
      if (reference.Held() != Qt::NoButton) {
        text += " (another button is down: it goes to " + ElementName(reference.Grabber()) + ")";
      }
      return text;
    case Action::Release:
      return "release " + ButtonName(event.button) + " at " + PointText(event.point) + " over " +
             ElementName(reference.Under(event.point)) + " (the gesture began on " +
             ElementName(reference.Grabber()) + ")";
    case Action::Move:
      return "move to " + PointText(event.point) + " over " +
             ElementName(reference.Under(event.point));
    case Action::Tick:
      return "timer tick";
    case Action::Type:
      return std::string("type \"") + kTypedTexts[event.text] + "\" into the " +
             kFields[event.field].what;
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// Comparing the window's game with the reference's

std::string ColourText(Colour colour) {
  if (colour.IsSystemDefault()) return "system default";
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", colour.value);
  return text;
}

std::string PictureText(TileImage picture) {
  return picture.IsBlank() ? "blank" : "picture " + std::to_string(picture.Id());
}

std::string BoxText(const PictureBox& box) {
  return ColourText(box.colour) + ", " + PictureText(box.picture);
}

std::string OverlayText(const OverlayBox& box) {
  return std::string(box.visible ? "shown" : "hidden") + ", " + ColourText(box.colour) + ", " +
         PictureText(box.picture);
}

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
      FirstDifference("overlay", shown.overlays, expected.overlays, OverlayText),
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
// Pixels

// What every uncovered pixel of every cell, palette box and block line must show. A box is
// filled with its colour (the system default as the window's button colour) and its picture is
// drawn over it unscaled from the top-left, clipped to the box; a cell shows its overlay's look
// while the overlay is shown. Works in device pixels at any integer scale.
class PixelReference {
 public:
  PixelReference(int scale, QColor systemDefault) : scale_(scale), systemDefault_(systemDefault) {
    for (const Element& e : Stack()) {
      if (e.kind != Kind::Cell && e.kind != Kind::PaletteBox && e.kind != Kind::BlockLine) continue;
      Box box{e, {}};
      for (const QRect& r : UncoveredPart(e)) {
        for (int y = r.top() * scale; y < (r.bottom() + 1) * scale; ++y) {
          box.spans.push_back({y, r.left() * scale, (r.right() + 1) * scale});
        }
      }
      boxes_.push_back(std::move(box));
    }
  }

  // "" when every checked pixel of `shot` (the window in device pixels) matches `screen`.
  std::string Check(const QImage& shot, const ScreenState& screen) {
    if (shot.size() != kWindowSize * scale_) return "the window's picture has the wrong size";
    std::string report;
    int failing = 0;
    for (const Box& box : boxes_) {
      const std::string mismatch = CheckBox(shot, box, screen);
      if (mismatch.empty()) continue;
      if (++failing <= 3) report += (report.empty() ? "" : "; ") + mismatch;
    }
    if (failing > 3) report += "; and " + std::to_string(failing - 3) + " more boxes";
    return report;
  }

 private:
  struct Span {
    int y, begin, end;  // device pixels [begin, end) of row y
  };
  struct Box {
    Element element;
    std::vector<Span> spans;
  };
  struct Look {
    Colour colour;
    TileImage picture;
    std::string text;
  };

  static Look LookOf(const Element& e, const ScreenState& screen) {
    switch (e.kind) {
      case Kind::Cell: {
        const OverlayBox& overlay = screen.overlays[e.index];
        if (overlay.visible) {
          return {overlay.colour, overlay.picture, "overlay shown: " + OverlayText(overlay)};
        }
        const PictureBox& cell = screen.cells[e.index];
        return {cell.colour, cell.picture, "overlay hidden, cell " + BoxText(cell)};
      }
      case Kind::PaletteBox:
        return {screen.palette[e.index].colour, screen.palette[e.index].picture,
                BoxText(screen.palette[e.index])};
      default: {
        const Colour colour =
            e.index < 4 ? screen.verticalLines[e.index] : screen.horizontalLines[e.index - 4];
        return {colour, BlankImage(), ColourText(colour)};
      }
    }
  }

  // The box drawn on its own, as it must look.
  const QImage& Drawn(const QSize& size, Colour colour, TileImage picture) {
    const auto key = std::make_tuple(size.width(), size.height(), colour.value, picture.Id());
    auto found = drawn_.find(key);
    if (found != drawn_.end()) return found->second;
    QImage image(size * scale_, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale_);
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(0, 0), size),
                     colour.IsSystemDefault()
                         ? systemDefault_
                         : QColor(colour.Red(), colour.Green(), colour.Blue()));
    if (!picture.IsBlank()) painter.drawPixmap(QPoint(0, 0), PictureFor(picture));
    painter.end();
    return drawn_.emplace(key, image).first->second;
  }

  std::string CheckBox(const QImage& shot, const Box& box, const ScreenState& screen) {
    const Look look = LookOf(box.element, screen);
    const QImage& expected = Drawn(box.element.rect.size(), look.colour, look.picture);
    const QPoint origin = box.element.rect.topLeft() * scale_;
    int differing = 0;
    QPoint first;
    for (const Span& span : box.spans) {
      const auto* shown = reinterpret_cast<const QRgb*>(shot.constScanLine(span.y)) + span.begin;
      const auto* wanted =
          reinterpret_cast<const QRgb*>(expected.constScanLine(span.y - origin.y())) +
          (span.begin - origin.x());
      const int length = span.end - span.begin;
      if (std::equal(shown, shown + length, wanted)) continue;
      for (int i = 0; i < length; ++i) {
        if (shown[i] != wanted[i] && differing++ == 0) first = QPoint(span.begin + i, span.y);
      }
    }
    if (differing == 0) return {};
    const QRgb shownPixel = shot.pixel(first);
    const QRgb wantedPixel = expected.pixel(first - origin);
    return ElementName(box.element) + " (" + look.text + "): " + std::to_string(differing) +
           " device pixels differ, the first at " + PointText(first) + " shows " +
           QColor(shownPixel).name().toStdString() + " instead of " +
           QColor(wantedPixel).name().toStdString();
  }

  int scale_;
  QColor systemDefault_;
  std::vector<Box> boxes_;
  std::map<std::tuple<int, int, std::uint32_t, int>, QImage> drawn_;
};

// ---------------------------------------------------------------------------------------------
// Playing a sequence on the window

// What a run went through, for the summary that shows the sequences reach what matters.
struct Tally {
  long events = 0;
  std::map<std::string, long> operations;
  long overlayPresses = 0;         // presses on a shown overlay after a problem was set
  long chordPresses = 0;           // presses while another button is down
  long releasesElsewhere = 0;      // left releases outside the element the gesture began on
  long releasesOnCoveredPart = 0;  // left releases on a part of it that a neighbour covers
  long sharedEdgePresses = 0;      // presses on a pixel two boxes share
  int completed = 0;               // sequences that solved a board
  int tenMisses = 0;               // sequences that reached ten misses

  void Add(const Tally& other) {
    events += other.events;
    for (const auto& [name, count] : other.operations) operations[name] += count;
    overlayPresses += other.overlayPresses;
    chordPresses += other.chordPresses;
    releasesElsewhere += other.releasesElsewhere;
    releasesOnCoveredPart += other.releasesOnCoveredPart;
    sharedEdgePresses += other.sharedEdgePresses;
    completed += other.completed;
    tenMisses += other.tenMisses;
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
    MainWindow window([&beeps] { ++beeps; });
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
    const std::string& operation = called.operation;
    Count(verdict.tally, called);
    if (log != nullptr) log->push_back(description + (operation.empty() ? "" : " -> " + operation));

    Deliver(window, event);
    std::string broken = CheckTimer(window.Timer1(), before, reference.Game().Screen());
    window.Timer1().stop();  // no tick of the real timer may land in the run
    if (broken.empty()) broken = Check(window, beeps, reference);
    if (broken.empty()) return {};
    return "after event " + std::to_string(verdict.played.size()) + ", " + description +
           ", the reference called " + (operation.empty() ? "nothing" : operation) + ": " + broken;
  }

  static void Count(Tally& tally, const Called& called) {
    const std::string& operation = called.operation;
    if (!operation.empty()) ++tally.operations[operation.substr(0, operation.find('('))];
    if (called.outcome == PuzzleGame::Outcome::Solved) tally.completed = 1;
    if (called.outcome == PuzzleGame::Outcome::TenthMiss) tally.tenMisses = 1;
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
        return TypeInto(handle, event.field, kTypedTexts[event.text]);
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
// Making sequences

// Builds one sequence, watching a reference of its own so that it can aim at placements and at
// misses, so that sequences reach both ends of an attempt.
class SequenceMaker {
 public:
  explicit SequenceMaker(std::uint32_t seed) : random_(seed) {}

  std::vector<Event> Make() {
    const double aims[] = {0.05, 0.4, 0.8, 0.95};
    aim_ = aims[random_.Uniform(0, 3)];
    // Careful players get long enough to fill a board; careless ones run into ten misses.
    const bool careful = aim_ >= 0.8;
    careless_ = !careful && random_.Chance(0.6) ? 0.3 : 0.02;
    const int length = careful ? random_.Uniform(150, 400) : random_.Uniform(20, 250);
    if (random_.Chance(0.8)) {
      const int text = random_.Chance(0.7) ? random_.Uniform(0, kProblemTextCount - 1)
                                           : random_.Uniform(0, kTypedTextCount - 1);
      Add(Typing(kProblemFieldIndex, text));
      ClickButton(kSetProblem);
    }
    while (static_cast<int>(events_.size()) < length) {
      if (random_.Chance(careless_) && MissOnAFilledCell()) continue;
      if (random_.Chance(aim_) && AimAtAnEmptyCell()) continue;
      AddRandomEvent();
    }
    ReleaseHeldButtons();
    return events_;
  }

 private:
  void Add(const Event& event) {
    events_.push_back(event);
    if (event.action == Action::Press) lastPress_ = event.point;
    model_.Play(event);
  }

  const ScreenState& Screen() const { return model_.Game().Screen(); }

  bool AimAtAnEmptyCell() {
    if (model_.Held() != Qt::NoButton) return false;
    std::vector<int> empty;
    for (int cell = 0; cell < kCellCount; ++cell) {
      if (Screen().cells[cell].colour == kEmptyColour) empty.push_back(cell);
    }
    if (empty.empty()) return false;
    if (Screen().overlays[0].visible) {
      ClickButton(kToggleAnswer);
      return true;
    }
    const int cell = random_.Pick(empty);
    const auto& colours = kPaletteColours;
    const auto tile = std::find(colours.begin(), colours.end(), Screen().overlays[cell].colour);
    if (tile == colours.end()) return false;
    if (Screen().palette[kIndicatorIndex].colour != *tile) {
      ClickBox({Kind::PaletteBox, static_cast<int>(tile - colours.begin()), {}});
    }
    ClickBox({Kind::Cell, cell, {}});
    return true;
  }

  // A click on a cell that holds a tile already: always a miss while an attempt runs.
  bool MissOnAFilledCell() {
    if (model_.Held() != Qt::NoButton || Screen().overlays[0].visible) return false;
    std::vector<int> filled;
    for (int cell = 0; cell < kCellCount; ++cell) {
      if (Screen().cells[cell].colour != kEmptyColour) filled.push_back(cell);
    }
    if (filled.empty()) return false;
    ClickBox({Kind::Cell, random_.Pick(filled), {}}, true);
    return true;
  }

  // A left click at a point where `box` lies on top; the release sometimes elsewhere on it.
  // A left press where `box` lies on top, released there or elsewhere on it; when `wander`, also
  // on or next to its edge, where a neighbour may cover it.
  void ClickBox(const Element& box, bool wander = false) {
    const QPoint press = PointOn(box);
    Add(PressAt(Qt::LeftButton, press));
    QPoint release = press;
    switch (random_.Uniform(0, wander ? 3 : 2)) {
      case 0:
        release = PointOn(box);
        break;
      case 3:
        release = OnAnEdge(BoxRect(box));
        break;
      default:
        break;
    }
    Add(ReleaseAt(Qt::LeftButton, release));
  }

  static QRect BoxRect(const Element& box) {
    return box.kind == Kind::Cell ? CellPx(box.index) : PalettePx(box.index);
  }

  void ClickButton(int button) {
    const QRect inside = ButtonPx(button).adjusted(3, 3, -3, -3);
    const QPoint point(random_.Uniform(inside.left(), inside.right()),
                       random_.Uniform(inside.top(), inside.bottom()));
    Add(PressAt(Qt::LeftButton, point));
    Add(ReleaseAt(Qt::LeftButton, point));
  }

  // A point where `box` (or, for a cell, its shown overlay) lies on top.
  QPoint PointOn(const Element& box) {
    const QRect rect = BoxRect(box);
    const Element overlay{Kind::Overlay, box.index, {}};
    for (;;) {
      const QPoint p = Inside(rect);
      const Element under = model_.Under(p);
      if (under == box || (box.kind == Kind::Cell && under == overlay)) return p;
    }
  }

  Qt::MouseButton FreeButton() {
    std::vector<Qt::MouseButton> free;
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::LeftButton, Qt::LeftButton, Qt::LeftButton,
                              Qt::RightButton, Qt::MiddleButton}) {
      if (!model_.Held().testFlag(b)) free.push_back(b);
    }
    return free.empty() ? Qt::NoButton : random_.Pick(free);
  }

  Qt::MouseButton HeldButton() {
    std::vector<Qt::MouseButton> held;
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
      if (model_.Held().testFlag(b)) held.push_back(b);
    }
    return held.empty() ? Qt::NoButton : random_.Pick(held);
  }

  void ReleaseHeldButtons() {
    while (model_.Held() != Qt::NoButton) {
      Add(ReleaseAt(HeldButton(), RandomPoint(false)));
    }
  }

  void AddRandomEvent() {
    const bool idle = model_.Held() == Qt::NoButton;
    switch (random_.Uniform(0, 19)) {
      case 0:
      case 1:
      case 2:
        if (const Qt::MouseButton b = FreeButton(); b != Qt::NoButton) {
          return Add(PressAt(b, RandomPoint(true)));
        }
        break;
      case 3:
      case 4:
      case 5:
        break;  // a release, below
      case 6:
      case 7:
        return Add(MoveTo(RandomPoint(false)));
      case 8:
      case 9:
        return Add(TimerTick());
      case 10:
        if (!idle) break;
        return Add(Typing(random_.Chance(0.8) ? 0 : random_.Uniform(1, 2),
                          random_.Uniform(0, kTypedTextCount - 1)));
      case 11:
      case 12: {
        if (!idle) break;
        // 問題セット rarely, so that misses can add up to ten between two attempts.
        const int buttons[] = {kSetProblem, kToggleAnswer, kToggleAnswer, kToggleAnswer,
                               kProblemUp,  kProblemUp,    kProblemDown,  kProblemDown};
        return ClickButton(buttons[random_.Uniform(0, 7)]);
      }
      case 13:
        if (!idle) break;
        return ClickBox({Kind::PaletteBox, random_.Uniform(0, kPaletteBoxCount - 1), {}}, true);
      case 14:
        if (!idle) break;
        return ClickBox({Kind::Cell, random_.Uniform(0, kCellCount - 1), {}}, true);
      default:
        if (!idle) break;
        Add(PressAt(FreeButton(), RandomPoint(true)));
        return Add(ReleaseAt(HeldButton(), random_.Chance(0.4) ? lastPress_ : RandomPoint(false)));
    }
    if (idle) return Add(PressAt(FreeButton(), RandomPoint(true)));
    Add(ReleaseAt(HeldButton(), RandomPoint(false)));
  }

  // Buttons draw their own frame: whether their edge pixels count as on the button is the
  // style's business, so no point comes within 3 pixels of a button's edge. A first press never
  // lands on a text field, where it would open the field's own menus and selection.
  QPoint RandomPoint(bool press) {
    for (;;) {
      const QPoint p = CandidatePoint();
      if (!QRect(QPoint(0, 0), kWindowSize).contains(p) || p == QPoint(0, 0)) continue;
      if (NearAButtonEdge(p)) continue;
      if (press && model_.Held() == Qt::NoButton && model_.Under(p).kind == Kind::TextField) {
        continue;
      }
      return p;
    }
  }

  static bool NearAButtonEdge(QPoint p) {
    for (int button = 0; button < kButtonCount; ++button) {
      const QRect r = ButtonPx(button);
      if (r.adjusted(-3, -3, 3, 3).contains(p) && !r.adjusted(3, 3, -3, -3).contains(p)) {
        return true;
      }
    }
    return false;
  }

  QPoint Inside(const QRect& r) {
    return QPoint(random_.Uniform(r.left(), r.right()), random_.Uniform(r.top(), r.bottom()));
  }

  // A pixel on or next to a box's edge: its first or last row or column, or just outside.
  QPoint OnAnEdge(const QRect& r) {
    const int offsets[] = {-1, 0, r.width() - 1, r.width()};
    const int across = offsets[random_.Uniform(0, 3)];
    const int along = random_.Uniform(-1, r.width());
    return random_.Chance(0.5) ? r.topLeft() + QPoint(across, along)
                               : r.topLeft() + QPoint(along, across);
  }

  QPoint CandidatePoint() {
    switch (random_.Uniform(0, 11)) {
      case 0:
      case 1:
        return Inside(CellPx(random_.Uniform(0, kCellCount - 1)));
      case 2:
        return OnAnEdge(CellPx(random_.Uniform(0, kCellCount - 1)));
      case 3:
        return Inside(PalettePx(random_.Uniform(0, kPaletteBoxCount - 1)));
      case 4:
        return OnAnEdge(PalettePx(random_.Uniform(0, kPaletteBoxCount - 1)));
      case 5:
        return Inside(BlockLinePx(random_.Uniform(0, 7)));
      case 6:
        return Inside(ButtonPx(random_.Uniform(0, kButtonCount - 1)));
      case 7:
        return Inside(LabelPx(random_.Uniform(0, kLabelCount - 1)));
      case 8: {
        std::vector<Element> others;
        for (const Element& e : Stack()) {
          if (e.kind == Kind::ImageStore || e.kind == Kind::Cover || e.kind == Kind::TextField) {
            others.push_back(e);
          }
        }
        return Inside(random_.Pick(others).rect);
      }
      case 9:
        return Inside(QRect(QPoint(0, 0), kWindowSize));
      default:
        return lastPress_ + QPoint(random_.Uniform(-45, 45), random_.Uniform(-45, 45));
    }
  }

  random_play::Random random_;
  double aim_ = 0;
  double careless_ = 0;  // the chance that the next move clicks a filled cell
  Reference model_;
  std::vector<Event> events_;
  QPoint lastPress_{300, 200};
};

// ---------------------------------------------------------------------------------------------
// The test

void PrintTally(const Tally& tally, int sequences) {
  std::cout << "window random play: " << tally.events << " events in " << sequences
            << " sequences; " << tally.completed << " filled a board, " << tally.tenMisses
            << " reached ten misses\n  operations:";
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
  PrintTally(*total, static_cast<int>(run.sequences));
  if (run.sequences >= 40) {
    // The sequences must keep reaching both ends of an attempt and the gestures that only a
    // window can get wrong, or the checks above lose most of their meaning.
    EXPECT_GT(total->completed, 0);
    EXPECT_GT(total->tenMisses, 0);
    EXPECT_GT(total->overlayPresses, 0);
    EXPECT_GT(total->chordPresses, 0);
    EXPECT_GT(total->sharedEdgePresses, 0);
    EXPECT_GT(total->releasesElsewhere, 0);
    EXPECT_GT(total->releasesOnCoveredPart, 0);
  }
}

}  // namespace
}  // namespace minaseria::testing_window
