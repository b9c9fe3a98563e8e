#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/drawing/xpm.h"

namespace huewick::icon_png {

// Straight (not premultiplied) 8-bit RGBA pixels in rows from the top, four bytes a pixel.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The picture scaled to side x side by nearest neighbour, so pixel art stays crisp; pixels of the
// colour None become fully transparent, all others fully opaque. Empty for a side below 1 or an
// empty picture.
[[nodiscard]] RgbaImage ScaleToSquare(const tk::XpmPicture& picture, int side);

}  // namespace huewick::icon_png
