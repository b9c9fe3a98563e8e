#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "toolkit/bitmap.h"

namespace tk::wayland {

// The picture in a PNG file's bytes, for the kind the desktop's screenshot portals write: 8 bits a
// sample, RGB or RGBA, not interlaced. Alpha is dropped, as a screenshot is opaque. Nothing for any
// other kind, or for a file that is damaged in any way, so that a general reader can try it.
// `canvas`, of the picture's size and not shared, is written over instead of new memory.
[[nodiscard]] std::optional<Bitmap> ReadScreenshotPng(std::span<const std::uint8_t> file, Bitmap canvas = {});

}  // namespace tk::wayland
