#pragma once

#include "toolkit/bitmap.h"
#include "toolkit/geometry.h"

namespace tk::qt {

// The primary screen's pixels in `area` (screen coordinates); pixels off the screen are black.
[[nodiscard]] Bitmap GrabScreen(const Rect& area);
[[nodiscard]] Size PrimaryScreenSize();
// The primary screen's logical dots per inch, rounded.
[[nodiscard]] int PrimaryScreenPixelsPerInch();

}  // namespace tk::qt
