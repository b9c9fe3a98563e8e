#pragma once

#include <string>
#include <string_view>

#include "toolkit/colour.h"

namespace huewick {

// Red, green and blue channels, each 0-255.
struct Channels {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Channels&, const Channels&) = default;
};

// The channel value of two hexadecimal digits in either case, ignoring leading and trailing
// characters with codes 0-32; 0 for a text that is not such a pair.
[[nodiscard]] int HexPairValue(std::string_view text);

// "#RRGGBB" in upper-case hexadecimal; only the low byte of each channel is written.
[[nodiscard]] std::string ColourCode(int r, int g, int b);

// The low 24 bits of a colour value as six upper-case hexadecimal digits, so it reads
// blue, green, red.
[[nodiscard]] std::string SixDigitColourText(tk::ColourValue value);

// The channels of a colour value, read back from its six-digit text.
[[nodiscard]] Channels SplitColourValue(tk::ColourValue value);

// The channels of a seven-character colour code ("#RRGGBB", digits in either case); a shorter
// text reads as black.
[[nodiscard]] Channels ReadColourCode(std::string_view code);

}  // namespace huewick
