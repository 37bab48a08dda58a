/*
 * Shows the palette part of a ScreenState as boxes and turns input on them into two callbacks, one
 * for a press and one for a click. Looks flow in through Show to PaintedBoxes, which stores and
 * repaints them. The mouse, the keyboard and assistive technology all end in BoxPressed and
 * BoxClicked, which do nothing towards a callback that is not set.
 */
#include "palette_widget.h"

#include <QKeyEvent>
#include <algorithm>
#include <utility>

#include "layout.h"
#include "spoken_names.h"

namespace minaseria {
namespace {

std::vector<TwipsRect> PaletteBoxes() {
  std::vector<TwipsRect> boxes;
  for (int i = 0; i < kPaletteBoxCount; ++i) boxes.push_back(PaletteRect(i));
  return boxes;
}

}  // namespace

PaletteWidget::PaletteWidget(QWidget* parent, const WindowLook& look)
    : PaintedBoxes(parent, PaletteBoxes(), look) {
  setObjectName(QStringLiteral("Palette"));
  setFocusPolicy(Qt::TabFocus);
}

void PaletteWidget::SetActions(std::function<void(int)> press, std::function<void(int)> click) {
  pressed_ = std::move(press);
  clicked_ = std::move(click);
}

void PaletteWidget::Show(const ScreenState& screen) {
  for (int i = 0; i < kPaletteBoxCount; ++i) {
    // A copy, since SetLook overwrites the look that Look(i) refers to.
    const TileImage before = Look(i).picture;
    SetLook(i, screen.palette[i]);
    // A tile is named by its picture alone.
    if (Look(i).picture != before) AnnounceNameChange(i);
  }
}

void PaletteWidget::BoxPressed(int box) {
  if (pressed_) pressed_(box);
}

void PaletteWidget::BoxClicked(int box) {
  // The cursor moves before the callback runs, so arrow keys go on from the box last clicked.
  SetCursorBox(box);
  if (clicked_) clicked_(box);
}

void PaletteWidget::ActivateBox(int box) {
  // Press before click, the order a mouse gives them in.
  BoxPressed(box);
  BoxClicked(box);
}

// Left and Right move among the ten boxes and stop at the ends; a digit picks its tile.
void PaletteWidget::keyPressEvent(QKeyEvent* event) {
  const int tile = TileOfDigitKey(*event);
  // Key 1 activates box 0 and key 9 box 8; the indicator, box 9, has no digit.
  if (tile >= 0) return ActivateBox(tile);
  switch (event->key()) {
    case Qt::Key_Left:
      return SetCursorBox(std::max(CursorBox() - 1, 0));
    case Qt::Key_Right:
      return SetCursorBox(std::min(CursorBox() + 1, kPaletteBoxCount - 1));
    default:
      PaintedBoxes::keyPressEvent(event);
  }
}

QString PaletteWidget::SpokenName(int box) const {
  return QString::fromStdString(box == kIndicatorIndex ? IndicatorSpokenName(Look(box))
                                                       : PaletteTileSpokenName(Look(box)));
}

QString PaletteWidget::BoxName(int box) const {
  return QStringLiteral("Picture2(%1)").arg(box);
}

}  // namespace minaseria
