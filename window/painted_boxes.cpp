#include "painted_boxes.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>

#include "colours.h"
#include "pictures.h"

namespace minaseria {
namespace {

QRect Bounds(const std::vector<QRect>& rects) {
  QRect bounds;
  for (const QRect& rect : rects) bounds |= rect;
  return bounds;
}

}  // namespace

void PaintBox(QPainter& painter, const QRect& area, const QColor& background,
              const QPixmap* picture) {
  painter.fillRect(area, background);
  if (picture == nullptr || picture->isNull()) return;
  painter.save();
  painter.setClipRect(area);
  painter.drawPixmap(area.topLeft(), *picture);
  painter.restore();
}

PaintedBoxes::PaintedBoxes(QWidget* parent, const std::vector<QRect>& boxes) : QWidget(parent) {
  // Every pixel of the widget belongs to a box, so Qt need not paint what lies beneath it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  const QRect bounds = Bounds(boxes);
  setGeometry(bounds);
  QRegion covered;
  boxes_.reserve(boxes.size());
  for (const QRect& rect : boxes) {
    boxes_.push_back({rect.translated(-bounds.topLeft()), {}, nullptr});
    covered += boxes_.back().rect;
  }
  // Where the boxes leave gaps, what lies beneath shows through and takes the clicks.
  if (covered != QRegion(rect())) setMask(covered);
}

int PaintedBoxes::BoxAt(QPoint point) const {
  for (int box = BoxCount() - 1; box >= 0; --box) {
    if (boxes_[box].look.visible && boxes_[box].rect.contains(point)) return box;
  }
  return -1;
}

bool PaintedBoxes::SetLook(int box, const BoxLook& look) {
  Box& target = boxes_[box];
  if (target.look == look) return false;
  target.look = look;
  update(target.rect);
  return true;
}

int PaintedBoxes::SpokenIndex(int box) const {
  const int parent = SpokenParent(box);
  for (int index = 0; index < SpokenChildCount(parent); ++index) {
    if (SpokenChild(parent, index) == box) return index;
  }
  return -1;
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
  for (const Box& box : boxes_) {
    if (!box.look.visible || !damaged.intersects(box.rect)) continue;
    PaintBox(painter, box.rect, ToQColor(box.look.colour, palette(), QPalette::Button),
             &PictureFor(box.look.picture));
  }
}

void PaintedBoxes::mousePressEvent(QMouseEvent* event) {
  // The first button down picks the box; further buttons of the same gesture go to it, as
  // Qt sends them to the widget that took the first press.
  const bool firstButton = event->buttons() == event->button();
  if (firstButton || gestureBox_ < 0) gestureBox_ = BoxAt(event->position().toPoint());
  if (gestureBox_ < 0) return;
  gesture_.Press(event->button());
  BoxPressed(gestureBox_);
}

void PaintedBoxes::mouseReleaseEvent(QMouseEvent* event) {
  const int box = gestureBox_;
  if (event->buttons() == Qt::NoButton) gestureBox_ = -1;
  if (box < 0) return;
  const bool over = boxes_[box].rect.contains(event->position().toPoint());
  if (gesture_.Release(event->button(), over)) BoxClicked(box);
}

}  // namespace minaseria
