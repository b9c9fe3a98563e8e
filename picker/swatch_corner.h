#pragma once

#include <vector>

#include "toolkit/geometry.h"
#include "toolkit/screen/logical_desktop.h"

namespace huewick {

// Where the picker's swatch, `size` logical pixels square, lies in the picker's client when it covers
// the desktop as `cover` has it: at the desktop's top-left corner, where a monitor shows all of the
// swatch there; else at the primary monitor's.
[[nodiscard]] tk::Point SwatchCorner(const std::vector<tk::Monitor>& monitors, const tk::Cover& cover,
                                     tk::Size size);

}  // namespace huewick
