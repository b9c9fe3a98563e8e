#include "toolkit/drawing/fixed_text_metrics.h"

#include <cstdlib>

namespace tk {

namespace {
// Bytes 10xxxxxx continue a UTF-8 sequence.
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuation = 0x80;

// A negative height names the same character height (as fonts are often given), so use its size.
[[nodiscard]] int PixelHeight(const Font& font) { return std::abs(font.height); }
}  // namespace

int FixedCharAdvance(const Font& font) { return (PixelHeight(font) + 1) / 2; }

bool StartsChar(char byte) { return (static_cast<unsigned char>(byte) & kContinuationMask) != kContinuation; }

Size FixedTextExtent(const Font& font, std::string_view text) {
    int count = 0;
    for (char c : text) {
        if (StartsChar(c)) ++count;
    }
    return {count * FixedCharAdvance(font), PixelHeight(font) + 2};
}

}  // namespace tk
