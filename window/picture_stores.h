#pragma once

#include "painted_boxes.h"
#include "screen_state.h"

namespace minaseria {

// The nineteen small picture stores, Picture7(0..8), Picture8(0..8) and Picture9, in one row:
// boxes that only hold the pictures the game copies from. Nothing to click, nothing for a
// screen reader to read.
class PictureStores final : public PaintedBoxes {
 public:
  PictureStores(QWidget* parent, const WindowLook& look);

  // Shows the stores of `screen`, repainting only the boxes that change.
  void Show(const ScreenState& screen);

  BoxRole RoleOf(int /*box*/) const override { return BoxRole::PictureStore; }

 protected:
  QString BoxName(int box) const override;

 private:
  static int StoreBox(int setNumber, int index) { return 2 * index + setNumber - 1; }
  static int BlankBox() { return 2 * kPaletteTileCount; }
};

}  // namespace minaseria
