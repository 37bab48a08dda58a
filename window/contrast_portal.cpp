#include "contrast_portal.h"

#include <QDBusVariant>

namespace minaseria {
namespace {

bool IsTrue(const QVariant& value) {
  return value.metaType() == QMetaType::fromType<bool>() && value.toBool();
}

bool IsUnsigned(const QVariant& value, uint expected) {
  return value.metaType() == QMetaType::fromType<uint>() && value.toUInt() == expected;
}

// The portal's values: org.freedesktop.appearance contrast 1 is "higher contrast", and
// color-scheme 1 is "prefer dark" (0 is no preference, 2 prefer light).
constexpr uint kHigherContrast = 1;
constexpr uint kPreferDark = 1;

}  // namespace

ContrastTheme ContrastThemeFromPortal(const PortalReadings& readings) {
  const bool on =
      IsTrue(readings.gnomeHighContrast) || IsUnsigned(readings.contrast, kHigherContrast);
  if (!on) return {};
  return {true, GnomeHighContrastColours(IsUnsigned(readings.colorScheme, kPreferDark))};
}

// The portal tells only that contrast is wanted, no colours: these are GTK 3's HighContrast and
// HighContrastInverse themes, which GNOME's switch turns on, with their text and background
// taken to pure black and white as GNOME Shell draws its own high contrast, and their colour for
// text that cannot be used. Their selection colours are theirs too, but for the light theme's
// blue, whose white text reads at only 5.3 : 1: a darker blue of the same hue reads at 8.6 : 1,
// above the 7 : 1 that every text of the window keeps in a contrast theme.
ContrastColours GnomeHighContrastColours(bool dark) {
  const QColor black(0x00, 0x00, 0x00);
  const QColor white(0xff, 0xff, 0xff);
  if (dark) {
    return {black, white, QColor(0x0f, 0x3b, 0x71), white, QColor(0x91, 0x91, 0x91), black, white};
  }
  return {white, black, QColor(0x0b, 0x4a, 0x99), white, QColor(0x92, 0x94, 0x95), white, black};
}

QVariant PortalValue(const QVariant& replyArgument) {
  QVariant value = replyArgument;
  while (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
    value = qvariant_cast<QDBusVariant>(value).variant();
  }
  return value;
}

}  // namespace minaseria
