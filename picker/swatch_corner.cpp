#include "picker/swatch_corner.h"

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
    if (monitors.empty() || Shown(monitors, SwatchPixels(cover, {0, 0}, size))) return {0, 0};
    const tk::Rect& primary = monitors.front().pixels;
    tk::Point at = tk::LogicalInCover(cover, {primary.left, primary.top});
    at = {at.x - cover.logical.left, at.y - cover.logical.top};
    // A logical pixel that starts left of or above the primary's first pixel lies partly off it.
    const tk::Rect first = SwatchPixels(cover, at, {1, 1});
    if (first.left < primary.left) ++at.x;
    if (first.top < primary.top) ++at.y;
    return at;
}

}  // namespace huewick
