#pragma once

#include <array>

#include "colour/sample_average.h"
#include "toolkit/geometry.h"

namespace huewick {

// How thick the outline around the sampled square is, in logical pixels.
inline constexpr int kSampleOutlineWidth = 3;

// The four bars (top, bottom, left, right) of the outline just around the `size` x `size` screen
// pixels centred on the screen pixel `pixel`, in the logical coordinates of a window whose client
// area starts at the logical screen point `clientOrigin`, on a screen of `ratio` pixels per logical
// pixel.
[[nodiscard]] std::array<tk::Rect, 4> SampleOutline(tk::Point pixel, SampleSize size, double ratio,
                                                    tk::Point clientOrigin);

}  // namespace huewick
