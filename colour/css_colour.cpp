/*
 * Converts sRGB colours to and from HSL, HWB, CIE Lab and Oklab, and either Lab form to and from
 * polar coordinates. Rgb is the hub: HSL and HWB work straight on the encoded components, while
 * both Lab forms pass through linear light and D65 XYZ, with CIE Lab taking one more step to D50.
 * Out-of-gamut components travel through unclipped until ChannelsOf clips and rounds them. The
 * functions share only constant tables, and each matrix is paired with its inverse, so the two of
 * a pair must change together.
 */
#include "colour/css_colour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace huewick {
namespace {

using Vector = std::array<double, 3>;
using Matrix = std::array<Vector, 3>;

constexpr double kChannelMax = 255.0;
constexpr double kDegreesPerTurn = 360.0;
constexpr double kSectorDegrees = 60.0;

// The sRGB curve: its linear foot, and the power segment above it.
constexpr double kLinearFootEncoded = 0.04045;
// This is 0.04045 / 12.92 rounded, so encoding and decoding switch segments at the same point of
// the curve.
constexpr double kLinearFootLinear = 0.0031308;
constexpr double kFootSlope = 12.92;
constexpr double kCurveOffset = 0.055;
constexpr double kCurveScale = 1.055;
constexpr double kCurveExponent = 2.4;

// Linear sRGB to XYZ relative to D65 and back, exact rational forms.
constexpr Matrix kLinearSrgbToXyz = {{
    {506752.0 / 1228815.0, 87881.0 / 245763.0, 12673.0 / 70218.0},
    {87098.0 / 409605.0, 175762.0 / 245763.0, 12673.0 / 175545.0},
    {7918.0 / 409605.0, 87881.0 / 737289.0, 1001167.0 / 1053270.0},
}};
constexpr Matrix kXyzToLinearSrgb = {{
    {12831.0 / 3959.0, -329.0 / 214.0, -1974.0 / 3959.0},
    {-851781.0 / 878810.0, 1648619.0 / 878810.0, 36519.0 / 878810.0},
    {705.0 / 12673.0, -2585.0 / 12673.0, 705.0 / 667.0},
}};

// Bradford chromatic adaptation between the D65 and D50 whites.
constexpr Matrix kD65ToD50 = {{
    {1.0479297925449969, 0.022946870601609652, -0.05019226628920524},
    {0.02962780877005599, 0.9904344267538799, -0.017073799063418826},
    {-0.009243040646204504, 0.015055191490298152, 0.7518742814281371},
}};
constexpr Matrix kD50ToD65 = {{
    {0.955473421488075, -0.02309845494876471, 0.06325924320057072},
    {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
    {0.012314014864481998, -0.020507649298898964, 1.330365926242124},
}};

// D50 from its four-figure chromaticity, so that white comes out as exactly L 100.
constexpr Vector kD50White = {0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};

// CIE Lab's rational constants: 6^3/29^3 and 29^3/3^3.
constexpr double kLabEpsilon = 216.0 / 24389.0;
// Kappa times epsilon is 216 / 27 = 8, the lightness at which Lab changes from its linear part to
// its cube-root part.
constexpr double kLabKappa = 24389.0 / 27.0;

// Oklab's matrices as re-derived for a D65 white consistent with the sRGB ones above.
constexpr Matrix kXyzToLms = {{
    {0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
    {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
    {0.0481771893596242, 0.2642395317527308, 0.6335478284694309},
}};
constexpr Matrix kLmsToOklab = {{
    {0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
    {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
    {0.0259040424655478, 0.7827717124575296, -0.8086757549230774},
}};
// Yields the cube roots of the LMS values, so its result must be cubed before kLmsToXyz is
// applied.
constexpr Matrix kOklabToLms = {{
    {1.0, 0.3963377773761749, 0.2158037573099136},
    {1.0, -0.1055613458156586, -0.0638541728258133},
    {1.0, -0.0894841775298119, -1.2914855480194092},
}};
constexpr Matrix kLmsToXyz = {{
    {1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
    {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
    {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816},
}};

// The matrix times the column vector.
[[nodiscard]] Vector Times(const Matrix& m, const Vector& v) {
    Vector out{};
    for (std::size_t row = 0; row < 3; ++row)
        out[row] = m[row][0] * v[0] + m[row][1] * v[1] + m[row][2] * v[2];
    return out;
}

// CIE XYZ relative to D65 of an sRGB colour.
[[nodiscard]] Vector XyzD65Of(const Rgb& rgb) {
    // The matrix holds only for linear light, so the curve has to come off first.
    const LinearRgb linear = LinearOf(rgb);
    return Times(kLinearSrgbToXyz, {linear.red, linear.green, linear.blue});
}

// The sRGB colour of CIE XYZ relative to D65, unclipped.
[[nodiscard]] Rgb RgbOfXyzD65(const Vector& xyz) {
    const Vector linear = Times(kXyzToLinearSrgb, xyz);
    return EncodedOf({linear[0], linear[1], linear[2]});
}

// Angles in radians as degrees and back.
[[nodiscard]] double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
[[nodiscard]] double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The hue of the largest component's sector, in degrees [0, 360); 0 for a grey.
[[nodiscard]] double HueOf(const Rgb& rgb) {
    const double max = std::max({rgb.red, rgb.green, rgb.blue});
    const double min = std::min({rgb.red, rgb.green, rgb.blue});
    const double spread = max - min;
    // Equal components have no hue, and going on would divide by zero.
    if (spread == 0) return 0;
    double sectors = 0;
    if (max == rgb.red) {
        // Red lies at sector 0, so a lean towards blue would come out negative; adding 6 wraps it
        // round. Components 1, 0, 0.5 give -0.5 + 6 = 5.5 sectors, or 330 degrees.
        sectors = (rgb.green - rgb.blue) / spread + (rgb.green < rgb.blue ? 6 : 0);
    } else if (max == rgb.green) {
        sectors = (rgb.blue - rgb.red) / spread + 2;
    } else {
        sectors = (rgb.red - rgb.green) / spread + 4;
    }
    return sectors * kSectorDegrees;
}

}  // namespace

Rgb RgbOf(Channels channels) {
    return {channels.red / kChannelMax, channels.green / kChannelMax, channels.blue / kChannelMax};
}

Channels ChannelsOf(const Rgb& rgb) {
    const auto channel = [](double component) {
        // Clamping comes before scaling so that an out-of-gamut component ends at 0 or 255. Halves
        // round away from zero: 0.5 becomes 127.5 and then 128.
        return static_cast<int>(std::lround(std::clamp(component, 0.0, 1.0) * kChannelMax));
    };
    return {channel(rgb.red), channel(rgb.green), channel(rgb.blue)};
}

double LinearComponent(double encoded) {
    const double magnitude = std::abs(encoded);
    if (magnitude <= kLinearFootEncoded) return encoded / kFootSlope;
    // The power is taken of the magnitude and the sign put back afterwards, since std::pow of a
    // negative base with a fractional exponent gives NaN.
    return std::copysign(std::pow((magnitude + kCurveOffset) / kCurveScale, kCurveExponent), encoded);
}

double EncodedComponent(double linear) {
    const double magnitude = std::abs(linear);
    if (magnitude <= kLinearFootLinear) return linear * kFootSlope;
    return std::copysign(kCurveScale * std::pow(magnitude, 1.0 / kCurveExponent) - kCurveOffset, linear);
}

LinearRgb LinearOf(const Rgb& rgb) {
    return {LinearComponent(rgb.red), LinearComponent(rgb.green), LinearComponent(rgb.blue)};
}

Rgb EncodedOf(const LinearRgb& linear) {
    return {EncodedComponent(linear.red), EncodedComponent(linear.green), EncodedComponent(linear.blue)};
}

double Luminance(const LinearRgb& linear) {
    // The middle row of the matrix yields Y. Its weights add up to 1, which is why white has
    // luminance 1.
    const Vector& y = kLinearSrgbToXyz[1];
    return y[0] * linear.red + y[1] * linear.green + y[2] * linear.blue;
}

Hsl HslOf(const Rgb& rgb) {
    const double max = std::max({rgb.red, rgb.green, rgb.blue});
    const double min = std::min({rgb.red, rgb.green, rgb.blue});
    const double lightness = (max + min) / 2;
    // The furthest the largest component can lie from this lightness inside the gamut. It is 0 for
    // black and white and negative for a lightness outside 0-1, and saturation is then set to 0
    // instead of being divided out. Components 1, 0.5, 0.5 give lightness 0.75, room 0.25 and
    // saturation 1.
    const double room = std::min(lightness, 1 - lightness);
    const double saturation = max == min || room <= 0 ? 0 : (max - lightness) / room;
    return {HueOf(rgb), saturation, lightness};
}

Rgb RgbOf(const Hsl& hsl) {
    double hue = std::fmod(hsl.hue, kDegreesPerTurn);
    // fmod keeps the sign of its first argument, so -30 stays -30 until this makes it 330.
    if (hue < 0) hue += kDegreesPerTurn;
    const double reach = hsl.saturation * std::min(hsl.lightness, 1 - hsl.lightness);
    // The CSS formula: each component is the lightness moved by `reach` along a trapezoid of hue.
    const auto component = [&](double offset) {
        // Hue counted in steps of 30 degrees, shifted by each component's offset. For hue 0,
        // saturation 1 and lightness 0.5, reach is 0.5: red has k = 0, clamped to -1, giving 1;
        // green has k = 8 and blue k = 4, both capped at 1, giving 0.
        const double k = std::fmod(offset + hue / 30, 12);
        return hsl.lightness - reach * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return {component(0), component(8), component(4)};
}

Hwb HwbOf(const Rgb& rgb) {
    return {HueOf(rgb), std::min({rgb.red, rgb.green, rgb.blue}),
            1 - std::max({rgb.red, rgb.green, rgb.blue})};
}

Rgb RgbOf(const Hwb& hwb) {
    const double total = hwb.whiteness + hwb.blackness;
    // No room is left for the hue here, so only the share of white counts: whiteness 0.6 with
    // blackness 0.9 gives a grey of 0.6 / 1.5 = 0.4.
    if (total >= 1) {
        const double grey = hwb.whiteness / total;
        return {grey, grey, grey};
    }
    const Rgb pure = RgbOf(Hsl{hwb.hue, 1, 0.5});
    // Squeezes the pure hue into the span from whiteness to 1 - blackness. With whiteness 0.2 and
    // blackness 0.3, a pure 1 becomes 0.7 and a pure 0 becomes 0.2.
    const double scale = 1 - total;
    return {pure.red * scale + hwb.whiteness, pure.green * scale + hwb.whiteness,
            pure.blue * scale + hwb.whiteness};
}

Lab CieLabOf(const Rgb& rgb) {
    const Vector xyz = Times(kD65ToD50, XyzD65Of(rgb));
    Vector f{};
    for (std::size_t i = 0; i < 3; ++i) {
        const double relative = xyz[i] / kD50White[i];
        // Both branches give 6/29 at epsilon, so the curve has no jump. Negative values from
        // out-of-gamut colours take the linear branch.
        f[i] = relative > kLabEpsilon ? std::cbrt(relative) : (kLabKappa * relative + 16) / 116;
    }
    return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

Rgb RgbOfCieLab(const Lab& lab) {
    // Undoes the three equations of CieLabOf; fy comes first because fx and fz are offsets from
    // it.
    const double fy = (lab.lightness + 16) / 116;
    const double fx = lab.a / 500 + fy;
    const double fz = fy - lab.b / 200;
    const auto relative = [](double f) {
        const double cube = f * f * f;
        return cube > kLabEpsilon ? cube : (116 * f - 16) / kLabKappa;
    };
    // Y follows from the lightness alone, so the test is made on lightness against 8. Lightness 50
    // gives fy = 66 / 116 and Y of about 0.184.
    const double y = lab.lightness > kLabKappa * kLabEpsilon ? fy * fy * fy : lab.lightness / kLabKappa;
    const Vector xyzD50 = {relative(fx) * kD50White[0], y * kD50White[1], relative(fz) * kD50White[2]};
    // The values are relative to D50 and must be adapted to D65 before the sRGB matrix can take
    // them.
    return RgbOfXyzD65(Times(kD50ToD65, xyzD50));
}

Lab OklabOf(const Rgb& rgb) {
    Vector lms = Times(kXyzToLms, XyzD65Of(rgb));
    // std::cbrt accepts negative values, which out-of-gamut colours can produce; the plain cube in
    // RgbOfOklab keeps the sign and so reverses it.
    for (double& c : lms) c = std::cbrt(c);
    const Vector oklab = Times(kLmsToOklab, lms);
    return {oklab[0], oklab[1], oklab[2]};
}

Rgb RgbOfOklab(const Lab& oklab) {
    Vector lms = Times(kOklabToLms, {oklab.lightness, oklab.a, oklab.b});
    for (double& c : lms) c = c * c * c;
    return RgbOfXyzD65(Times(kLmsToXyz, lms));
}

Lch PolarOf(const Lab& lab) {
    double hue = Degrees(std::atan2(lab.b, lab.a));
    // A hue a hair below zero would otherwise land on 360 itself.
    if (hue < 0) hue += kDegreesPerTurn;
    // Adding 360 to something like -1e-15 rounds to exactly 360 in a double; this brings it back
    // to 0 and keeps the range half-open.
    if (hue >= kDegreesPerTurn) hue -= kDegreesPerTurn;
    return {lab.lightness, std::hypot(lab.a, lab.b), hue};
}

Lab RectangularOf(const Lch& lch) {
    // The hue needs no wrapping first, as sine and cosine repeat every turn. With chroma 0 both
    // axes are 0 whatever the hue.
    const double angle = Radians(lch.hue);
    return {lch.lightness, lch.chroma * std::cos(angle), lch.chroma * std::sin(angle)};
}

}  // namespace huewick
