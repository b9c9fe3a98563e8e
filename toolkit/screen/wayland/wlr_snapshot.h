#pragma once

#include "toolkit/drawing/bitmap.h"
#include "toolkit/geometry.h"

namespace tk::wayland {

// A frozen copy of the desktop pixels `pixels` (the compositor's logical pixels) made of a screen copy
// of each output that shows part of them, by wlr-screencopy: every output at its own density, one
// pixel a logical pixel (the first device pixel of each), with no resampling across outputs of
// different scales. Pixels no output shows are black, and so is an output the compositor gives no
// copy of, which is said in a line on standard error. Empty when the compositor offers no screencopy.
[[nodiscard]] Bitmap ScreencopySnapshot(const Rect& pixels);

}  // namespace tk::wayland
