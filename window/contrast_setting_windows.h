#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>

#include "contrast_setting.h"

namespace minaseria {

// Windows' own answers: whether SPI_GETHIGHCONTRAST has HCF_HIGHCONTRASTON, and GetSysColor's
// COLORREF (0x00BBGGRR) for a COLOR_ index.
bool SystemHighContrastOn();
std::uint32_t SystemColour(int index);

// The two questions the setting asks the system. Wine answers the first always with "off" and
// cannot be told otherwise, so a test replaces it.
struct ContrastSystemQueries {
  std::function<bool()> highContrastOn = SystemHighContrastOn;
  std::function<std::uint32_t(int index)> colour = SystemColour;
};

// The theme as the system tells it now.
ContrastTheme ContrastThemeFromSystem(const ContrastSystemQueries& queries);

// Windows' high-contrast setting: read when made, and again at every WM_SETTINGCHANGE and
// WM_SYSCOLORCHANGE that reaches the application's native event filters.
class WindowsContrastSetting final : public ContrastSetting, private QAbstractNativeEventFilter {
 public:
  explicit WindowsContrastSetting(Changed changed, ContrastSystemQueries queries = {});
  WindowsContrastSetting(const WindowsContrastSetting&) = delete;
  WindowsContrastSetting& operator=(const WindowsContrastSetting&) = delete;

 private:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
  void ReadAgain();

  ContrastSystemQueries queries_;
};

}  // namespace minaseria
