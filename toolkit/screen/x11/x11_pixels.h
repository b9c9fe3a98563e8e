#pragma once

#include <cstdint>

#include "toolkit/colour.h"

namespace tk::x11 {

// How the X server lays out one pixel of an image of the screen (ZPixmap, least significant byte
// first): its size and where red, green and blue lie in it.
struct PixelFormat {
    int bitsPerPixel = 32;
    std::uint32_t redMask = 0xFF0000;
    std::uint32_t greenMask = 0x00FF00;
    std::uint32_t blueMask = 0x0000FF;
};

// Whether rows in `format` can be converted here (16 or 32 bits a pixel, non-empty masks).
[[nodiscard]] bool Convertible(const PixelFormat& format);
// Converts `width` pixels of an X image row into colour values.
void ConvertRow(const PixelFormat& format, const std::uint8_t* row, int width, ColourValue* out);

}  // namespace tk::x11
