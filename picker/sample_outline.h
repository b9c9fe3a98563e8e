#pragma once

#include <array>
#include <cstddef>

#include "colour/sample_average.h"
#include "toolkit/geometry.h"
#include "toolkit/screen/logical_desktop.h"

namespace huewick {

// The outline around the sampled square is three one-pixel frames, outermost first, so that it shows
// on light and dark alike (black, white, black).
inline constexpr std::size_t kSampleOutlineFrames = 3;

// The frames just around the `size` x `size` screen pixels centred on the screen pixel `pixel`,
// outermost first, in the logical coordinates of a window whose client area starts at the logical
// point `clientOrigin` of the desktop's cover `cover` (whose frame need not start at the first pixel).
[[nodiscard]] std::array<tk::Rect, kSampleOutlineFrames> SampleOutline(tk::Point pixel, SampleSize size,
                                                                       const tk::Cover& cover,
                                                                       tk::Point clientOrigin);

}  // namespace huewick
