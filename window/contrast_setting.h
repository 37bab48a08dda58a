#pragma once

#include <QColor>
#include <functional>
#include <memory>
#include <utility>

namespace minaseria {

// The colours a contrast theme gives every program, under Windows' names for them.
struct ContrastColours {
  QColor window;         // COLOR_WINDOW: the background of content and text fields
  QColor windowText;     // COLOR_WINDOWTEXT: text and lines on it
  QColor highlight;      // COLOR_HIGHLIGHT: the background of what is selected
  QColor highlightText;  // COLOR_HIGHLIGHTTEXT: text on it
  QColor grayText;       // COLOR_GRAYTEXT: text that cannot be used
  QColor buttonFace;     // COLOR_BTNFACE
  QColor buttonText;     // COLOR_BTNTEXT
  friend bool operator==(const ContrastColours&, const ContrastColours&) = default;
};

// The player's contrast theme: off, or on with the system's colours. A theme that is off
// carries no colours, so that colours changing under it are no change of the theme.
struct ContrastTheme {
  bool on = false;
  ContrastColours colours;
  friend bool operator==(const ContrastTheme&, const ContrastTheme&) = default;
};

// The system's contrast setting while the game runs: asked for when made, then followed. Each
// change of the theme (switched on or off, or new colours while on) is told once to `Changed`,
// from the event loop, with the theme as it now is; a setting read again unchanged is not.
class ContrastSetting {
 public:
  using Changed = std::function<void(const ContrastTheme&)>;

  virtual ~ContrastSetting() = default;
  const ContrastTheme& Current() const { return theme_; }
  // Waits for the first reading, where it has not come yet, no longer than the setting allows;
  // Current() is then the theme as read, and an answer that comes later is told to `Changed`. A
  // setting that reads at once when made has nothing to wait for.
  virtual void AwaitFirstReading() {}

 protected:
  explicit ContrastSetting(Changed changed) : changed_(std::move(changed)) {}
  // The theme as first read, before anyone has been shown one: nothing to tell.
  void Begin(const ContrastTheme& theme) { theme_ = theme; }
  // The theme as read again: told where it changed.
  void Update(const ContrastTheme& theme) {
    if (theme == theme_) return;
    theme_ = theme;
    if (changed_) changed_(theme_);
  }

 private:
  Changed changed_;
  ContrastTheme theme_;
};

// The running system's setting: Windows' high contrast; on Linux the desktop's, through the
// settings portal. Needs the application object; makes no window.
std::unique_ptr<ContrastSetting> FollowSystemContrast(ContrastSetting::Changed changed);

// What follows a contrast setting for the window: FollowSystemContrast, or a test's stand-in.
using FollowContrast =
    std::function<std::unique_ptr<ContrastSetting>(ContrastSetting::Changed changed)>;

}  // namespace minaseria
