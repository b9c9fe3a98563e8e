#pragma once

#include <vector>

#include "toolkit/geometry.h"

namespace huewick {

// The horizontal ruler's U-shaped window region for a window w x h: a bar 12 high along the
// bottom and two posts 15 wide with their outer top corners cut off at 45 degrees.
[[nodiscard]] std::vector<tk::Point> HorizontalRulerPolygon(int w, int h);

// The vertical ruler's bracket-shaped window region for a window w x h: a spine 12 wide on the
// left and arms 17 high at the top and bottom with their outer right corners cut off.
[[nodiscard]] std::vector<tk::Point> VerticalRulerPolygon(int w, int h);

}  // namespace huewick
