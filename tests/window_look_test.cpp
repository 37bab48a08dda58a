// The colours of the window's look in a contrast theme, against what they are drawn on.
#include <gtest/gtest.h>

#include <QPalette>

#include <vector>

#include "contrast_ratio.h"
#include "look.h"
#ifndef Q_OS_WIN
#include "contrast_portal.h"
#endif

namespace minaseria {
namespace {

// The keyboard's cursor frames a cell on the board's colour, or a cell under the shown answer on
// the answer's: a focus indicator needs 3 : 1 against both, in every theme.
TEST(WindowLook, TheCursorStandsOutThreeToOneInEveryTheme) {
  const QColor black(0, 0, 0);
  const QColor white(255, 255, 255);
  struct Theme {
    const char* name;
    ContrastColours colours;
  };
  std::vector<Theme> themes{
      // Windows' Night sky: a bright selection on black.
      {"a dark theme with a bright selection",
       {black, white, QColor(0xd6, 0xb4, 0xfd), black, QColor(0xa6, 0xa6, 0xa6), black, white}},
      // A selection hardly darker than the background.
      {"a light theme with a pale selection",
       {white, black, QColor(0xd0, 0xd8, 0xff), black, QColor(0x60, 0x60, 0x60), white, black}},
  };
#ifndef Q_OS_WIN
  // What the Linux desktop's switch gives (its dark selection is darker than 3 : 1 on black).
  themes.push_back({"GNOME's dark high contrast", GnomeHighContrastColours(true)});
  themes.push_back({"GNOME's light high contrast", GnomeHighContrastColours(false)});
#endif
  for (const auto& [name, colours] : themes) {
    WindowLook look;
    look.SetContrastTheme({true, colours});
    EXPECT_GE(ContrastRatio(look.CursorColour(false, QPalette()), colours.window), 3) << name;
    EXPECT_GE(ContrastRatio(look.CursorColour(true, QPalette()), colours.highlight), 3) << name;
  }
}

}  // namespace
}  // namespace minaseria
