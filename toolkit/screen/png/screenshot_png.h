#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "toolkit/drawing/bitmap.h"
#include "toolkit/geometry.h"

namespace tk::png {

// The picture in a PNG file's bytes, for the kind the desktop's screenshot portals write: 8 bits a
// sample, RGB or RGBA, not interlaced. Alpha is dropped, as a screenshot is opaque. Nothing for any
// other kind, or for a file that is damaged in any way, so that a general reader can try it.
// `canvas`, of the picture's size and not shared, is written over instead of new memory.
// The picture size a PNG file's header declares, read before anything is inflated; nothing for a file
// that does not begin as a PNG file does.
[[nodiscard]] std::optional<Size> PngPictureSize(std::span<const std::uint8_t> file);

[[nodiscard]] std::optional<Bitmap> ReadScreenshotPng(std::span<const std::uint8_t> file, Bitmap canvas = {});

}  // namespace tk::png
