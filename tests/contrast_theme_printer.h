#pragma once

#include <ostream>

#include "contrast_setting.h"

namespace minaseria {

// A theme in a failed expectation as "on: window #ffffff, text #000000, ...", or "off".
inline void PrintTo(const ContrastTheme& theme, std::ostream* out) {
  if (!theme.on) {
    *out << "off";
    return;
  }
  const ContrastColours& c = theme.colours;
  const auto name = [](const QColor& colour) { return colour.name().toStdString(); };
  *out << "on: window " << name(c.window) << ", text " << name(c.windowText) << ", highlight "
       << name(c.highlight) << ", highlight text " << name(c.highlightText) << ", grey text "
       << name(c.grayText) << ", button " << name(c.buttonFace) << ", button text "
       << name(c.buttonText);
}

}  // namespace minaseria
