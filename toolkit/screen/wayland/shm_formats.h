#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/screen/wayland/frame.h"

namespace tk::wayland {

// The pixel order of a wl_shm format, if it is one of the four-byte formats read here.
[[nodiscard]] std::optional<PixelOrder> OrderOfShm(std::uint32_t shmFormat);

}  // namespace tk::wayland
