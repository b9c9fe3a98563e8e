#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "toolkit/drawing/bitmap.h"
#include "toolkit/geometry.h"

namespace tk::png {

// No picture read here has a side above this, whatever its limit: larger than any desktop, small
// enough that the sizes of its rows stay far from overflowing.
inline constexpr int kMaxSide = 32768;

// The picture size a PNG file's header declares, read before anything is inflated (a side above
// kMaxSide reads as kMaxSide + 1); nothing for a file that does not begin as a PNG file does.
[[nodiscard]] std::optional<Size> PngPictureSize(std::span<const std::uint8_t> file);

// The picture in a PNG file's bytes, for the kind the desktop's screenshot portals write: 8 bits a
// sample, RGB or RGBA, not interlaced. Alpha is dropped, as a screenshot is opaque. Nothing for any
// other kind, or for a file that is damaged in any way, so that a general reader can try it; nothing
// too, before any memory is taken, for a picture wider or taller than `largest`.
// `canvas`, of the picture's size and not shared, is written over instead of new memory.
[[nodiscard]] std::optional<Bitmap> ReadScreenshotPng(std::span<const std::uint8_t> file, Size largest,
                                                      Bitmap canvas = {});

}  // namespace tk::png
