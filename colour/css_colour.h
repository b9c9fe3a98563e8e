#pragma once

#include "colour/colour_code.h"

namespace huewick {

// sRGB components with the sRGB curve applied, 0-1 inside the gamut; a colour converted from a
// wider space may lie outside.
struct Rgb {
    double red = 0;
    double green = 0;
    double blue = 0;
};

// sRGB components in linear light, 0-1 inside the gamut.
struct LinearRgb {
    double red = 0;
    double green = 0;
    double blue = 0;
};

// Hue in degrees, saturation and lightness 0-1.
struct Hsl {
    double hue = 0;
    double saturation = 0;
    double lightness = 0;
};

// Hue in degrees, whiteness and blackness 0-1.
struct Hwb {
    double hue = 0;
    double whiteness = 0;
    double blackness = 0;
};

// A lightness and two opponent axes: CIE Lab (lightness 0-100) or Oklab (lightness 0-1).
struct Lab {
    double lightness = 0;
    double a = 0;
    double b = 0;
};

// The polar form of a Lab or Oklab colour, hue in degrees [0, 360).
struct Lch {
    double lightness = 0;
    double chroma = 0;
    double hue = 0;
};

// The channels as sRGB components, 0-255 scaled to 0-1.
[[nodiscard]] Rgb RgbOf(Channels channels);

// The nearest 8-bit channels, each component first clipped to 0-1.
[[nodiscard]] Channels ChannelsOf(const Rgb& rgb);

// One component in linear light; negative values mirror the curve, as CSS extends it.
[[nodiscard]] double LinearComponent(double encoded);

// One linear-light component with the sRGB curve applied, mirrored for negative values.
[[nodiscard]] double EncodedComponent(double linear);

// The colour in linear light.
[[nodiscard]] LinearRgb LinearOf(const Rgb& rgb);

// The linear-light colour with the sRGB curve applied.
[[nodiscard]] Rgb EncodedOf(const LinearRgb& linear);

// The CIE luminance Y of a linear-light colour, 1 for white.
[[nodiscard]] double Luminance(const LinearRgb& linear);

// HSL of a colour; hue 0 and saturation 0 when it is grey.
[[nodiscard]] Hsl HslOf(const Rgb& rgb);

// The colour of HSL components, hue taken modulo 360.
[[nodiscard]] Rgb RgbOf(const Hsl& hsl);

// HWB of a colour; hue 0 when it is grey.
[[nodiscard]] Hwb HwbOf(const Rgb& rgb);

// The colour of HWB components; whiteness and blackness summing past 1 give their grey.
[[nodiscard]] Rgb RgbOf(const Hwb& hwb);

// CIE Lab relative to D50, as CSS lab() reads it.
[[nodiscard]] Lab CieLabOf(const Rgb& rgb);

// The sRGB colour of a CIE Lab colour relative to D50, unclipped.
[[nodiscard]] Rgb RgbOfCieLab(const Lab& lab);

// Oklab of a colour.
[[nodiscard]] Lab OklabOf(const Rgb& rgb);

// The sRGB colour of an Oklab colour, unclipped.
[[nodiscard]] Rgb RgbOfOklab(const Lab& oklab);

// The polar form of a Lab or Oklab colour.
[[nodiscard]] Lch PolarOf(const Lab& lab);

// The rectangular form of an LCh or OKLCh colour.
[[nodiscard]] Lab RectangularOf(const Lch& lch);

}  // namespace huewick
