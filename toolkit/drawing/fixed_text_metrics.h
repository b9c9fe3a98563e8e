#pragma once

#include <string_view>

#include "toolkit/drawing/font.h"
#include "toolkit/geometry.h"

namespace tk {

// The headless backend's text metrics, fixed so that tests can count pixels: every character
// (a UTF-8 sequence counts once) advances (height + 1) / 2 pixels, and a line of text is
// height + 2 pixels high, where height is the font's height in pixels.

// The horizontal distance from one character to the next.
[[nodiscard]] int FixedCharAdvance(const Font& font);

// Whether `byte` begins a character, that is, does not continue a UTF-8 sequence.
[[nodiscard]] bool StartsChar(char byte);

// The size of `text` in `font`: FixedCharAdvance per character wide (0 when empty), height + 2 high.
[[nodiscard]] Size FixedTextExtent(const Font& font, std::string_view text);

}  // namespace tk
