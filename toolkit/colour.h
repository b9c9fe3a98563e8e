#pragma once

#include <cstdint>

namespace tk {

// The platform colour number: red in bits 0-7, green 8-15, blue 16-23.
using ColourValue = std::uint32_t;

[[nodiscard]] constexpr ColourValue Rgb(int r, int g, int b) {
    return static_cast<ColourValue>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
[[nodiscard]] constexpr int RedOf(ColourValue c) { return static_cast<int>(c & 0xFF); }
[[nodiscard]] constexpr int GreenOf(ColourValue c) { return static_cast<int>((c >> 8) & 0xFF); }
[[nodiscard]] constexpr int BlueOf(ColourValue c) { return static_cast<int>((c >> 16) & 0xFF); }

inline constexpr ColourValue kBlack = Rgb(0, 0, 0);
inline constexpr ColourValue kWhite = Rgb(255, 255, 255);
inline constexpr ColourValue kSilver = Rgb(192, 192, 192);
inline constexpr ColourValue kBlue = Rgb(0, 0, 255);
inline constexpr ColourValue kButtonFace = Rgb(240, 240, 240);
inline constexpr ColourValue kWindowText = kBlack;

}  // namespace tk
