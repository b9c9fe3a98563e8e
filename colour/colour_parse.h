#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "colour/colour_code.h"

namespace huewick {

// A typed colour as 8-bit channels.
struct ReadColour {
    Channels colour;
    bool gamutMapped = false;  // it lay outside sRGB and was brought inside
    friend bool operator==(const ReadColour&, const ReadColour&) = default;
};

// What reading a typed colour gave: the colour, or else a short reason for the person who typed it.
struct ColourReading {
    std::optional<ReadColour> colour;
    std::string reason;  // empty when there is a colour
};

// Reads a colour as CSS writes one (#rgb, #rgba, #rrggbb, #rrggbbaa, rgb(), rgba(), hsl(), hsla(), hwb(),
// lab(), lch(), oklab(), oklch() in the space or the comma syntax, or one of the 148 names) or as the
// literals 0x00BBGGRR (COLORREF) and 0xFFRRGGBB (ARGB); case and surrounding blanks do not matter, an
// alpha is checked and then ignored, and lab(), lch(), oklab() and oklch() colours outside sRGB are
// gamut-mapped.
[[nodiscard]] ColourReading ReadColourText(std::string_view text);

}  // namespace huewick
