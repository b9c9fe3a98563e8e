#pragma once

#include <cstdint>

#include "toolkit/geometry.h"

namespace tk::wayland {

// Where red, green and blue lie in the four bytes of a pixel, in memory order; the fourth byte is
// ignored (alpha or padding). What compositors hand out over PipeWire and wl_shm.
enum class PixelOrder { Bgrx, Rgbx, Xrgb, Xbgr };

// A frame of the screen as the compositor gave it, without a copy: rows `stride` bytes apart, its
// top-left pixel at `origin` on the desktop.
struct FrameView {
    const std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    PixelOrder order = PixelOrder::Bgrx;
    Point origin;
};

// The desktop pixels the frame covers.
[[nodiscard]] constexpr Rect Covered(const FrameView& frame) {
    return Rect::FromBounds(frame.origin.x, frame.origin.y, frame.width, frame.height);
}

}  // namespace tk::wayland
