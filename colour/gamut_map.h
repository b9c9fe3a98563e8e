#pragma once

#include "colour/css_colour.h"

namespace huewick {

// An sRGB colour inside the gamut, and whether it had to be moved there.
struct GamutMapped {
    Rgb rgb;
    bool mapped = false;
};

// Whether every component lies within 0-1 give or take one 8-bit step, so that an sRGB colour printed
// to a few decimals and read back still counts as inside.
[[nodiscard]] bool InSrgbGamut(const Rgb& rgb);

// The OKLCh colour in sRGB: unchanged when inside, else CSS Color 4's binary search on chroma at
// constant lightness and hue, stopping at a clipped colour within a just noticeable difference.
[[nodiscard]] GamutMapped MapIntoSrgb(const Lch& oklch);

}  // namespace huewick
