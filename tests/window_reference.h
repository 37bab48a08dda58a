#pragma once

// The window random play's events, and its reference: written from the window's layout in twips
// (tests/window_design.h, stacked in tests/window_stacking.h), it knows which element lies on
// top at every point, which element a gesture belongs to and so which game operation each
// event must call, and it drives a game of its own with that operation.

#include <QPoint>
#include <Qt>
#include <optional>
#include <string>

#include "puzzle_game.h"
#include "random_play.h"
#include "window_stacking.h"

namespace minaseria::testing_window {

enum class Action { Press, Release, Move, Tick, Type };

struct Event {
  Action action = Action::Tick;
  Qt::MouseButton button = Qt::NoButton;
  QPoint point;
  int field = kProblemFieldIndex;  // Type: FieldIndex
  int text = 0;                    // Type: index into random_play::kFieldTexts
};

inline Event PressAt(Qt::MouseButton button, QPoint point) {
  return {Action::Press, button, point, 0, 0};
}
inline Event ReleaseAt(Qt::MouseButton button, QPoint point) {
  return {Action::Release, button, point, 0, 0};
}
inline Event MoveTo(QPoint point) {
  return {Action::Move, Qt::NoButton, point, 0, 0};
}
inline Event TimerTick() {
  return {Action::Tick, Qt::NoButton, QPoint(), 0, 0};
}
inline Event Typing(int field, int text) {
  return {Action::Type, Qt::NoButton, QPoint(), field, text};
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
    const std::optional<random_play::Call> call = CallOf(event);
    if (!call) return {};
    return {call, random_play::Apply(game_, *call)};
  }

 private:
  using Call = random_play::Call;
  using Operation = random_play::Operation;

  std::optional<Call> CallOf(const Event& event) {
    switch (event.action) {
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

  std::optional<Call> Press(Qt::MouseButton button, QPoint point) {
    if (held_ == Qt::NoButton) {
      grabber_ = Under(point);
      armed_ = false;
    }
    held_ |= button;
    const bool left = button == Qt::LeftButton;
    switch (grabber_.kind) {
      case Element::Kind::PaletteBox:
        armed_ = armed_ || left;
        return Call{Operation::PressPaletteTile, grabber_.index};
      case Element::Kind::Cell:
        armed_ = armed_ || left;
        return std::nullopt;
      case Element::Kind::Button:
        armed_ = armed_ || (left && grabber_.rect.contains(point));
        return std::nullopt;
      default:
        return std::nullopt;
    }
  }

  std::optional<Call> Release(Qt::MouseButton button, QPoint point) {
    held_ &= ~Qt::MouseButtons(button);
    const Element grabber = grabber_;
    if (held_ == Qt::NoButton) grabber_ = Element{};
    if (button != Qt::LeftButton) return std::nullopt;
    const bool click = armed_ && grabber.rect.contains(point);
    armed_ = false;
    return click ? Click(grabber) : std::nullopt;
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
  Qt::MouseButtons held_;
  Element grabber_;
  bool armed_ = false;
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
  }
  return {};
}

}  // namespace minaseria::testing_window
