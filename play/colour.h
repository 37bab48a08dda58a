#pragma once

#include <cstdint>

namespace minaseria {

// A background or text colour. Explicit colours are 0x00BBGGRR (red in the lowest byte); the
// system default is a symbolic value with the high bit set, so it never equals an explicit
// colour whatever the platform draws for it.
struct Colour {
  std::uint32_t value = 0;

  static constexpr std::uint32_t kSymbolicBit = 0x80000000u;

  constexpr bool IsSystemDefault() const { return (value & kSymbolicBit) != 0; }
  constexpr int Red() const { return static_cast<int>(value & 0xFFu); }
  constexpr int Green() const { return static_cast<int>((value >> 8) & 0xFFu); }
  constexpr int Blue() const { return static_cast<int>((value >> 16) & 0xFFu); }

  friend constexpr bool operator==(Colour, Colour) = default;
};

constexpr Colour ExplicitColour(std::uint32_t bbggrr) {
  return Colour{bbggrr & 0x00FFFFFFu};
}

// The platform's button-face colour, resolved only when drawn.
inline constexpr Colour kSystemDefaultColour{Colour::kSymbolicBit | 0x0Fu};

inline constexpr Colour kEmptyColour = ExplicitColour(0x00C0C0C0);
inline constexpr Colour kLineColour = ExplicitColour(0x00FFC0C0);
inline constexpr Colour kIndicatorColour = ExplicitColour(0x00FFC0C0);

}  // namespace minaseria
