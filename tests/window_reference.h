#pragma once

// The window random play's events, and its reference: written from the window's layout in twips
// (tests/window_design.h, stacked in tests/window_stacking.h) and the player's zoom
// (tests/window_zoom_reference.h), it knows the window's size and where the design lies in it,
// which element lies on top at every point, which element a gesture belongs to and so which game
// operation each event must call, and it drives a game of its own with that operation.

#include <QPoint>
#include <Qt>
#include <optional>
#include <string>

#include "puzzle_game.h"
#include "random_play.h"
#include "window_stacking.h"
#include "window_zoom_reference.h"

namespace minaseria::testing_window {

// A new kind of event needs its Action, its maker below, what the reference does with it
// (Reference::Play), how the window gets it (Deliver in the test) and how a report says it
// (Describe).
enum class Action { Press, Release, Move, Tick, Type, ZoomKey, Wheel, Resize };

struct Event {
  Action action = Action::Tick;
  Qt::MouseButton button = Qt::NoButton;
  QPoint point{};                  // Press, Release, Move, Wheel: in the client area
  int field = kProblemFieldIndex;  // Type: FieldIndex
  int text = 0;                    // Type: index into random_play::kFieldTexts
  int key = 0;                     // ZoomKey: index into kZoomKeyPresses
  int angle = 0;                   // Wheel: the turn, kWheelNotch a notch
  bool ctrl = false;               // Wheel: with Ctrl held
  QSize size{};                    // Resize: the size the player drags the window to
};

inline Event PressAt(Qt::MouseButton button, QPoint point) {
  return {.action = Action::Press, .button = button, .point = point};
}
inline Event ReleaseAt(Qt::MouseButton button, QPoint point) {
  return {.action = Action::Release, .button = button, .point = point};
}
inline Event MoveTo(QPoint point) {
  return {.action = Action::Move, .point = point};
}
inline Event TimerTick() {
  return {.action = Action::Tick};
}
inline Event Typing(int field, int text) {
  return {.action = Action::Type, .field = field, .text = text};
}
inline Event ZoomKeyEvent(int key) {
  return {.action = Action::ZoomKey, .key = key};
}
inline Event WheelAt(QPoint point, int angle, bool ctrl) {
  return {.action = Action::Wheel, .point = point, .angle = angle, .ctrl = ctrl};
}
inline Event ResizeTo(QSize size) {
  return {.action = Action::Resize, .size = size};
}

inline std::string ButtonName(Qt::MouseButton button) {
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

// What an event made the reference's game do: the operation it called (none for most) and
// what the game says happened.
struct Called {
  std::optional<random_play::Call> call;
  PuzzleGame::Outcome outcome = PuzzleGame::Outcome::Nothing;
};

// A press with no other button down gives the gesture to the topmost element under the pointer;
// every later press, move and release goes to that element until the last button is up, wherever
// the pointer is, and wherever the element lies by then after a zoom or a resize. A palette box
// calls PressPaletteTile on every press of any button that reaches it. A cell and a palette box
// click when the left button went down on them (or reached them while another button held the
// gesture) and comes up within their rectangle, even on a pixel that a neighbour covers; a button
// clicks when the left button went down over it and comes up over it. The right button does the
// same on a cell, and toggles the indicator's tile as a note there.
class Reference {
 public:
  Reference() : game_([this] { ++beeps_; }) { game_.StartUp(); }

  const PuzzleGame& Game() const { return game_; }
  int Beeps() const { return beeps_; }
  Qt::MouseButtons Held() const { return held_; }
  // The element the gesture belongs to, where it lies now.
  Element Grabber() const { return stacking_.Find(grabber_); }
  Element Under(QPoint point) const { return stacking_.TopmostAt(point, game_.Screen()); }
  // The window's elements where they lie now, and its size and zoom.
  const Stacking& Layout() const { return stacking_; }
  const ZoomReference& Zoom() const { return zoom_; }
  // An element of the design at its place in the window now.
  QRect At(const QRect& atOne) const { return stacking_.Place().Rect(atOne); }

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
    const std::optional<random_play::Call> call = CallOf(event);
    if (!call) return {};
    return {call, random_play::Apply(game_, *call)};
  }

 private:
  using Call = random_play::Call;
  using Operation = random_play::Operation;

  std::optional<Call> CallOf(const Event& event) {
    switch (event.action) {
      case Action::ZoomKey:
        zoom_.Press(kZoomKeyPresses[event.key].step);
        return Relaid();
      case Action::Wheel:
        zoom_.Turn(event.angle, event.ctrl);
        return Relaid();
      case Action::Resize:
        zoom_.Resize(event.size);
        return Relaid();
      case Action::Press:
        return Press(event.button, event.point);
      case Action::Release:
        return Release(event.button, event.point);
      case Action::Move:
        return std::nullopt;
      case Action::Tick:
        return Call{Operation::Tick};
      case Action::Type:
        return Call{Operation::EditField, event.text,
                    static_cast<PuzzleGame::TextField>(event.field)};
    }
    return std::nullopt;
  }

  // The window's elements where the zoom has put them; no game operation.
  std::optional<Call> Relaid() {
    if (!(stacking_.Place() == zoom_.Place()) || stacking_.Client() != zoom_.Client()) {
      stacking_ = Stacking(zoom_.Place(), zoom_.Client());
    }
    return std::nullopt;
  }

  std::optional<Call> Press(Qt::MouseButton button, QPoint point) {
    if (held_ == Qt::NoButton) {
      grabber_ = Under(point);
      armed_ = Qt::NoButton;
    }
    held_ |= button;
    const bool left = button == Qt::LeftButton;
    switch (grabber_.kind) {
      case Element::Kind::PaletteBox:
        if (left) armed_ |= button;
        return Call{Operation::PressPaletteTile, grabber_.index};
      case Element::Kind::Cell:
        if (left || button == Qt::RightButton) armed_ |= button;
        return std::nullopt;
      case Element::Kind::Button:
        if (left && Grabber().rect.contains(point)) armed_ |= button;
        return std::nullopt;
      default:
        return std::nullopt;
    }
  }

  std::optional<Call> Release(Qt::MouseButton button, QPoint point) {
    held_ &= ~Qt::MouseButtons(button);
    const Element grabber = Grabber();
    if (held_ == Qt::NoButton) grabber_ = Element{};
    const bool click = armed_.testFlag(button) && grabber.rect.contains(point);
    armed_ &= ~Qt::MouseButtons(button);
    if (!click) return std::nullopt;
    if (button == Qt::RightButton) return Call{Operation::ToggleIndicatorNote, grabber.index};
    return Click(grabber);
  }

  static std::optional<Call> Click(const Element& element) {
    switch (element.kind) {
      case Element::Kind::Cell:
        return Call{Operation::ClickCell, element.index};
      case Element::Kind::PaletteBox:
        return Call{Operation::ClickPaletteTile, element.index};
      case Element::Kind::Button:
        return Call{ButtonOperation(element.index)};
      default:
        return std::nullopt;
    }
  }

  static Operation ButtonOperation(int button) {
    switch (button) {
      case kSetProblem:
        return Operation::SetProblem;
      case kToggleAnswer:
        return Operation::ToggleAnswer;
      case kProblemUp:
        return Operation::ProblemUp;
      default:
        return Operation::ProblemDown;
    }
  }

  PuzzleGame game_;
  int beeps_ = 0;
  ZoomReference zoom_;
  Stacking stacking_;
  Qt::MouseButtons held_;
  Element grabber_;
  Qt::MouseButtons armed_;  // the buttons whose release over the grabber clicks it
};

// The event as the player did it, with what lay under the pointer, before `reference` plays it.
inline std::string Describe(const Event& event, const Reference& reference) {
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
      return std::string("type \"") + random_play::kFieldTexts[event.text].text + "\" into the " +
             kFields[event.field].what;
    case Action::ZoomKey:
      return std::string(kZoomKeyPresses[event.key].name) + " at " +
             ZoomText(reference.Layout().Place().zoom);
    case Action::Wheel:
      return "turn the wheel " + std::to_string(event.angle) + (event.ctrl ? " with" : " without") +
             " Ctrl at " + PointText(event.point) + " over " +
             ElementName(reference.Under(event.point)) + " (" +
             std::to_string(reference.Zoom().Turned()) + " turned before, at " +
             ZoomText(reference.Layout().Place().zoom) + ")";
    case Action::Resize:
      return "resize the window from " + SizeText(reference.Layout().Client()) + " at " +
             ZoomText(reference.Layout().Place().zoom) + " to " + SizeText(event.size);
  }
  return {};
}

}  // namespace minaseria::testing_window
