// Windows' contrast setting in the Windows program, on Qt's own Windows platform with a real
// top-level window, under Wine on a private X server (contrast.sh). Wine answers
// SPI_GETHIGHCONTRAST always with "off" and refuses to change it, so the flag's query is
// replaced; the colours are GetSysColor's or replaced. The changes come as Windows sends them,
// WM_SETTINGCHANGE and WM_SYSCOLORCHANGE broadcast to every top-level window, and reach the
// setting through Qt's window procedure.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cstdint>
#include <map>
#include <vector>

#include "contrast_setting_windows.h"
#include "contrast_theme_printer.h"

#include <windows.h>

namespace minaseria {
namespace {

// Colours as a system gives them, COLORREF 0x00BBGGRR, and what the theme must make of them.
struct SystemColour {
  int index;
  std::uint32_t colorRef;
  const char* expected;  // #rrggbb
};

// A white-on-black set and a dark-on-cream set of the kind Windows' contrast themes have; in the
// second, no colour is its neighbour's, so that one taken from the wrong index shows.
const SystemColour kDarkColours[] = {
    {COLOR_WINDOW, 0x00000000, "#000000"},    {COLOR_WINDOWTEXT, 0x00ffffff, "#ffffff"},
    {COLOR_HIGHLIGHT, 0x00fdb4d6, "#d6b4fd"}, {COLOR_HIGHLIGHTTEXT, 0x002b2b2b, "#2b2b2b"},
    {COLOR_GRAYTEXT, 0x00a6a6a6, "#a6a6a6"},  {COLOR_BTNFACE, 0x00000000, "#000000"},
    {COLOR_BTNTEXT, 0x00ffffff, "#ffffff"},
};
const SystemColour kLightColours[] = {
    {COLOR_WINDOW, 0x00effaff, "#fffaef"},    {COLOR_WINDOWTEXT, 0x003d3d3d, "#3d3d3d"},
    {COLOR_HIGHLIGHT, 0x00093990, "#903909"}, {COLOR_HIGHLIGHTTEXT, 0x00e3f5ff, "#fff5e3"},
    {COLOR_GRAYTEXT, 0x00676767, "#676767"},  {COLOR_BTNFACE, 0x00e0e0e0, "#e0e0e0"},
    {COLOR_BTNTEXT, 0x00102030, "#302010"},
};

// Which colour of the theme each system colour is.
const std::map<int, QColor ContrastColours::*> kColourOf = {
    {COLOR_WINDOW, &ContrastColours::window},
    {COLOR_WINDOWTEXT, &ContrastColours::windowText},
    {COLOR_HIGHLIGHT, &ContrastColours::highlight},
    {COLOR_HIGHLIGHTTEXT, &ContrastColours::highlightText},
    {COLOR_GRAYTEXT, &ContrastColours::grayText},
    {COLOR_BTNFACE, &ContrastColours::buttonFace},
    {COLOR_BTNTEXT, &ContrastColours::buttonText},
};

template <std::size_t N>
ContrastTheme ExpectedTheme(const SystemColour (&colours)[N]) {
  ContrastTheme theme{true, {}};
  for (const SystemColour& colour : colours) {
    theme.colours.*kColourOf.at(colour.index) = QColor(QString::fromLatin1(colour.expected));
  }
  return theme;
}

// The system the setting asks, as the test sets it.
struct TestSystem {
  bool highContrast = false;
  std::map<int, std::uint32_t> colours;

  template <std::size_t N>
  void SetColours(const SystemColour (&set)[N]) {
    colours.clear();
    for (const SystemColour& colour : set) colours[colour.index] = colour.colorRef;
  }
  // A colour the theme has no use for is asked for only by a fault.
  ContrastSystemQueries Queries() {
    return {[this] { return highContrast; },
            [this](int index) {
              const auto found = colours.find(index);
              if (found != colours.end()) return found->second;
              ADD_FAILURE() << "asked for system colour " << index;
              return std::uint32_t{0};
            }};
  }
};

// The themes a setting has told, in order.
struct Reports {
  std::vector<ContrastTheme> themes;
  ContrastSetting::Changed Recorder() {
    return [this](const ContrastTheme& theme) { themes.push_back(theme); };
  }
};

// Sends `message` as Windows sends a change of its settings: to every top-level window, and
// returned from once each has handled it. False if it could not be sent.
bool Broadcast(UINT message, WPARAM wParam = 0) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(HWND_BROADCAST, message, wParam, 0, SMTO_ABORTIFHUNG, 5000, &result) !=
         0;
}

TEST(ContrastThemeFromSystem, OffWithoutTheFlagAndTheSystemColoursWithIt) {
  TestSystem system;
  system.SetColours(kDarkColours);
  EXPECT_EQ(ContrastThemeFromSystem(system.Queries()), ContrastTheme{});
  system.highContrast = true;
  EXPECT_EQ(ContrastThemeFromSystem(system.Queries()), ExpectedTheme(kDarkColours));
  system.SetColours(kLightColours);
  EXPECT_EQ(ContrastThemeFromSystem(system.Queries()), ExpectedTheme(kLightColours));
}

TEST(ContrastThemeFromSystem, TakesGetSysColorsColours) {
  TestSystem system;
  system.highContrast = true;
  ContrastSystemQueries queries = system.Queries();
  queries.colour = ContrastSystemQueries{}.colour;
  const ContrastTheme theme = ContrastThemeFromSystem(queries);
  ASSERT_TRUE(theme.on);
  for (const auto& [index, colour] : kColourOf) {
    SCOPED_TRACE(index);
    const COLORREF system = GetSysColor(index);
    EXPECT_EQ(theme.colours.*colour,
              QColor(GetRValue(system), GetGValue(system), GetBValue(system)));
  }
}

// The game's kind of window: a top-level widget with its native window, which need not be shown
// to be sent the broadcasts.
class WindowsContrastSettingTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(window.winId(), WId{}) << "no native window"; }

  TestSystem system;
  Reports reports;
  QWidget window;
};

