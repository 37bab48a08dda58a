// Build tool: packs PNG pictures into one Windows icon file, each stored as PNG (as Windows
// Vista and later read them), for the program's icon resource.
//
//   icon_file OUT.ico IN.png...
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;

bool ReadFile(const char* path, Bytes& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

std::uint32_t BigEndian32(const Bytes& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
         std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
}

void PutLittleEndian(Bytes& out, std::uint32_t value, int bytes) {
  for (int index = 0; index < bytes; ++index) out.push_back((value >> (8 * index)) & 0xFF);
}

// The IHDR chunk comes first: its width and height follow the signature and the chunk head.
bool PngSize(const Bytes& png, std::uint32_t& width, std::uint32_t& height) {
  if (png.size() < 24 || !std::equal(kPngSignature.begin(), kPngSignature.end(), png.begin())) {
    return false;
  }
  width = BigEndian32(png, 16);
  height = BigEndian32(png, 20);
  return width >= 1 && width <= 256 && height >= 1 && height <= 256;
}

// An icon directory entry stores 256 as 0.
unsigned char IconDimension(std::uint32_t pixels) {
  return pixels == 256 ? 0 : pixels;
}

int Fail(const char* what, const char* file) {
  std::fprintf(stderr, "icon_file: %s: %s\n", file, what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: icon_file OUT.ico IN.png...\n");
    return 2;
  }
  const int count = argc - 2;
  std::vector<Bytes> pictures(count);
  Bytes out;
  PutLittleEndian(out, 0, 2);  // reserved
  PutLittleEndian(out, 1, 2);  // an icon, not a cursor
  PutLittleEndian(out, count, 2);
  std::uint32_t offset = kHeaderSize + kEntrySize * count;
  for (int index = 0; index < count; ++index) {
    const char* path = argv[index + 2];
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (!ReadFile(path, pictures[index])) return Fail("cannot read", path);
    if (!PngSize(pictures[index], width, height)) return Fail("not a PNG of 1 to 256 pixels", path);
    out.push_back(IconDimension(width));
    out.push_back(IconDimension(height));
    out.push_back(0);            // colours in the palette: none
    out.push_back(0);            // reserved
    PutLittleEndian(out, 1, 2);  // colour planes
    PutLittleEndian(out, 32, 2);
    PutLittleEndian(out, pictures[index].size(), 4);
    PutLittleEndian(out, offset, 4);
    offset += pictures[index].size();
  }
  for (const Bytes& picture : pictures) out.insert(out.end(), picture.begin(), picture.end());
  std::ofstream file(argv[1], std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return file ? 0 : Fail("cannot write", argv[1]);
}
