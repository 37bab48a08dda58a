#pragma once

#include <memory>
#include <utility>

#include "contrast_setting.h"

namespace minaseria::testing_window {

// The system's contrast setting as a test sets it: off until the test turns it on, and each
// change told to the window as the system's would be. The window owns it; the test keeps a
// pointer to it.
class StandInContrast final : public ContrastSetting {
 public:
  explicit StandInContrast(Changed changed) : ContrastSetting(std::move(changed)) {}

  void Switch(const ContrastTheme& theme) { Update(theme); }
};

// What the window follows: a stand-in, whose address lands in `setting` when the window makes
// it. Without `setting`, one the test never switches: the design's colours whatever the
// machine's desktop has on.
inline FollowContrast FollowStandIn(StandInContrast** setting = nullptr) {
  return [setting](ContrastSetting::Changed changed) {
    auto standIn = std::make_unique<StandInContrast>(std::move(changed));
    if (setting != nullptr) *setting = standIn.get();
    return standIn;
  };
}

}  // namespace minaseria::testing_window
