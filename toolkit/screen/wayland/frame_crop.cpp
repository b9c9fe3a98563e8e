/*
 * Copies a rectangle of desktop pixels out of a borrowed frame into a bitmap of its own, turning
 * the frame's byte order into colour values.
 */
#include "toolkit/screen/wayland/frame_crop.h"

#include <array>
#include <cstddef>

namespace tk::wayland {

namespace {

// The byte offsets of red, green and blue within a pixel.
std::array<int, 3> Offsets(PixelOrder order) {
    switch (order) {
        case PixelOrder::Bgrx:
            return {2, 1, 0};
        case PixelOrder::Rgbx:
            return {0, 1, 2};
        case PixelOrder::Xrgb:
            return {1, 2, 3};
        case PixelOrder::Xbgr:
            return {3, 2, 1};
    }
    // Reached only by a value outside the enum.
    return {2, 1, 0};
}

}  // namespace

Bitmap CropFrame(const FrameView& frame, const Rect& pixels) {
    Bitmap copy(pixels.Width(), pixels.Height(), kBlack);
    // A missing frame, or rows too short for their pixels, leaves the copy all black at the size
    // asked for.
    if (!frame.data || frame.stride < frame.width * 4) return copy;
    const Rect area = pixels.Intersect(Covered(frame));
    if (area.Empty()) return copy;
    const auto [r, g, b] = Offsets(frame.order);
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint8_t* in = frame.data + static_cast<std::ptrdiff_t>(y - frame.origin.y) * frame.stride +
                                 static_cast<std::ptrdiff_t>(area.left - frame.origin.x) * 4;
        // Source and target are offset separately: with `pixels` starting at x 90 and the frame at
        // x 100, reading starts at frame column 0 and writing at column 10.
        ColourValue* out = copy.Row(y - pixels.top) + (area.left - pixels.left);
        for (int x = area.left; x < area.right; ++x, in += 4) *out++ = Rgb(in[r], in[g], in[b]);
    }
    return copy;
}

}  // namespace tk::wayland
