#pragma once

#include <string_view>

#include "tile_image.h"

namespace minaseria {

// The kanji a tile picture shows, in UTF-8, for whoever cannot see the picture; empty for the
// blank and the cover, which show no kanji.
std::string_view KanjiOf(TileImage image);

}  // namespace minaseria
