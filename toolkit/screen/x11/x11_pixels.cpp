/*
 * Turns rows of X image pixels into colour values. The usual 32-bit layout only has its bytes
 * rearranged, while other layouts go through Load and Channel pixel by pixel. Callers check
 * Convertible first, as Channel cannot scale by an empty mask.
 */
#include "toolkit/screen/x11/x11_pixels.h"

#include <bit>
#include <cstring>

namespace tk::x11 {

namespace {

// A channel of `mask` in `pixel`, scaled to 0..255.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
    // Mask 0xF800 gives shift 11 and max 31, so a field of 16 becomes 16 * 255 / 31 = 131.
    const int shift = std::countr_zero(mask);
    const std::uint32_t max = mask >> shift;
    return ((pixel & mask) >> shift) * 255 / max;
}

bool IsCommon(const PixelFormat& f) {
    return f.bitsPerPixel == 32 && f.redMask == 0xFF0000 && f.greenMask == 0x00FF00 && f.blueMask == 0x0000FF;
}

// Lowest byte first whatever the host's order: bytes 0x34, 0x12 give 0x1234.
std::uint32_t Load(const std::uint8_t* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= std::uint32_t{at[i]} << (8 * i);
    return value;
}

}  // namespace

bool Convertible(const PixelFormat& format) {
    return (format.bitsPerPixel == 16 || format.bitsPerPixel == 32) && format.redMask != 0 &&
           format.greenMask != 0 && format.blueMask != 0;
}

void ConvertRow(const PixelFormat& format, const std::uint8_t* row, int width, ColourValue* out) {
    if (IsCommon(format)) {
        // The screen's usual layout, blue in the lowest byte; a loop the compiler vectorises.
        for (int x = 0; x < width; ++x) {
            std::uint32_t p;
            std::memcpy(&p, row + 4 * x, 4);
            // Swaps red and blue and drops the top byte: 0x00112233 becomes 0x00332211.
            out[x] = ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
        }
        return;
    }
    const int bytes = format.bitsPerPixel / 8;
    for (int x = 0; x < width; ++x) {
        const std::uint32_t p = Load(row + bytes * x, bytes);
        out[x] =
            Rgb(static_cast<int>(Channel(p, format.redMask)), static_cast<int>(Channel(p, format.greenMask)),
                static_cast<int>(Channel(p, format.blueMask)));
    }
}

}  // namespace tk::x11
