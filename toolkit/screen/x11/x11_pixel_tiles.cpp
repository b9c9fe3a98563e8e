#include "toolkit/screen/x11/x11_pixel_tiles.h"

#include <algorithm>

namespace tk::x11 {

ColourValue PixelTiles::Pixel(int x, int y, const Reader& read) {
    Tile* tile = nullptr;
    for (Tile& kept : tiles_)
        if (kept.area.Contains({x, y})) tile = &kept;
    if (!tile) {
        // The tile used longest ago (or an unused one) makes way.
        tile = &*std::min_element(tiles_.begin(), tiles_.end(),
                                  [](const Tile& a, const Tile& b) { return a.used < b.used; });
        const int left = x - x % kSide;
        const int top = y - y % kSide;
        tile->area = {left, top, std::min(left + kSide, size_.width), std::min(top + kSide, size_.height)};
        tile->pixels.fill(kBlack);  // what a failed read leaves
        read(tile->area, tile->pixels.data(), kSide);
    }
    tile->used = ++clock_;
    return tile->pixels[static_cast<std::size_t>((y - tile->area.top) * kSide + (x - tile->area.left))];
}

}  // namespace tk::x11
