#pragma once

#include <cstdint>
#include <cstdlib>

namespace minaseria {

// A whole number the person running a test may give in the environment (the size and the seed
// of a random run), or `fallback` when the variable is unset or empty.
inline std::uint32_t EnvironmentNumber(const char* name, std::uint32_t fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0'
             ? static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10))
             : fallback;
}

}  // namespace minaseria
