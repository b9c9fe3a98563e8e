#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/drawing/xpm.h"

namespace huewick::win32_resources {

// A .cur file holding the picture as a black-and-white cursor with its hot spot (0, 0 without one):
// black and other dark colours draw black, light ones white, #FF00FF inverts the screen, None is
// see-through. Empty for an empty picture or one wider or higher than 256.
[[nodiscard]] std::vector<std::uint8_t> CursorFile(const tk::XpmPicture& picture);

// A .ico file holding the picture at its own size in 32-bit colour with a transparency mask;
// None pixels are see-through. Empty for an empty picture or one wider or higher than 256.
[[nodiscard]] std::vector<std::uint8_t> IconFile(const tk::XpmPicture& picture);

}  // namespace huewick::win32_resources
