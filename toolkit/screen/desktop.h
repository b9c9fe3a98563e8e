#pragma once

#include <vector>

#include "toolkit/drawing/bitmap.h"
#include "toolkit/geometry.h"
#include "toolkit/rect_difference.h"
#include "toolkit/screen/screen_source.h"

namespace tk {

// The arithmetic of a desktop of several monitors, in screen pixels. Monitors may lie left of or
// above the primary one (negative origins) and need not touch.

// The smallest rectangle holding every monitor.
[[nodiscard]] Rect BoundingBox(const std::vector<Monitor>& monitors);
// The parts of `area` that no monitor shows, as rectangles that do not overlap.
[[nodiscard]] std::vector<Rect> Uncovered(const Rect& area, const std::vector<Monitor>& monitors);
// Makes black the pixels of `copy` (a copy of `area`) that no monitor shows.
void BlackenUncovered(Bitmap& copy, const Rect& area, const std::vector<Monitor>& monitors);

}  // namespace tk
