#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointF>
#include <QWidget>
#include <vector>

#include "look.h"
#include "screen_state.h"
#include "twips.h"

class QKeyEvent;
class QPixmap;
class QPainter;
class QTimer;
class QTouchEvent;

namespace minaseria {

// Fills `area` with `background`, then draws `picture` (when there is one) from the top-left,
// clipped to the area: a 41-pixel box shows a 40-pixel tile and one pixel of colour. The picture
// keeps its own size but for the window's `zoom` (twips.h), by which it grows or shrinks with
// every box.
void PaintBox(QPainter& painter, const QRect& area, const QColor& background,
              const QPixmap* picture, qreal zoom = 1);

// A click as the window counts it: a button goes down on a box and comes up over the same box.
// The primary button clicks, and the secondary one (the right button of a right-handed mouse)
// makes a secondary click; a press released elsewhere is no click.
class ClickGesture {
 public:
  // A new gesture: the first button went down.
  void Begin() { armed_ = Qt::NoButton; }
  void Press(Qt::MouseButton button) {
    if (button == Qt::LeftButton || button == Qt::RightButton) armed_ |= button;
  }
  // True when this release completes a click of `button`.
  bool Release(Qt::MouseButton button, bool overTheBox) {
    if (!armed_.testFlag(button)) return false;
    armed_ &= ~Qt::MouseButtons(button);
    return overTheBox;
  }

 private:
  Qt::MouseButtons armed_;
};

// The palette index (0-8) of the tile that a digit key 1-9, on the main row or the keypad,
// picks; -1 for any other key or with Ctrl, Alt or Meta held.
int TileOfDigitKey(const QKeyEvent& event);

class SpokenBox;

// Many picture boxes drawn by one widget, in stacking order: a later box lies on top of an
// earlier one where they overlap. The widget remembers what each box shows and repaints only
// the boxes whose look changes. Mouse input behaves as if every box were a widget of its own: a
// press goes to the topmost visible box under the pointer, that box keeps the gesture until
// every button is up, and a click is a primary-button press and release over that same box (a
// secondary click the same with the secondary button). A widget that takes touch (TakeTouch)
// tells a tap from a long press on a box itself.
// The keyboard works on one box, the cursor, which is framed while the widget has keyboard
// focus from the keyboard: focus that a click gives shows no frame until the player presses a
// key there, so that mouse play looks as it always has.
class PaintedBoxes : public QWidget {
 public:
  // Lays the boxes out again where the design lies in the window (twips.h).
  void SetDesignPlace(const DesignPlace& place);

  int BoxCount() const { return static_cast<int>(boxes_.size()); }
  // In the widget's coordinates.
  const QRect& BoxRect(int box) const { return boxes_[box].rect; }
  const PictureBox& Look(int box) const { return boxes_[box].look; }
  // The topmost visible box at `point`, or -1.
  int BoxAt(QPoint point) const;

  // What a screen reader finds in the widget: a tree of boxes, each with a role and a name.
  // Box -1 stands for the widget itself. Boxes outside the tree are decoration, and by default
  // every box is.
  virtual int SpokenChildCount(int /*box*/) const { return 0; }
  virtual int SpokenChild(int /*box*/, int /*index*/) const { return -1; }
  virtual int SpokenParent(int /*box*/) const { return -1; }
  // The place of `box` among the spoken children of its parent, or -1.
  int SpokenIndex(int box) const;
  virtual QAccessible::Role SpokenRole(int /*box*/) const { return QAccessible::NoRole; }
  virtual QString SpokenName(int /*box*/) const { return {}; }
  // The object that stands for `box` before assistive technology, made when first asked for.
  QObject* SpokenObject(int box);

