#include "painted_boxes.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QStyleHints>
#include <QTimer>
#include <QTouchEvent>
#include <algorithm>
#include <utility>

namespace minaseria {
namespace {

// The cursor's frame: two pixels of the design, one at the least.
int CursorWidth(qreal zoom) {
  return std::max(1, qRound(2 * zoom));
}

bool IsModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
      return true;
    default:
      return false;
  }
}

}  // namespace

void PaintBox(QPainter& painter, const QRect& area, const QColor& background,
              const QPixmap* picture, qreal zoom) {
  painter.fillRect(area, background);
  if (picture == nullptr || picture->isNull()) return;
  painter.save();
  painter.setClipRect(area);
  if (zoom == 1) {
    painter.drawPixmap(area.topLeft(), *picture);
  } else {
    const QSizeF size = picture->deviceIndependentSize() * zoom;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(area.topLeft(), size.toSize()), *picture);
  }
  painter.restore();
}

int TileOfDigitKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers chords = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  if ((event.modifiers() & chords) != 0) return -1;
  if (event.key() < Qt::Key_1 || event.key() > Qt::Key_9) return -1;
  return event.key() - Qt::Key_1;
}

PaintedBoxes::PaintedBoxes(QWidget* parent, std::vector<TwipsRect> boxes, const WindowLook& look)
    : QWidget(parent), look_(look) {
  // Every pixel of the widget belongs to a box, so Qt need not paint what lies beneath it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  boxes_.reserve(boxes.size());
  for (const TwipsRect& design : boxes) boxes_.push_back({design, {}, {}, nullptr});
  SetDesignPlace({});
}

void PaintedBoxes::SetDesignPlace(const DesignPlace& place) {
  place_ = place;
  QRect bounds;
  for (Box& box : boxes_) {
    box.rect = place.Rect(box.design);
    bounds |= box.rect;
  }
  setGeometry(bounds);
  origin_ = bounds.topLeft();
  QRegion covered;
  for (Box& box : boxes_) {
    box.rect.translate(-bounds.topLeft());
    covered += box.rect;
  }
  // Where the boxes leave gaps, what lies beneath shows through and takes the clicks.
  setMask(covered != QRegion(rect()) ? covered : QRegion());
  update();
}

int PaintedBoxes::BoxAt(QPoint point) const {
  for (int box = BoxCount() - 1; box >= 0; --box) {
    if (boxes_[box].look.visible && boxes_[box].rect.contains(point)) return box;
  }
  return -1;
}

bool PaintedBoxes::SetLook(int box, const PictureBox& look) {
  Box& target = boxes_[box];
  if (target.look == look) return false;
  target.look = look;
  update(target.rect);
  return true;
}

void PaintedBoxes::Repaint(int box) {
  update(boxes_[box].rect);
}

QRect PaintedBoxes::DesignRect(TwipsRect design) const {
  return place_.Rect(design).translated(-origin_);
}

int PaintedBoxes::SpokenIndex(int box) const {
  const int parent = SpokenParent(box);
  for (int index = 0; index < SpokenChildCount(parent); ++index) {
    if (SpokenChild(parent, index) == box) return index;
  }
  return -1;
}

void PaintedBoxes::SetCursorBox(int box) {
  if (box == cursor_) return;
  const int previous = std::exchange(cursor_, box);
  if (!hasFocus()) return;
  if (cursorShown_) {
    update(boxes_[previous].rect);
    update(boxes_[cursor_].rect);
  }
  // A magnifier and a screen reader follow the cursor wherever it moves, drawn or not.
  AnnounceCursorFocus();
}

QObject* PaintedBoxes::SpokenObject(int box) {
  SpokenBox*& spoken = boxes_[box].spoken;
  if (spoken == nullptr) {
    spoken = new SpokenBox(this, box);
    spoken->setObjectName(BoxName(box));
  }
  return spoken;
}

void PaintedBoxes::AnnounceNameChange(int box) {
  // Before the window shows, there is nothing to have changed for a listener.
  if (!QAccessible::isActive() || !isVisible()) return;
  QAccessibleEvent event(SpokenObject(box), QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

// Only the boxes that meet the damaged area are drawn, bottom first, so each overlap shows the
// box on top.
void PaintedBoxes::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRegion& damaged = event->region();
  for (int index = 0; index < BoxCount(); ++index) {
    const Box& box = boxes_[index];
    if (!box.look.visible || !damaged.intersects(box.rect)) continue;
    const BoxRole role = RoleOf(index);
    PaintBox(painter, box.rect, look_.BoxColour(role, box.look.colour, palette()),
             &look_.Picture(box.look.picture, devicePixelRatioF() * Zoom(), role), Zoom());
    PaintOnBox(painter, index);
  }
  if (CursorDrawn() && damaged.intersects(boxes_[cursor_].rect)) PaintCursor(painter);
}

// A frame in the desktop's highlight colour (the look's cursor colour) along the inside of the
// cursor's picture area. It leaves out the box's last row and column, which a neighbouring box
// may cover.
void PaintedBoxes::PaintCursor(QPainter& painter) const {
  const int width = CursorWidth(Zoom());
  const QRect& box = boxes_[cursor_].rect;
  const QRect inside(box.topLeft(), box.size() - QSize(1, 1));
  const QColor highlight = look_.CursorColour(CursorUnderAnswer(), palette());
  painter.fillRect(inside.x(), inside.y(), inside.width(), width, highlight);
  painter.fillRect(inside.x(), inside.bottom() - width + 1, inside.width(), width, highlight);
  painter.fillRect(inside.x(), inside.y(), width, inside.height(), highlight);
  painter.fillRect(inside.right() - width + 1, inside.y(), width, inside.height(), highlight);
}

void PaintedBoxes::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return ActivateBox(cursor_);
    default:
      QWidget::keyPressEvent(event);
  }
}

