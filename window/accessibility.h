#pragma once

namespace minaseria {

// Lets assistive technology read the window's own widgets, the picture boxes and the labels.
// Their interfaces ask the widget for its name each time a screen reader reads it, so a window
// that no screen reader looks at builds no names at all. Needs a QApplication.
void InstallAccessibleInterfaces();

}  // namespace minaseria