TEST_F(WindowsContrastSettingTest, ReadsTheSystemWhenMade) {
  system.SetColours(kLightColours);
  system.highContrast = true;
  const WindowsContrastSetting setting(reports.Recorder(), system.Queries());
  EXPECT_EQ(setting.Current(), ExpectedTheme(kLightColours));
  EXPECT_TRUE(reports.themes.empty());
}

TEST_F(WindowsContrastSettingTest, SwitchedOnRecolouredAndOffWhileTheGameRuns) {
  system.SetColours(kDarkColours);
  const WindowsContrastSetting setting(reports.Recorder(), system.Queries());
  EXPECT_EQ(setting.Current(), ContrastTheme{});

  system.highContrast = true;
  ASSERT_TRUE(Broadcast(WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST));
  EXPECT_EQ(reports.themes, std::vector{ExpectedTheme(kDarkColours)});

  system.SetColours(kLightColours);
  ASSERT_TRUE(Broadcast(WM_SYSCOLORCHANGE));
  EXPECT_EQ(reports.themes,
            (std::vector{ExpectedTheme(kDarkColours), ExpectedTheme(kLightColours)}));
  EXPECT_EQ(setting.Current(), ExpectedTheme(kLightColours));

  system.highContrast = false;
  ASSERT_TRUE(Broadcast(WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST));
  EXPECT_EQ(reports.themes, (std::vector{ExpectedTheme(kDarkColours), ExpectedTheme(kLightColours),
                                         ContrastTheme{}}));
}

// Each step: what changes in the system, the message that follows, and whether that is news.
struct Step {
  const char* what;
  bool highContrast;
  bool lightColours;
  UINT message;
  WPARAM wParam;
  bool told;
};

TEST_F(WindowsContrastSettingTest, TellsEachChangeOnceAndNothingElse) {
  // clang-format off
  const Step steps[] = {
      {"the flag on, but no setting message", true, false, WM_TIMECHANGE, 0, false},
      {"the flag on, but the fonts changed", true, false, WM_FONTCHANGE, 0, false},
      {"the flag on, then its setting message", true, false, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, true},
      {"the same message again", true, false, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, false},
      {"another setting changed", true, false, WM_SETTINGCHANGE, SPI_SETMOUSESPEED, false},
      {"a colour message, the colours as they were", true, false, WM_SYSCOLORCHANGE, 0, false},
      {"new colours, their message", true, true, WM_SYSCOLORCHANGE, 0, true},
      {"the flag off, a setting message", false, true, WM_SETTINGCHANGE, 0, true},
      {"new colours while off", false, false, WM_SYSCOLORCHANGE, 0, false},
  };
  // clang-format on
  system.SetColours(kDarkColours);
  const WindowsContrastSetting setting(reports.Recorder(), system.Queries());
  std::size_t expectedReports = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    system.highContrast = step.highContrast;
    if (step.lightColours) {
      system.SetColours(kLightColours);
    } else {
      system.SetColours(kDarkColours);
    }
    ASSERT_TRUE(Broadcast(step.message, step.wParam));
    if (step.told) ++expectedReports;
    ASSERT_EQ(reports.themes.size(), expectedReports);
    EXPECT_EQ(setting.Current(), reports.themes.empty() ? ContrastTheme{} : reports.themes.back());
  }
}

TEST_F(WindowsContrastSettingTest, AGoneSettingHearsNoMore) {
  { const WindowsContrastSetting setting(reports.Recorder(), system.Queries()); }
  system.highContrast = true;
  ASSERT_TRUE(Broadcast(WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST));
  EXPECT_TRUE(reports.themes.empty());
}

}  // namespace
}  // namespace minaseria

int main(int argc, char** argv) {
  // Qt's Windows platform, the game's own: the only one this program carries.
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
