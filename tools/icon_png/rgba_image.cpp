#include "tools/icon_png/rgba_image.h"

#include <cstddef>

namespace huewick::icon_png {

namespace {

constexpr std::uint8_t kOpaque = 0xFF;
constexpr std::uint8_t kTransparent = 0x00;

// The source coordinate whose pixel covers the centre of target pixel `i` of `target` pixels.
[[nodiscard]] int SourceOf(int i, int target, int source) {
    return static_cast<int>((2LL * i + 1) * source / (2LL * target));
}

}  // namespace

RgbaImage ScaleToSquare(const tk::XpmPicture& picture, int side) {
    const int sourceWidth = picture.pixels.Width();
    const int sourceHeight = picture.pixels.Height();
    if (side < 1 || sourceWidth == 0 || sourceHeight == 0) return {};
    RgbaImage image{side, side, std::vector<std::uint8_t>(4 * static_cast<std::size_t>(side) * side)};
    std::size_t at = 0;
    for (int y = 0; y < side; ++y) {
        const int sy = SourceOf(y, side, sourceHeight);
        for (int x = 0; x < side; ++x) {
            const int sx = SourceOf(x, side, sourceWidth);
            const tk::ColourValue colour = picture.pixels.Pixel(sx, sy);
            const bool opaque = picture.IsOpaque(sx, sy);
            image.rgba[at++] = opaque ? static_cast<std::uint8_t>(tk::RedOf(colour)) : 0;
            image.rgba[at++] = opaque ? static_cast<std::uint8_t>(tk::GreenOf(colour)) : 0;
            image.rgba[at++] = opaque ? static_cast<std::uint8_t>(tk::BlueOf(colour)) : 0;
            image.rgba[at++] = opaque ? kOpaque : kTransparent;
        }
    }
    return image;
}

}  // namespace huewick::icon_png
