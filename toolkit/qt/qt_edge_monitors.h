#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "toolkit/geometry.h"

namespace tk::qt {

// The indices into `monitors` of those on the desktop's top, bottom, left and right edges, in the order
// a window manager's _NET_WM_FULLSCREEN_MONITORS takes them; nothing without a monitor.
[[nodiscard]] std::optional<std::array<std::uint32_t, 4>> EdgeMonitors(const std::vector<Rect>& monitors);

}  // namespace tk::qt
