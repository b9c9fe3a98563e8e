#pragma once

#include <vector>

#include "toolkit/geometry.h"

namespace tk {

// `area` less every one of `holes`, as rectangles that do not overlap.
[[nodiscard]] std::vector<Rect> Without(const Rect& area, const std::vector<Rect>& holes);

}  // namespace tk
