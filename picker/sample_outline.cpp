#include "picker/sample_outline.h"

#include "toolkit/screen/pixel_ratio.h"

namespace huewick {

std::array<tk::Rect, kSampleOutlineFrames> SampleOutline(tk::Point pixel, SampleSize size, double ratio,
                                                         tk::Point clientOrigin) {
    const int across = static_cast<int>(size);
    const int reach = across / 2;
    const tk::Rect box =
        tk::LogicalCover(tk::Rect::FromBounds(pixel.x - reach, pixel.y - reach, across, across), ratio)
            .Offset(-clientOrigin.x, -clientOrigin.y);
    std::array<tk::Rect, kSampleOutlineFrames> frames;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int out = static_cast<int>(frames.size() - i);
        frames[i] = {box.left - out, box.top - out, box.right + out, box.bottom + out};
    }
    return frames;
}

}  // namespace huewick