void PaintedBoxes::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  cursorShown_ = event->reason() != Qt::MouseFocusReason;
  update(boxes_[cursor_].rect);
  // Qt's UI Automation bridge (the Windows platform) reports a focused widget's focus child,
  // the cursor box, itself: a second report would have the box read twice.
  if (QGuiApplication::platformName() == QLatin1String("windows")) return;
  // Qt's AT-SPI bridge reports the widget itself as focused once this returns; the cursor box
  // is reported after that, so that a screen reader ends on the box the keys work on.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (hasFocus()) AnnounceCursorFocus();
      },
      Qt::QueuedConnection);
}

void PaintedBoxes::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update(boxes_[cursor_].rect);
}

// A key pressed here shows the cursor, before it does what it does; a modifier alone (Ctrl held
// for a zoom key, say) does not.
bool PaintedBoxes::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (!IsModifierKey(static_cast<QKeyEvent&>(*event).key())) ShowCursor();
      break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      if (touchHeld_ == nullptr) break;
      // Accepted, so that Qt makes no mouse events of it.
      Touched(static_cast<QTouchEvent&>(*event));
      return true;
    default:
      break;
  }
  return QWidget::event(event);
}

void PaintedBoxes::ShowCursor() {
  if (cursorShown_) return;
  cursorShown_ = true;
  update(boxes_[cursor_].rect);
}

void PaintedBoxes::AnnounceCursorFocus() {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(SpokenObject(cursor_), QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

void PaintedBoxes::mousePressEvent(QMouseEvent* event) {
  if (FromTouch(*event)) return;
  // The first button down picks the box; further buttons of the same gesture go to it, as
  // Qt sends them to the widget that took the first press.
  const bool firstButton = event->buttons() == event->button();
  if (firstButton || gestureBox_ < 0) {
    gestureBox_ = BoxAt(event->position().toPoint());
    gesture_.Begin();
  }
  if (gestureBox_ < 0) return;
  gesture_.Press(event->button());
  BoxPressed(gestureBox_);
}

void PaintedBoxes::mouseReleaseEvent(QMouseEvent* event) {
  if (FromTouch(*event)) return;
  const int box = gestureBox_;
  if (event->buttons() == Qt::NoButton) gestureBox_ = -1;
  if (box < 0) return;
  const bool over = boxes_[box].rect.contains(event->position().toPoint());
  if (!gesture_.Release(event->button(), over)) return;
  if (event->button() == Qt::LeftButton) {
    BoxClicked(box);
  } else {
    BoxSecondaryClicked(box);
  }
}

void PaintedBoxes::TakeTouch() {
  setAttribute(Qt::WA_AcceptTouchEvents);
  touchHeld_ = new QTimer(this);
  touchHeld_->setSingleShot(true);
  connect(touchHeld_, &QTimer::timeout, this, [this] { TouchHeld(); });
}

// Windows makes mouse events of every touch, a right click of a long press among them, whether
// the program takes the touch or not; a widget that takes touch leaves them out.
bool PaintedBoxes::FromTouch(const QMouseEvent& event) const {
  return touchHeld_ != nullptr &&
         event.pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
}

void PaintedBoxes::Touched(QTouchEvent& event) {
  event.accept();
  if (event.type() == QEvent::TouchBegin || event.type() == QEvent::TouchCancel) {
    touchHeld_->stop();
    touch_ = {};
  }
  if (event.type() == QEvent::TouchCancel) return;
  for (const QEventPoint& point : event.points()) {
    if (point.state() == QEventPoint::Pressed && touch_.id < 0) {
      touch_ = {point.id(), BoxAt(point.position().toPoint()), point.position()};
      if (touch_.box < 0) continue;
      touchHeld_->start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
      BoxPressed(touch_.box);
      continue;
    }
    if (point.id() != touch_.id) continue;
    touch_.at = point.position();
    if (point.state() != QEventPoint::Released) continue;
    const Touch ended = std::exchange(touch_, {});
    if (ended.box < 0) continue;
    touchHeld_->stop();
    if (boxes_[ended.box].rect.contains(ended.at.toPoint())) BoxClicked(ended.box);
  }
}

// A touch still down when the interval is up is a long press where it began, or nothing.
void PaintedBoxes::TouchHeld() {
  const int box = std::exchange(touch_.box, -1);
  if (box >= 0 && boxes_[box].rect.contains(touch_.at.toPoint())) BoxSecondaryClicked(box);
}

}  // namespace minaseria
