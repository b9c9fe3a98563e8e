#pragma once

#include "toolkit/geometry.h"

namespace tk {

// A window drawn at `ratio` screen pixels per logical pixel, where the program itself scales what it
// draws (the Win32 backend): logical points of its client area against its screen pixels. Each logical
// edge lands on the nearest screen pixel's edge, so controls that touch in logical pixels touch on the
// screen, and a logical pixel is one or more whole screen pixels wide.

// The pixels per logical pixel of a resolution in dots per inch: 96 is 1; none known is 1 as well.
[[nodiscard]] double RatioOfDpi(int dpi);
// The resolution whose ratio is `ratio`.
[[nodiscard]] int DpiOfRatio(double ratio);
// The screen pixel edge of the logical edge `logical`.
[[nodiscard]] int ScaledEdge(int logical, double ratio);
// The screen pixels of a logical rectangle, edge by edge.
[[nodiscard]] Rect ScaledRect(const Rect& logical, double ratio);
// The screen pixels of a client area of `logical` size.
[[nodiscard]] Size ScaledSize(Size logical, double ratio);
// The logical pixel that holds the screen pixel `pixel`.
[[nodiscard]] int LogicalPixelOf(int pixel, double ratio);
[[nodiscard]] Point LogicalPointOf(Point pixel, double ratio);
// The logical rectangle whose pixels hold every one of `pixels`.
[[nodiscard]] Rect LogicalAreaOf(const Rect& pixels, double ratio);

}  // namespace tk
