#include "picker/sample_outline.h"

#include "toolkit/screen/pixel_ratio.h"

namespace huewick {

std::array<tk::Rect, kSampleOutlineFrames> SampleOutline(tk::Point pixel, SampleSize size,
                                                         const tk::Cover& cover, tk::Point clientOrigin) {
    const int across = static_cast<int>(size);
    const int reach = across / 2;
    // In the cover's frame: its first pixel is its logical place's first point.
    const tk::Rect square = tk::Rect::FromBounds(pixel.x - reach - cover.pixels.left,
                                                 pixel.y - reach - cover.pixels.top, across, across);
    const tk::Rect box = tk::LogicalCover(square, cover.ratio)
                             .Offset(cover.logical.left - clientOrigin.x, cover.logical.top - clientOrigin.y);
    std::array<tk::Rect, kSampleOutlineFrames> frames;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int out = static_cast<int>(frames.size() - i);
        frames[i] = {box.left - out, box.top - out, box.right + out, box.bottom + out};
    }
    return frames;
}

}  // namespace huewick
