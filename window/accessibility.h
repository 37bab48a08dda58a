#pragma once

class QWidget;

namespace minaseria {

// Lets assistive technology read the window's own widgets, the picture boxes and the labels.
// Their interfaces ask the widget for its name each time a screen reader reads it, so a window
// that no screen reader looks at builds no names at all. Needs a QApplication.
void InstallAccessibleInterfaces();

// Tells a listening screen reader that what `widget` says has changed, or that it now says
// something the player must not miss. Both cost nothing while no screen reader listens.
void AnnounceNameChange(QWidget* widget);
void AnnounceAlert(QWidget* widget);

}  // namespace minaseria
