#include "picker/sample_outline.h"

#include "toolkit/screen/pixel_ratio.h"

namespace huewick {

std::array<tk::Rect, 4> SampleOutline(tk::Point pixel, SampleSize size, double ratio,
                                      tk::Point clientOrigin) {
    const int across = static_cast<int>(size);
    const int reach = across / 2;
    const tk::Rect logical =
        tk::LogicalCover(tk::Rect::FromBounds(pixel.x - reach, pixel.y - reach, across, across), ratio);
    const int left = logical.left - clientOrigin.x;
    const int top = logical.top - clientOrigin.y;
    const int right = logical.right - clientOrigin.x;
    const int bottom = logical.bottom - clientOrigin.y;
    constexpr int w = kSampleOutlineWidth;
    return {tk::Rect{left - w, top - w, right + w, top}, tk::Rect{left - w, bottom, right + w, bottom + w},
            tk::Rect{left - w, top, left, bottom}, tk::Rect{right, top, right + w, bottom}};
}

}  // namespace huewick
