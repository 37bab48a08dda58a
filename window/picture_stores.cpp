#include "picture_stores.h"

#include "layout.h"

namespace minaseria {
namespace {

// In the order the window stacks them: a later square covers the one-pixel edge it shares with
// an earlier one.
std::vector<TwipsRect> StoreBoxes() {
  std::vector<TwipsRect> boxes;
  for (int i = 0; i < kPaletteTileCount; ++i) {
    boxes.push_back(TileStoreRect(1, i));
    boxes.push_back(TileStoreRect(2, i));
  }
  boxes.push_back(BlankStoreRect());
  return boxes;
}

}  // namespace

PictureStores::PictureStores(QWidget* parent, const WindowLook& look)
    : PaintedBoxes(parent, StoreBoxes(), look) {
  setObjectName(QStringLiteral("PictureStores"));
}

void PictureStores::Show(const ScreenState& screen) {
  for (int i = 0; i < kPaletteTileCount; ++i) {
    SetLook(StoreBox(1, i), {kSystemDefaultColour, screen.tileStore1[i]});
    SetLook(StoreBox(2, i), {kSystemDefaultColour, screen.tileStore2[i]});
  }
  SetLook(BlankBox(), {kSystemDefaultColour, screen.blankPicture});
}

QString PictureStores::BoxName(int box) const {
  if (box == BlankBox()) return QStringLiteral("Picture9");
  return QStringLiteral("Picture%1(%2)").arg(box % 2 == 0 ? 7 : 8).arg(box / 2);
}

}  // namespace minaseria
