#pragma once

#include <string>

#include "colour/colour_code.h"
#include "colour/colour_formats.h"

namespace huewick {

// What a pick prints for `colour`, without a newline: the colour in `format`, or as #RRGGBB where `format`
// is Name and CSS has no name for exactly this colour, so that a pick always prints a colour CSS reads.
[[nodiscard]] std::string PickedText(Channels colour, ColourFormat format);

}  // namespace huewick
