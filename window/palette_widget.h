#pragma once

#include <functional>

#include "painted_boxes.h"
#include "screen_state.h"

namespace minaseria {

// The nine palette tiles and the selection indicator, drawn as the boxes of one widget. A press
// of any button on a box and a click on it are separate events.
class PaletteWidget final : public PaintedBoxes {
 public:
  PaletteWidget(QWidget* parent, const WindowLook& look);

  // `press` and `click` are called with the palette index (0-8 a tile, 9 the indicator).
  void SetActions(std::function<void(int)> press, std::function<void(int)> click);

  // Shows the palette of `screen`, repainting only the boxes that change.
  void Show(const ScreenState& screen);

  int SpokenChildCount(int box) const override { return box == -1 ? kPaletteBoxCount : 0; }
  int SpokenChild(int /*box*/, int index) const override { return index; }
  QAccessible::Role SpokenRole(int /*box*/) const override { return QAccessible::Button; }
  QString SpokenName(int box) const override;

  BoxRole RoleOf(int /*box*/) const override { return BoxRole::PaletteBox; }

  bool CanActivate(int /*box*/) const override { return true; }
  // A press on the box and a click on it.
  void ActivateBox(int box) override;

 protected:
  QString BoxName(int box) const override;
  void BoxPressed(int box) override;
  void BoxClicked(int box) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<void(int)> pressed_;
  std::function<void(int)> clicked_;
};

}  // namespace minaseria
