// Build tool: turns a PNG file into the form the program embeds, so that the program only copies
// pixels at start-up instead of inflating and unfiltering PNG data. The resource compiler then
// compresses the file with zstd, which the program unpacks far faster than zlib.
//
//   raw_picture IN.png OUT.raw
//
// OUT.raw: a RawPictureHeader (host byte order; the tool runs where the program is built), then
// height rows of width 32-bit pixels 0xAARRGGBB in host byte order: QImage's RGB32 when the
// picture is opaque, else its (not premultiplied) ARGB32.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "raw_picture.h"

namespace {

int Fail(const char* what, const char* file) {
  std::fprintf(stderr, "raw_picture: %s: %s\n", file, what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: raw_picture IN.png OUT.raw\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in.is_open()) return Fail("cannot open", argv[1]);
  const std::vector<char> file{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};

  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&png, file.data(), file.size()) == 0) {
    return Fail(png.message, argv[1]);
  }
  // 0xAARRGGBB as a 32-bit value is B, G, R, A in memory on a little-endian machine.
  const bool littleEndian = [] {
    const std::uint32_t one = 1;
    unsigned char first = 0;
    std::memcpy(&first, &one, 1);
    return first == 1;
  }();
  png.format = littleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(png.width) * png.height);
  if (png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr) == 0) {
    return Fail(png.message, argv[1]);
  }

  minaseria::RawPictureHeader header{};
  header.width = png.width;
  header.height = png.height;
  header.opaque = 1;
  for (std::uint32_t pixel : pixels) {
    if ((pixel >> 24) != 0xFF) header.opaque = 0;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(reinterpret_cast<const char*>(pixels.data()),
            static_cast<std::streamsize>(pixels.size() * sizeof(std::uint32_t)));
  if (!out) return Fail("cannot write", argv[2]);
  return 0;
}
