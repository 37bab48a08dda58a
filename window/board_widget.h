#pragma once

#include <functional>
#include <utility>

#include "painted_boxes.h"
#include "screen_state.h"

namespace minaseria {

// The board: the eight block lines, the 81 cells and, over each cell, its answer overlay, drawn
// as the boxes of one widget. A cell under a visible overlay cannot be clicked: the overlay takes
// the click.
class BoardWidget final : public PaintedBoxes {
 public:
  BoardWidget(QWidget* parent, const WindowLook& look);

  // `click` is called with the index of a clicked cell.
  void SetCellAction(std::function<void(int cell)> click) { cellClicked_ = std::move(click); }
  // `choose` is called with the palette index of the tile a digit key picks.
  void SetTileKeyAction(std::function<void(int index)> choose) { tileKey_ = std::move(choose); }

  // Shows the lines, cells and overlays of `screen`, repainting only the boxes that change.
  void Show(const ScreenState& screen);

  // The cell whose cell or overlay box `box` is; -1 for a block line.
  static int CellOf(int box);

  int SpokenChildCount(int box) const override;
  int SpokenChild(int box, int index) const override;
  int SpokenParent(int box) const override;
  QAccessible::Role SpokenRole(int box) const override;
  QString SpokenName(int box) const override;

  BoxRole RoleOf(int box) const override;
  bool CursorUnderAnswer() const override;

  bool CanActivate(int box) const override { return IsCellBox(box); }
  void ActivateBox(int box) override;

 protected:
  QString BoxName(int box) const override;
  void BoxClicked(int box) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  static int VerticalLineBox(int index) { return 2 * index; }
  static int HorizontalLineBox(int index) { return 2 * index + 1; }
  static int CellBox(int cell);
  static int CellOverlayBox(int cell);
  static bool IsCellBox(int box) { return box >= 0 && box == CellBox(CellOf(box)); }
  std::string CellSpokenText(int cell) const;
  void MoveCursor(int rows, int columns);

  std::function<void(int)> cellClicked_;
  std::function<void(int)> tileKey_;
};

}  // namespace minaseria
