#pragma once

#include <QAccessibleWidget>
#include <QString>

#include "assistive_pixels.h"

class QObject;

namespace minaseria {

// A widget as Qt's own interface reads it, its place told in the pixels that assistive
// technology counts (assistive_pixels.h). Every widget of the window reads through one of these,
// so that a point that assistive technology asks about compares with the places it was told.
class PlacedWidgetInterface : public QAccessibleWidget {
 public:
  explicit PlacedWidgetInterface(QWidget* widget, QAccessible::Role role = QAccessible::Client)
      : QAccessibleWidget(widget, role) {}

  QRect rect() const override {
    return ForAssistiveTechnology(*widget(), QAccessibleWidget::rect());
  }
};

// Qt's own interfaces for its line edits, push buttons and picture labels tell their places in
// logical pixels; these keep what Qt's give a screen reader and tell places as assistive
// technology counts them. Null for another class, and for the widgets that Qt builds of these
// classes for itself (a spin box's line edit): like Qt's own factory, by the exact class name.
QAccessibleInterface* CreateQtWidgetInterface(const QString& className, QObject* object);

}  // namespace minaseria
