#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/geometry.h"
#include "toolkit/screen/wayland/frame.h"

namespace tk::wayland {

// A capture of the desktop pixels `logical`, made at the output's own density (`device`, its origin
// not read), as a frame of those pixels: each the first device pixel of its logical pixel, copied
// into `into` (at a scale below 1, the device pixel that holds it). Where both densities are the same,
// `device` itself, placed at `logical`.
[[nodiscard]] FrameView FirstDevicePixels(const FrameView& device, const Rect& logical,
                                          std::vector<std::uint8_t>& into);

}  // namespace tk::wayland
