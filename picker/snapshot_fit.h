#pragma once

#include "toolkit/bitmap.h"
#include "toolkit/geometry.h"

namespace huewick {

// `picture` unchanged when it already has `size`, else stretched or shrunk to it by repeating
// and dropping pixels, as a screen copy is fitted into a snapshot of the screen's size.
[[nodiscard]] tk::Bitmap FitToSize(tk::Bitmap picture, tk::Size size);

}  // namespace huewick
