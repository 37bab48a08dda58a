#pragma once

#include <cstdint>
#include <string>

namespace minaseria {

// Decimal digits of |n|, led by "-" when n is negative and by one blank otherwise.
std::string NumberText(std::int32_t n);

// Seconds as "h:m:s" with no leading zeros, each part through NumberText: 207 -> " 0: 3: 27",
// -1 -> "-1:-1:-1".
std::string FormatElapsed(std::int16_t seconds);

}  // namespace minaseria
