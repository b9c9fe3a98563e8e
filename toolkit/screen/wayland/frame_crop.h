#pragma once

#include "toolkit/drawing/bitmap.h"
#include "toolkit/screen/wayland/frame.h"

namespace tk::wayland {

// The desktop pixels `pixels` as `frame` shows them; those the frame does not cover are black.
[[nodiscard]] Bitmap CropFrame(const FrameView& frame, const Rect& pixels);

}  // namespace tk::wayland
