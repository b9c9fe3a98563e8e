#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/geometry.h"
#include "toolkit/screen/wayland/frame.h"

struct spa_buffer;
struct spa_meta_cursor;

namespace tk::wayland {

// The pixel order of a raw video format of PipeWire (enum spa_video_format), if it is one of the
// four-byte formats read here.
[[nodiscard]] std::optional<PixelOrder> OrderOf(std::uint32_t spaVideoFormat);

// The pointer's screen pixel from a stream's cursor metadata, the stream's top-left at `origin`;
// nothing when it is off the stream's part of the screen (no cursor, id 0).
[[nodiscard]] std::optional<Point> PointerOf(const spa_meta_cursor& cursor, Point origin);

// The pixels a mapped buffer of a `width` x `height` stream holds, or nothing for a buffer that
// brings only metadata (the pointer moved over an unchanged screen) or a corrupted one.
[[nodiscard]] std::optional<FrameView> PixelsOf(const spa_buffer& buffer, int width, int height,
                                                PixelOrder order, Point origin);

}  // namespace tk::wayland
