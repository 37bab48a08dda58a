/*
 * Converts a Colour to a QColor using the caller's palette, keeping nothing between calls.
 */
#include "colours.h"

namespace minaseria {

QColor ToQColor(Colour colour, const QPalette& palette, QPalette::ColorRole role) {
  if (colour.IsSystemDefault()) return palette.color(role);
  return QColor(colour.Red(), colour.Green(), colour.Blue());
}

}  // namespace minaseria
