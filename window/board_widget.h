#pragma once

#include <functional>

#include "painted_boxes.h"
#include "screen_state.h"

namespace minaseria {

// The board: the eight block lines, the 81 cells and, over each cell, its answer overlay, drawn
// as the boxes of one widget. A cell under a visible overlay cannot be clicked: the overlay takes
// the click.
class BoardWidget final : public PaintedBoxes {
 public:
  explicit BoardWidget(QWidget* parent);

  // `click` is called with the index of a clicked cell.
  void SetCellAction(std::function<void(int cell)> click) { cellClicked_ = std::move(click); }

  // Shows the lines, cells and overlays of `screen`, repainting only the boxes that change.
  void Show(const ScreenState& screen);

  static int VerticalLineBox(int index) { return 2 * index; }
  static int HorizontalLineBox(int index) { return 2 * index + 1; }
  static int CellBox(int cell);
  static int OverlayBox(int cell);
  // The cell whose cell or overlay box `box` is; -1 for a block line.
  static int CellOf(int box);

  int SpokenChildCount(int box) const override;
  int SpokenChild(int box, int index) const override;
  int SpokenParent(int box) const override;
  QAccessible::Role SpokenRole(int box) const override;
  QString SpokenName(int box) const override;

 protected:
  QString BoxName(int box) const override;
  void BoxPressed(int /*box*/) override {}
  void BoxClicked(int box) override;

 private:
  std::string CellSpokenText(int cell) const;

  std::function<void(int)> cellClicked_;
};

}  // namespace minaseria
