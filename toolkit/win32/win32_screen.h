#pragma once

#include "toolkit/bitmap.h"
#include "toolkit/geometry.h"

namespace tk::win32 {

[[nodiscard]] Size PrimaryScreenSize();
[[nodiscard]] int PrimaryScreenPixelsPerInch();
// The screen's pixels in `area`, read from the desktop window's DC; pixels off the screen are black.
[[nodiscard]] Bitmap GrabScreen(const Rect& area);

}  // namespace tk::win32
