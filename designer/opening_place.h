#pragma once

#include "toolkit/geometry.h"

namespace huewick {

// Where a window that the main window opens lies, in logical pixels of `area` (the monitor the main
// window is on; `main` and `toolbar` in the same frame): `wanted` (its designed or last place) where it
// lies whole on the area clear of the main window; else `wanted` moved onto the area (by the area's
// origin, for a place designed for a monitor at the origin) and, where it then covers the main window,
// the first of below, above, right and left of the main window that the area holds; where none is,
// the first of those beside the toolbar. Only an area too small for the window leaves it over the
// toolbar.
[[nodiscard]] tk::Rect OpeningPlace(const tk::Rect& wanted, const tk::Rect& area, const tk::Rect& main,
                                    const tk::Rect& toolbar);

}  // namespace huewick
