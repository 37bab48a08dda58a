/*
 * Paints one box from a colour and a borrowed picture, and turns mouse events on it into two
 * callbacks. SetLook stores the look and schedules a repaint, which paintEvent carries out through
 * PaintBox.
 */
#include "picture_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <utility>

#include "colours.h"

namespace minaseria {

void PaintBox(QPainter& painter, const QRect& area, const QColor& background,
              const QPixmap* picture) {
  painter.fillRect(area, background);
  if (picture == nullptr || picture->isNull()) return;
  // Saving and restoring keeps the clip to this box, so a painter that goes on to another area is
  // not still limited to this one.
  painter.save();
  painter.setClipRect(area);
  painter.drawPixmap(area.topLeft(), *picture);
  painter.restore();
}

PictureBoxWidget::PictureBoxWidget(QWidget* parent, const QRect& geometry) : QWidget(parent) {
  // The box covers every pixel it owns, so Qt need not paint what lies beneath it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(geometry);
}

void PictureBoxWidget::SetLook(Colour colour, const QPixmap* picture) {
  // Pictures are compared by address: new contents behind the same pointer cause no repaint here.
  if (colour == colour_ && picture == picture_) return;
  colour_ = colour;
  picture_ = picture;
  update();
}

void PictureBoxWidget::SetActions(std::function<void()> onPress, std::function<void()> onClick) {
  onPress_ = std::move(onPress);
  onClick_ = std::move(onClick);
}

void PictureBoxWidget::SetSpokenName(QAccessible::Role role, std::function<QString()> name) {
  spokenRole_ = role;
  spokenName_ = std::move(name);
}

void PictureBoxWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  PaintBox(painter, rect(), ToQColor(colour_, palette(), QPalette::Button), picture_);
}

// Not passing the events on to QWidget keeps them accepted: they stop here.
void PictureBoxWidget::mousePressEvent(QMouseEvent* event) {
  gesture_.Press(event->button());
  if (onPress_) onPress_();
}

void PictureBoxWidget::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that took the press, even when the pointer has left it, so
  // the position must be tested.
  const bool over = rect().contains(event->position().toPoint());
  if (gesture_.Release(event->button(), over) && onClick_) onClick_();
}

}  // namespace minaseria
