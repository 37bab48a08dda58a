#include "time_text.h"

#include <cmath>

namespace minaseria {

std::string NumberText(std::int32_t n) {
  const std::int64_t wide = n;
  const std::string digits = std::to_string(wide < 0 ? -wide : wide);
  return (wide < 0 ? "-" : " ") + digits;
}

std::string FormatElapsed(std::int16_t seconds) {
  // Single precision is what the clock has always used; it is exact over the 16-bit range.
  const float asFloat = static_cast<float>(seconds);
  const auto hours = static_cast<std::int32_t>(std::floor(asFloat / 3600.0f));
  const auto minutes = static_cast<std::int32_t>(std::floor(asFloat / 60.0f)) % 60;
  const auto secs = static_cast<std::int16_t>(seconds % 60);  // truncating, like minutes
  return NumberText(hours) + ":" + NumberText(minutes) + ":" + NumberText(secs);
}

}  // namespace minaseria
