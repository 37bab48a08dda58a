#pragma once

// The window random play's sequences: mouse presses, moves and releases, typing and timer ticks
// that reach both ends of an attempt and the gestures that only a window can get wrong.

#include <QPoint>
#include <QRect>
#include <Qt>
#include <cstdint>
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
  explicit SequenceMaker(std::uint32_t seed) : random_(seed) {}

  std::vector<Event> Make() {
    const double aims[] = {0.05, 0.4, 0.8, 0.95};
    aim_ = aims[random_.Uniform(0, 3)];
    // Careful players get long enough to fill a board; careless ones run into ten misses.
    const bool careful = aim_ >= 0.8;
    careless_ = !careful && random_.Chance(0.6) ? 0.3 : 0.02;
    const int length = careful ? random_.Uniform(150, 400) : random_.Uniform(20, 250);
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
                          random_.Uniform(0, random_play::kFieldTextCount - 1)));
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

}  // namespace minaseria::testing_window
