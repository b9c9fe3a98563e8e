#pragma once

#include "toolkit/geometry.h"

namespace tk {

// Logical pixels (what windows are laid out in) against the screen's own pixels, of which a
// high-density screen has `ratio` per logical pixel across.

// The screen pixels that the logical rectangle covers, also in part.
[[nodiscard]] Rect PixelsOf(const Rect& logical, double ratio);
// The logical rectangle that covers the screen pixels, also in part.
[[nodiscard]] Rect LogicalCover(const Rect& pixels, double ratio);
// The first screen pixel of a logical pixel.
[[nodiscard]] Point FirstPixelOf(Point logical, double ratio);

}  // namespace tk
