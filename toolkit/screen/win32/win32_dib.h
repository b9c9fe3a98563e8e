#pragma once

#include <cstdint>

#include "toolkit/colour.h"
#include "toolkit/geometry.h"
#include "toolkit/screen/win32/win32_api.h"

namespace tk::win32 {

// A 32-bit top-down DIB section selected into its own memory DC: GDI draws into it, and its
// pixels (0x00RRGGBB) can be read and written directly once GDI has been flushed.
class Dib {
public:
    Dib() = default;
    Dib(const Dib&) = delete;
    Dib& operator=(const Dib&) = delete;
    ~Dib();

    // Makes the surface at least `size`, keeping its pixels; new ones are black.
    void Reserve(Size size);
    [[nodiscard]] HDC Dc() const { return dc_; }
    [[nodiscard]] int Width() const { return size_.width; }
    [[nodiscard]] int Height() const { return size_.height; }
    [[nodiscard]] Rect Bounds() const { return {0, 0, size_.width, size_.height}; }
    // Row `y`, after GdiFlush().
    [[nodiscard]] std::uint32_t* Row(int y) const {
        return bits_ + static_cast<std::ptrdiff_t>(y) * size_.width;
    }

private:
    void Release();

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* bits_ = nullptr;
    Size size_;
};

// The DIB pixel of a model colour, and back.
[[nodiscard]] constexpr std::uint32_t ToDibPixel(ColourValue c) {
    return static_cast<std::uint32_t>(BlueOf(c) | (GreenOf(c) << 8) | (RedOf(c) << 16));
}
[[nodiscard]] constexpr ColourValue FromDibPixel(std::uint32_t p) {
    return Rgb(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
               static_cast<int>(p & 0xFF));
}

}  // namespace tk::win32
