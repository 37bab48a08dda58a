#include "contrast_setting_windows.h"

#include <QCoreApplication>
#include <utility>

#include <windows.h>

namespace minaseria {
namespace {

QColor FromColorRef(std::uint32_t colour) {
  return QColor(static_cast<int>(colour & 0xff), static_cast<int>((colour >> 8) & 0xff),
                static_cast<int>((colour >> 16) & 0xff));
}

bool IsSettingOrColourChange(const MSG& message) {
  return message.message == WM_SETTINGCHANGE || message.message == WM_SYSCOLORCHANGE;
}

}  // namespace

bool SystemHighContrastOn() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) != FALSE &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

std::uint32_t SystemColour(int index) {
  return GetSysColor(index);
}

ContrastTheme ContrastThemeFromSystem(const ContrastSystemQueries& queries) {
  if (!queries.highContrastOn()) return {};
  const auto colour = [&queries](int index) { return FromColorRef(queries.colour(index)); };
  return {true,
          {colour(COLOR_WINDOW), colour(COLOR_WINDOWTEXT), colour(COLOR_HIGHLIGHT),
           colour(COLOR_HIGHLIGHTTEXT), colour(COLOR_GRAYTEXT), colour(COLOR_BTNFACE),
           colour(COLOR_BTNTEXT)}};
}

WindowsContrastSetting::WindowsContrastSetting(Changed changed, ContrastSystemQueries queries)
    : ContrastSetting(std::move(changed)), queries_(std::move(queries)) {
  Begin(ContrastThemeFromSystem(queries_));
  // The base class's destructor takes the filter out again.
  QCoreApplication::instance()->installNativeEventFilter(this);
}

// Windows sends both messages to every top-level window: Qt's window procedure hands them to
// the filters, as the event dispatcher does with a message posted to any window of the thread.
// A program with several windows hears each change more than once, and the later readings find
// nothing new. The message goes on to Qt, which follows the settings too.
bool WindowsContrastSetting::nativeEventFilter(const QByteArray& eventType, void* message,
                                               qintptr* /*result*/) {
  if (eventType == "windows_generic_MSG" && IsSettingOrColourChange(*static_cast<MSG*>(message))) {
    ReadAgain();
  }
  return false;
}

void WindowsContrastSetting::ReadAgain() {
  Update(ContrastThemeFromSystem(queries_));
}

std::unique_ptr<ContrastSetting> FollowSystemContrast(ContrastSetting::Changed changed) {
  return std::make_unique<WindowsContrastSetting>(std::move(changed));
}

}  // namespace minaseria
