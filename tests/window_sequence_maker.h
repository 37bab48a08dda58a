#pragma once

// The window random play's sequences: mouse presses, moves and releases, typing, timer ticks, zoom
// keys, turns of the wheel and resizes of the window, that reach both ends of an attempt, the
// gestures that only a window can get wrong, and the zooms and sizes at which the window draws
// the design otherwise.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <vector>

#include "random_play.h"
#include "window_reference.h"

namespace minaseria::testing_window {

// Builds one sequence, watching a reference of its own so that it can aim at placements and at
// misses, so that sequences reach both ends of an attempt.
class SequenceMaker {
  using Kind = Element::Kind;

 public:
  // The largest size a resize drags the window to: the design at a little more than the largest
  // zoom.
  static inline const QSize kLargestResize = DrawnSize(kLastStep * 1.05);

  explicit SequenceMaker(std::uint32_t seed) : random_(seed) {}

  std::vector<Event> Make() {
    const double aims[] = {0.05, 0.4, 0.8, 0.95};
    aim_ = aims[random_.Uniform(0, 3)];
    // Careful players get long enough to fill a board; careless ones run into ten misses.
    const bool careful = aim_ >= 0.8;
    careless_ = !careful && random_.Chance(0.6) ? 0.3 : 0.02;
    const int length = careful ? random_.Uniform(150, 400) : random_.Uniform(20, 250);
    // Half the players zoom or resize the window first and play most of their game there.
    if (random_.Chance(0.5)) random_.Chance(0.5) ? AddZoomKey() : AddResize();
    if (random_.Chance(0.8)) {
      const int text = random_.Chance(0.7) ? random_.Uniform(0, random_play::kProblemTextCount - 1)
                                           : random_.Uniform(0, random_play::kFieldTextCount - 1);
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
    const std::vector<int> empty = random_play::EmptyCells(Screen());
    if (empty.empty()) return false;
    if (Screen().overlays[0].visible) {
      ClickButton(kToggleAnswer);
      return true;
    }
    const std::optional<random_play::Aim> aim = random_play::AimAt(Screen(), random_.Pick(empty));
    if (!aim) return false;
    if (aim->choose) ClickBox({Kind::PaletteBox, aim->tile, {}});
    ClickBox({Kind::Cell, aim->cell, {}});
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

  // A left press where `box` lies on top, released there or elsewhere on it; when `wander`, also
  // on or next to its edge, where a neighbour may cover it.
  void ClickBox(const Element& box, bool wander = false, Qt::MouseButton button = Qt::LeftButton) {
    const QPoint press = PointOn(box);
    Add(PressAt(button, press));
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
    Add(ReleaseAt(button, release));
  }

  QRect BoxRect(const Element& box) const {
    return model_.At(box.kind == Kind::Cell ? CellPx(box.index) : PalettePx(box.index));
  }

  void ClickButton(int button) {
    const QRect inside = model_.At(ButtonPx(button)).adjusted(3, 3, -3, -3);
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

  // One of the kinds of event a sequence is made of, each drawn by its weight among them; a new
  // kind is a line of the table. A kind that cannot happen now (typing while a button is down,
  // say) adds nothing, and a press or, while a button is down, a release comes in its place.
  void AddRandomEvent() {
    struct EventKind {
      int weight;
      bool (SequenceMaker::*add)();
    };
    static constexpr EventKind kEventKinds[] = {
        {30, &SequenceMaker::AddPress},        {30, &SequenceMaker::AddRelease},
        {20, &SequenceMaker::AddMove},         {20, &SequenceMaker::AddTick},
        {10, &SequenceMaker::AddTyping},       {20, &SequenceMaker::AddButtonClick},
        {10, &SequenceMaker::AddPaletteClick}, {10, &SequenceMaker::AddCellClick},
        {8, &SequenceMaker::AddCellNote},      {50, &SequenceMaker::AddPressAndRelease},
        {4, &SequenceMaker::AddZoomKey},       {4, &SequenceMaker::AddWheel},
        {6, &SequenceMaker::AddResize},
    };
    int total = 0;
    for (const EventKind& kind : kEventKinds) total += kind.weight;
    int pick = random_.Uniform(0, total - 1);
    for (const EventKind& kind : kEventKinds) {
      if (pick < kind.weight) {
        if (!(this->*kind.add)()) AddPressOrRelease();
        return;
      }
      pick -= kind.weight;
    }
  }

  bool Idle() const { return model_.Held() == Qt::NoButton; }

  void AddPressOrRelease() {
    if (Idle()) return Add(PressAt(FreeButton(), RandomPoint(true)));
    Add(ReleaseAt(HeldButton(), RandomPoint(false)));
  }

  bool AddPress() {
    const Qt::MouseButton b = FreeButton();
    if (b == Qt::NoButton) return false;
    Add(PressAt(b, RandomPoint(true)));
    return true;
  }
  bool AddRelease() { return false; }  // a release comes in its place
  bool AddMove() {
    Add(MoveTo(RandomPoint(false)));
    return true;
  }
  bool AddTick() {
    Add(TimerTick());
    return true;
  }
  bool AddTyping() {
    if (!Idle()) return false;
    Add(Typing(random_.Chance(0.8) ? 0 : random_.Uniform(1, 2),
               random_.Uniform(0, random_play::kFieldTextCount - 1)));
    return true;
  }
  bool AddButtonClick() {
    if (!Idle()) return false;
    // 問題セット rarely, so that misses can add up to ten between two attempts.
    const int buttons[] = {kSetProblem, kToggleAnswer, kToggleAnswer, kToggleAnswer,
                           kProblemUp,  kProblemUp,    kProblemDown,  kProblemDown};
    ClickButton(buttons[random_.Uniform(0, 7)]);
    return true;
  }
  bool AddPaletteClick() {
    if (!Idle()) return false;
    ClickBox({Kind::PaletteBox, random_.Uniform(0, kPaletteBoxCount - 1), {}}, true);
    return true;
  }
  bool AddCellClick() {
    if (!Idle()) return false;
    ClickBox({Kind::Cell, random_.Uniform(0, kCellCount - 1), {}}, true);
    return true;
  }
  // A right click on a cell, which notes the indicator's tile there.
  bool AddCellNote() {
    if (!Idle()) return false;
    ClickBox({Kind::Cell, random_.Uniform(0, kCellCount - 1), {}}, true, Qt::RightButton);
    return true;
  }
  bool AddPressAndRelease() {
    if (!Idle()) return false;
    Add(PressAt(FreeButton(), RandomPoint(true)));
    Add(ReleaseAt(HeldButton(), random_.Chance(0.4) ? lastPress_ : RandomPoint(false)));
    return true;
  }

  // A zoom key, pressed once or a few times over, as a player steps to the zoom they want: in and
  // out as often, back to the start-up zoom less.
  bool AddZoomKey() {
    const int in = random_.Uniform(0, 3);
    const int out = 4 + random_.Uniform(0, 1);
    const int reset = 6 + random_.Uniform(0, 1);
    const int choices[] = {in, in, out, out, reset};
    const int key = choices[random_.Uniform(0, 4)];
    for (int presses = random_.Uniform(1, 3); presses > 0; --presses) Add(ZoomKeyEvent(key));
    return true;
  }

  // A mouse's notch, or two at once, or a touchpad's smaller turns, which add up to notches;
  // with Ctrl, mostly, and without, which zooms nothing.
  bool AddWheel() {
    const int turns[] = {kWheelNotch, 2 * kWheelNotch, 15, 30, 40, 60, 90};
    const int angle = random_.Pick(std::vector<int>(std::begin(turns), std::end(turns))) *
                      (random_.Chance(0.45) ? 1 : -1);
    const bool ctrl = random_.Chance(0.85);
    // A touchpad's turns come a few in a row, one way.
    const int count = std::abs(angle) < kWheelNotch ? random_.Uniform(1, 4) : 1;
    const QPoint at = RandomPoint(false);
    for (int turn = 0; turn < count; ++turn) Add(WheelAt(at, angle, ctrl));
    return true;
  }

  // The player drags the window's edges: larger or smaller in its proportions, to other
  // proportions, below the smallest size the window allows, back to the design's size at the
  // zoom the keys asked for, to the design's size at another step of the zoom, or by one edge
  // alone.
  bool AddResize() {
    const QSize now = model_.Zoom().Client();
    const auto scaled = [&now](double factor) {
      return QSize(static_cast<int>(std::lround(now.width() * factor)),
                   static_cast<int>(std::lround(now.height() * factor)));
    };
    if (random_.Chance(0.5) && TrimMargins()) return true;
    QSize size;
    switch (random_.Uniform(0, 6)) {
      case 0:
        size = scaled(random_.Uniform(105, 150) / 100.0);
        break;
      case 1:
        size = scaled(random_.Uniform(50, 95) / 100.0);
        break;
      case 2:
        size = QSize(random_.Uniform(kSmallestClient.width(), kLargestResize.width()),
                     random_.Uniform(kSmallestClient.height(), kLargestResize.height()));
        break;
      case 3:
        size = QSize(random_.Uniform(100, kSmallestClient.width() + 40),
                     random_.Uniform(100, kSmallestClient.height() + 40));
        break;
      case 4:
        size = DrawnSize(model_.Zoom().Asked());
        break;
      case 5:
        size = DrawnSize(random_.Pick(std::vector<double>(kZoomSteps.begin(), kZoomSteps.end())));
        break;
      default: {
        // One edge dragged a little way, the other side staying, and with it the zoom where
        // that side decides.
        const int drag = random_.Uniform(-150, 150);
        size = random_.Chance(0.5) ? now + QSize(drag, 0) : now + QSize(0, drag);
        break;
      }
    }
    Add(ResizeTo(size.boundedTo(kLargestResize)));
    // Some go on at once with the keys from the size they dragged to, or take in the margins
    // it left.
    if (random_.Chance(0.3)) AddZoomKey();
    if (random_.Chance(0.4)) TrimMargins();
    return true;
  }

  // Where the design has margins beside it, an edge dragged in across them: the zoom stays, and
  // the design moves with the margins. False where it has none.
  bool TrimMargins() {
    const QSize now = model_.Zoom().Client();
    const QPoint margin = model_.Layout().Place().offset;
    if (margin == QPoint()) return false;
    Add(ResizeTo(margin.x() > 0 ? now - QSize(random_.Uniform(1, 2 * margin.x()), 0)
                                : now - QSize(0, random_.Uniform(1, 2 * margin.y()))));
    return true;
  }

  // Buttons draw their own frame: whether their edge pixels count as on the button is the
  // style's business, so no point comes within 3 pixels of a button's edge. A first press never
  // lands on a text field, where it would open the field's own menus and selection.
  QPoint RandomPoint(bool press) {
    for (;;) {
      const QPoint p = CandidatePoint();
      if (!QRect(QPoint(0, 0), model_.Zoom().Client()).contains(p) || p == QPoint(0, 0)) continue;
      if (NearAButtonEdge(p)) continue;
      if (press && model_.Held() == Qt::NoButton && model_.Under(p).kind == Kind::TextField) {
        continue;
      }
      return p;
    }
  }

  bool NearAButtonEdge(QPoint p) const {
    for (int button = 0; button < kButtonCount; ++button) {
      const QRect r = model_.At(ButtonPx(button));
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
        return Inside(model_.At(CellPx(random_.Uniform(0, kCellCount - 1))));
      case 2:
        return OnAnEdge(model_.At(CellPx(random_.Uniform(0, kCellCount - 1))));
      case 3:
        return Inside(model_.At(PalettePx(random_.Uniform(0, kPaletteBoxCount - 1))));
      case 4:
        return OnAnEdge(model_.At(PalettePx(random_.Uniform(0, kPaletteBoxCount - 1))));
      case 5:
        return Inside(model_.At(BlockLinePx(random_.Uniform(0, 7))));
      case 6:
        return Inside(model_.At(ButtonPx(random_.Uniform(0, kButtonCount - 1))));
      case 7:
        return Inside(model_.At(LabelPx(random_.Uniform(0, kLabelCount - 1))));
      case 8: {
        std::vector<Element> others;
        for (const Element& e : model_.Layout().Elements()) {
          if (e.kind == Kind::ImageStore || e.kind == Kind::Cover || e.kind == Kind::TextField) {
            others.push_back(e);
          }
        }
        return Inside(random_.Pick(others).rect);
      }
      case 9:
        return Inside(QRect(QPoint(0, 0), model_.Zoom().Client()));
      default: {
        const int reach = static_cast<int>(std::lround(45 * model_.Layout().Place().zoom));
        return lastPress_ + QPoint(random_.Uniform(-reach, reach), random_.Uniform(-reach, reach));
      }
    }
  }

  random_play::Random random_;
  double aim_ = 0;
  double careless_ = 0;  // the chance that the next move clicks a filled cell
  Reference model_;
  std::vector<Event> events_;
  QPoint lastPress_{300, 200};
};

}  // namespace minaseria::testing_window
