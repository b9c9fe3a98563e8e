#include "picker/swatch_corner.h"

#include "toolkit/screen/desktop.h"

namespace huewick {

namespace {

// The screen pixels that the swatch covers at the client point `at`.
tk::Rect SwatchPixels(const tk::Cover& cover, tk::Point at, tk::Size size) {
    const tk::Point from =
        tk::FirstPixelInCover(cover, {cover.logical.left + at.x, cover.logical.top + at.y});
    const tk::Point to = tk::FirstPixelInCover(
        cover, {cover.logical.left + at.x + size.width, cover.logical.top + at.y + size.height});
    return {from.x, from.y, to.x, to.y};
}

bool Shown(const std::vector<tk::Monitor>& monitors, const tk::Rect& pixels) {
    for (const tk::Monitor& m : monitors)
        if (pixels.Intersect(m.pixels) == pixels) return true;
    return false;
}

}  // namespace

tk::Point SwatchCorner(const std::vector<tk::Monitor>& monitors, const tk::Cover& cover, tk::Size size) {
    if (monitors.empty()) return {0, 0};
    const tk::Rect desktop = tk::BoundingBox(monitors);
    const tk::Rect& primary = monitors.front().pixels;
    for (const tk::Point corner :
         {tk::Point{desktop.left, desktop.top}, tk::Point{primary.left, primary.top}}) {
        tk::Point at = tk::LogicalInCover(cover, corner);
        at = {at.x - cover.logical.left, at.y - cover.logical.top};
        // A logical pixel that starts left of or above the corner lies partly off its monitor.
        const tk::Rect first = SwatchPixels(cover, at, {1, 1});
        if (first.left < corner.x) ++at.x;
        if (first.top < corner.y) ++at.y;
        if (Shown(monitors, SwatchPixels(cover, at, size))) return at;
    }
    return {0, 0};
}

}  // namespace huewick
