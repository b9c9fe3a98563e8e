#pragma once

#include <cstdint>
#include <vector>

#include "tools/icon_png/rgba_image.h"

namespace huewick::icon_png {

// The image as a PNG file: 8-bit RGBA, not interlaced, every row unfiltered, compressed at zlib's
// best level. Empty when the image is empty or its pixel bytes do not match its size.
[[nodiscard]] std::vector<std::uint8_t> EncodePng(const RgbaImage& image);

}  // namespace huewick::icon_png
