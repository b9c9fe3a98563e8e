#pragma once

#include "toolkit/bitmap.h"
#include "toolkit/geometry.h"

namespace tk::qt {

// The primary screen's own pixels in `pixels`; pixels off the screen are black.
[[nodiscard]] Bitmap GrabScreen(const Rect& pixels);
[[nodiscard]] Size PrimaryScreenSize();
// The primary screen's logical dots per inch, rounded.
[[nodiscard]] int PrimaryScreenPixelsPerInch();
[[nodiscard]] double PrimaryScreenPixelRatio();
// The screen pixel under the pointer's hot spot.
[[nodiscard]] Point PointerPixel();

}  // namespace tk::qt
