#pragma once

#include <QLatin1String>
#include <QVariant>

#include "contrast_setting.h"

namespace minaseria {

// What the desktop's settings portal answered for each key the contrast theme depends on, as
// the values themselves; an invalid QVariant where it had none.
struct PortalReadings {
  QVariant gnomeHighContrast;  // boolean: GNOME's High Contrast switch
  QVariant contrast;           // uint32: the portal's own key, 1 for higher contrast
  QVariant colorScheme;        // uint32: 1 where the desktop prefers dark
};

// A key of the portal, by its namespace and name, and where its answer goes.
struct PortalKey {
  QLatin1String group;
  QLatin1String name;
  QVariant PortalReadings::*reading;
};

inline constexpr PortalKey kPortalKeys[] = {
    {QLatin1String("org.gnome.desktop.a11y.interface"), QLatin1String("high-contrast"),
     &PortalReadings::gnomeHighContrast},
    {QLatin1String("org.freedesktop.appearance"), QLatin1String("contrast"),
     &PortalReadings::contrast},
    {QLatin1String("org.freedesktop.appearance"), QLatin1String("color-scheme"),
     &PortalReadings::colorScheme},
};

// On where either key asks for higher contrast, in the colours of GNOME's own high-contrast
// theme for the desktop's light or dark preference. A value of another type than the portal
// defines for its key counts as no value.
ContrastTheme ContrastThemeFromPortal(const PortalReadings& readings);

// GNOME's high-contrast colours: black on white, or white on black for a dark desktop.
ContrastColours GnomeHighContrastColours(bool dark);

// A setting's value as a portal's reply holds it: bare in ReadAll's dictionaries, in one variant
// in ReadOne's reply and in two in the older Read's.
QVariant PortalValue(const QVariant& replyArgument);

}  // namespace minaseria
