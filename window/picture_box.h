#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>
#include <functional>

#include "colour.h"

class QPixmap;
class QPainter;

namespace minaseria {

// Fills `area` with `background`, then draws `picture` (when there is one) unscaled from the
// top-left, clipped to the area: a 41-pixel box shows a 40-pixel tile and one pixel of colour.
void PaintBox(QPainter& painter, const QRect& area, const QColor& background,
              const QPixmap* picture);

// A click as the window counts it: the primary button goes down on a box and comes up over the
// same box. A press released elsewhere is no click.
class ClickGesture {
 public:
  void Press(Qt::MouseButton button) {
    if (button == Qt::LeftButton) armed_ = true;
  }
  // True when this release completes a click.
  bool Release(Qt::MouseButton button, bool overTheBox) {
    if (button != Qt::LeftButton) return false;
    const bool click = armed_ && overTheBox;
    armed_ = false;
    return click;
  }

 private:
  bool armed_ = false;
};

// A picture box: a background colour and a shared picture. It takes every mouse press and
// release that lands on it, so nothing underneath (such as the cell under an overlay) sees
// them; `onPress` runs on a press of any button, `onClick` on a completed click.
class PictureBoxWidget final : public QWidget {
 public:
  PictureBoxWidget(QWidget* parent, const QRect& geometry);

  // `picture` is shared and outlives the box; null or a null pixmap shows only the colour.
  void SetLook(Colour colour, const QPixmap* picture);
  void SetActions(std::function<void()> onPress, std::function<void()> onClick);

  // What assistive technology hears for the box, built only when a screen reader asks for it.
  // A box without a spoken name is decoration, hidden from assistive technology.
  void SetSpokenName(QAccessible::Role role, std::function<QString()> name);
  QAccessible::Role SpokenRole() const { return spokenRole_; }
  QString SpokenName() const { return spokenName_ ? spokenName_() : QString(); }
  bool IsDecoration() const { return !spokenName_; }

  Colour BackgroundColour() const { return colour_; }
  const QPixmap* Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Colour colour_ = kSystemDefaultColour;
  const QPixmap* picture_ = nullptr;
  ClickGesture gesture_;
  std::function<void()> onPress_;
  std::function<void()> onClick_;
  QAccessible::Role spokenRole_ = QAccessible::Graphic;
  std::function<QString()> spokenName_;
};

}  // namespace minaseria
