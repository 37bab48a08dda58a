#pragma once

#include <cstdint>

namespace minaseria {

// The start of an embedded picture file as content/raw_picture.cpp writes it at build time; the
// pixels follow, row after row without padding.
struct RawPictureHeader {
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t opaque;  // 1: every pixel's alpha is 0xFF
};
static_assert(sizeof(RawPictureHeader) == 12);

}  // namespace minaseria
