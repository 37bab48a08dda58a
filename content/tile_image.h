#pragma once

#include <array>
#include <cstdint>

namespace minaseria {

// A reference to one built-in picture, or to none (the blank picture). The rules only store,
// copy and compare it; the window's picture table turns it into pixels.
class TileImage {
 public:
  static constexpr int kTilesPerSet = 9;
  static constexpr int kTileSetCount = 2;
  // Ids: 0 is the blank, then the tiles of set 1 and set 2 in palette order, then the cover.
  static constexpr int kIdCount = 1 + kTileSetCount * kTilesPerSet + 1;

  constexpr TileImage() = default;

  // setNumber 1 or 2, index 0-8 in palette order.
  static constexpr TileImage Tile(int setNumber, int index) {
    return TileImage(static_cast<std::uint8_t>(1 + (setNumber - 1) * kTilesPerSet + index));
  }
  static constexpr TileImage Cover() { return TileImage(kIdCount - 1); }
  static constexpr TileImage FromId(int id) { return TileImage(static_cast<std::uint8_t>(id)); }

  constexpr bool IsBlank() const { return id_ == 0; }
  constexpr int Id() const { return id_; }
  // For a picture that Tile() made: the set number and the index it was made from.
  constexpr int SetNumber() const { return 1 + (id_ - 1) / kTilesPerSet; }
  constexpr int TileIndex() const { return (id_ - 1) % kTilesPerSet; }

  friend constexpr bool operator==(TileImage, TileImage) = default;

 private:
  explicit constexpr TileImage(std::uint8_t id) : id_(id) {}
  std::uint8_t id_ = 0;
};

// Nine tile pictures in palette order 0-8.
using TileSet = std::array<TileImage, TileImage::kTilesPerSet>;

// setNumber 1 or 2.
constexpr TileSet TileSetFor(int setNumber) {
  TileSet set{};
  for (int i = 0; i < TileImage::kTilesPerSet; ++i) set[i] = TileImage::Tile(setNumber, i);
  return set;
}

constexpr TileImage BlankImage() {
  return TileImage();
}
constexpr TileImage CoverImage() {
  return TileImage::Cover();
}

}  // namespace minaseria
