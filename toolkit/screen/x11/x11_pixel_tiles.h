#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "toolkit/colour.h"
#include "toolkit/geometry.h"

namespace tk::x11 {

// Single pixels of a picture held elsewhere, each read with the square tile around it and kept with
// the few tiles read last: the pointer's next pixels mostly lie in them, so most reads ask nothing.
class PixelTiles {
public:
    static constexpr int kSide = 32;
    static constexpr int kKept = 16;
    // Reads `area` (inside the picture) into `out`, rows `stride` apart.
    using Reader = std::function<void(const Rect& area, ColourValue* out, int stride)>;

    // For a picture of `size`.
    explicit PixelTiles(Size size) : size_(size) {}

    [[nodiscard]] Size PictureSize() const { return size_; }
    // The pixel at (`x`, `y`), inside the picture; reads its tile with `read` when it is not kept.
    [[nodiscard]] ColourValue Pixel(int x, int y, const Reader& read);

private:
    struct Tile {
        Rect area;  // empty while unused
        std::uint64_t used = 0;
        std::array<ColourValue, static_cast<std::size_t>(kSide) * kSide> pixels{};
    };

    Size size_;
    std::uint64_t clock_ = 0;
    std::array<Tile, kKept> tiles_{};
};

}  // namespace tk::x11
