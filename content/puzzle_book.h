#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace minaseria {

inline constexpr int kCellCount = 81;
inline constexpr int kSide = 9;

// Tile number 1-9 (palette index + 1); 0 in a givens grid marks an empty cell.
using TileNumber = std::uint8_t;
using Grid = std::array<TileNumber, kCellCount>;

struct Problem {
  int number;     // 1 or 2
  int tileSet;    // the tile set whose pictures the palette shows
  Grid solution;  // row-major, every value 1-9
  Grid givens;    // 0 or the solution value of the cell
};

class PuzzleBook {
 public:
  // The problem whose number equals `number` exactly (1.0 and 2.0 qualify, 1.5 does not),
  // or nullptr.
  static const Problem* Find(double number);
  static std::span<const Problem> All();
};

}  // namespace minaseria
