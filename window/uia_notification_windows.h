#pragma once

#include <QString>

#include "spoken_names.h"

class QWidget;

namespace minaseria {

// Has Windows' screen readers speak `text` once: a UI Automation notification on `window`'s own
// element. Nothing happens where Windows lacks notifications (before Windows 10 1709, and
// under Wine 8).
void RaiseUiaNotification(QWidget* window, const QString& text, SpokenPriority priority);

}  // namespace minaseria
