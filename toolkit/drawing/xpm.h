#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "toolkit/drawing/bitmap.h"
#include "toolkit/geometry.h"

namespace tk {

// A picture read from an XPM3 array: its colours, which pixels are drawn, and a cursor's hot spot.
struct XpmPicture {
    Bitmap pixels;                     // pixels of the colour None read black
    std::vector<std::uint8_t> opaque;  // 1 where the pixel is not None, row-major
    std::optional<Point> hotSpot;

    // Whether (x, y) lies in the picture and is not None.
    [[nodiscard]] bool IsOpaque(int x, int y) const;
};

// Reads an XPM3 array ("w h ncolors cpp [xhot yhot]", colour lines keyed `c`, then the rows).
// The counts in the values line are trusted: the array must hold 1 + ncolors + h strings.
// Within them nothing is trusted: a values line that cannot be read, a size or cpp below 1
// gives an empty picture; a colour line without a `c` value or with a colour other than None,
// black, white, #RGB or #RRGGBB paints black; a pixel code with no colour line, a row cut short
// and a null string read as opaque black.
[[nodiscard]] XpmPicture ParseXpm(const char* const* xpm);

}  // namespace tk
