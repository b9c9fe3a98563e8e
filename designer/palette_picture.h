#pragma once

#include "toolkit/drawing/bitmap.h"

namespace huewick {

// The web palette as the user sees it: 36 x 6 cells of 9 x 9 pixels between black
// one-pixel grid lines at every tenth pixel, 361 x 61 in all.
[[nodiscard]] tk::Bitmap PalettePicture();

}  // namespace huewick
