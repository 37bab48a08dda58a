#pragma once

#include <array>
#include <functional>
#include <utility>

#include "painted_boxes.h"
#include "screen_state.h"

namespace minaseria {

// The board: the eight block lines, the 81 cells with their notes and, over each cell, its
// answer overlay, drawn as the boxes of one widget. A cell under a visible overlay cannot be
// clicked: the overlay takes the click, and any note input meant for the cell.
class BoardWidget final : public PaintedBoxes {
 public:
  BoardWidget(QWidget* parent, const WindowLook& look);

  // `click` is called with the index of a clicked cell.
  void SetCellAction(std::function<void(int cell)> click) { cellClicked_ = std::move(click); }
  // `choose` is called with the palette index of the tile a digit key picks.
  void SetTileKeyAction(std::function<void(int index)> choose) { tileKey_ = std::move(choose); }
  // `note` is called with the index of a cell in which the player toggles the note of the
  // indicator's tile: by a secondary click or a long press on it, by a note key (Shift+Space, M)
  // on the cursor's cell, or by its second accessible action.
  void SetNoteAction(std::function<void(int cell)> note) { noteToggled_ = std::move(note); }

  // Shows the lines, cells, notes and overlays of `screen`, repainting only the boxes that
  // change, and tells a listening screen reader of each cell whose name changed.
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
  QString SecondaryActionName(int box) const override;
  void SecondaryActivateBox(int box) override { ToggleNote(box); }

 protected:
  QString BoxName(int box) const override;
  void BoxClicked(int box) override;
  void BoxSecondaryClicked(int box) override;
  void PaintOnBox(QPainter& painter, int box) const override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  static int VerticalLineBox(int index) { return 2 * index; }
  static int HorizontalLineBox(int index) { return 2 * index + 1; }
  static int CellBox(int cell);
  static int CellOverlayBox(int cell);
  // A block line's box is none, though CellBox(-1) would name one.
  static bool IsCellBox(int box) { return CellOf(box) >= 0 && box == CellBox(CellOf(box)); }
  std::string CellSpokenText(int cell) const;
  void MoveCursor(int rows, int columns);
  // The note input on the cell of `box`, which reaches it unless its overlay covers it.
  void ToggleNote(int box);

  // What a cell shows of its notes: by tile number - 1, the picture of the noted tile's palette
  // entry, whose kanji it draws, or the blank.
  using NotesShown = std::array<TileImage, kPaletteTileCount>;
  static NotesShown NotesOf(const ScreenState& screen, int cell);

  std::function<void(int)> cellClicked_;
  std::function<void(int)> tileKey_;
  std::function<void(int)> noteToggled_;
  // The board's part of the screen last shown, which names the cells: their boxes and overlays,
  // their notes and the palette whose kanji these show.
  ScreenState shown_;
};

}  // namespace minaseria