  // What a click on `box` does, for the keyboard and for assistive technology; only boxes that
  // can be activated are offered to them. By default none can.
  virtual bool CanActivate(int /*box*/) const { return false; }
  virtual void ActivateBox(int /*box*/) {}
  // The name of a second action of `box`, beside the press that activates it, and what it does;
  // empty for none, the default.
  virtual QString SecondaryActionName(int /*box*/) const { return {}; }
  virtual void SecondaryActivateBox(int /*box*/) {}
  int CursorBox() const { return cursor_; }

 protected:
  // `boxes` in the parent's coordinates in twips, bottom first; the widget spans them all. Their
  // colours and pictures come from `look`.
  PaintedBoxes(QWidget* parent, std::vector<TwipsRect> boxes, const WindowLook& look);

  // What a box is in the window, for its colours.
  virtual BoxRole RoleOf(int box) const = 0;
  // Whether the cursor's box lies under a shown answer, where the cursor is drawn to stand out
  // from the answer's colours.
  virtual bool CursorUnderAnswer() const { return false; }

  // True when the box now looks different; it is then repainted.
  bool SetLook(int box, const PictureBox& look);
  // The box is drawn again, for what PaintOnBox draws.
  void Repaint(int box);
  // An area of the design in twips, in the widget's coordinates where the design lies now.
  QRect DesignRect(TwipsRect design) const;
  qreal Zoom() const { return place_.zoom; }
  const WindowLook& Appearance() const { return look_; }
  // Draws what the box shows over its colour and picture, beneath the boxes above it; nothing
  // by default.
  virtual void PaintOnBox(QPainter& /*painter*/, int /*box*/) const {}
  void SetCursorBox(int box);
  // Tells a listening screen reader that the box's name changed.
  void AnnounceNameChange(int box);
  // The name of a box in the window's design, which the object that stands for it carries.
  virtual QString BoxName(int /*box*/) const { return {}; }

  virtual void BoxPressed(int /*box*/) {}  // any button went down on it
  virtual void BoxClicked(int /*box*/) {}
  virtual void BoxSecondaryClicked(int /*box*/) {}

  // The widget takes touch itself instead of the mouse events that the platform or Qt make of
  // it. A touch presses the box it begins on, as any button does; lifted over that box within
  // the platform's press-and-hold interval it is a tap, which clicks the box; still down over
  // it when the interval is up, a long press, which makes a secondary click there and no click
  // however it ends. Lifted or held anywhere else, it is nothing more.
  void TakeTouch();

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Space, Return and Enter do to the cursor's box what a click does.
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // The touch a widget that takes touch follows: its first point, from the box it began on.
  struct Touch {
    int id = -1;
    int box = -1;  // -1: none, or no longer a tap nor a long press
    QPointF at;
  };
  void Touched(QTouchEvent& event);
  void TouchHeld();
  bool FromTouch(const QMouseEvent& event) const;
  bool CursorDrawn() const { return hasFocus() && cursorShown_; }
  void ShowCursor();
  void PaintCursor(QPainter& painter) const;
  void AnnounceCursorFocus();

  struct Box {
    TwipsRect design;
    QRect rect;
    PictureBox look;
    SpokenBox* spoken = nullptr;
  };
  std::vector<Box> boxes_;
  const WindowLook& look_;
  DesignPlace place_;
  QPoint origin_;        // the widget's top-left in the design's place, in the parent's coordinates
  int gestureBox_ = -1;  // the box that the first button of the current gesture went down on
  ClickGesture gesture_;
  int cursor_ = 0;
  bool cursorShown_ = false;  // the focus came from the keyboard, or a key was pressed since
  Touch touch_;
  QTimer* touchHeld_ = nullptr;  // made by TakeTouch
};

// The object that stands for one box of a PaintedBoxes before assistive technology.
class SpokenBox final : public QObject {
 public:
  SpokenBox(PaintedBoxes* owner, int box) : QObject(owner), owner_(owner), box_(box) {}
  PaintedBoxes* Owner() const { return owner_; }
  int Box() const { return box_; }

 private:
  PaintedBoxes* owner_;
  int box_;
};

}  // namespace minaseria
