#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "colour/colour_code.h"

namespace huewick {

// The ways a colour's code can be written out.
enum class ColourFormat {
    Hex,       // #RRGGBB
    HexLower,  // #rrggbb
    Rgb,       // rgb(R G B)
    Hsl,       // hsl(H S% L%)
    Hwb,       // hwb(H W% B%)
    Lab,       // lab(L% a b), CIE Lab relative to D50
    Lch,       // lch(L% C H)
    Oklab,     // oklab(L a b), L 0-1
    Oklch,     // oklch(L C H), L 0-1
    Name,      // the CSS named colour, when there is one
    Colorref,  // 0x00BBGGRR, the Windows COLORREF literal
    Argb,      // 0xFFRRGGBB, an opaque 32-bit ARGB literal
};

// Every format, in the order above.
[[nodiscard]] std::span<const ColourFormat> AllColourFormats();

// The format's name on a command line, as "hex-lower".
[[nodiscard]] std::string_view ColourFormatName(ColourFormat format);

// The format of that command-line name (exact, lower case), or nothing.
[[nodiscard]] std::optional<ColourFormat> ColourFormatNamed(std::string_view name);

// The colour written in `format`, with a full stop for decimals whatever the locale; nothing only for
// Name when CSS has no name for exactly this colour.
[[nodiscard]] std::optional<std::string> ColourText(Channels colour, ColourFormat format);

}  // namespace huewick
