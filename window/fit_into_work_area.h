#pragma once

class QWidget;

namespace minaseria {

// Moves `window`, before it is first shown, from its designed place to FittedClientPosition
// (work_area_fit.h) in the work area of the screen it opens on. The frame counts as far as the
// platform knows it before the window is shown: on Windows the title bar and borders, on X11
// nothing, since only the window manager knows its frame, and it places windows itself.
void FitIntoWorkArea(QWidget& window);

}  // namespace minaseria
