#include "colour/gamut_map.h"

#include <algorithm>
#include <cmath>

namespace huewick {
namespace {

// Oklab's four decimals read back up to one 8-bit step outside for colours that were inside.
constexpr double kGamutTolerance = 1.0 / 255.0;
constexpr double kJustNoticeable = 0.02;  // deltaEOK
constexpr double kChromaPrecision = 0.0001;

// Each component clamped to 0-1.
[[nodiscard]] Rgb Clipped(const Rgb& rgb) {
    return {std::clamp(rgb.red, 0.0, 1.0), std::clamp(rgb.green, 0.0, 1.0), std::clamp(rgb.blue, 0.0, 1.0)};
}

// The Euclidean distance of two Oklab colours, CSS Color 4's deltaEOK.
[[nodiscard]] double DeltaEOk(const Lab& x, const Lab& y) {
    return std::sqrt((x.lightness - y.lightness) * (x.lightness - y.lightness) + (x.a - y.a) * (x.a - y.a) +
                     (x.b - y.b) * (x.b - y.b));
}

}  // namespace

bool InSrgbGamut(const Rgb& rgb) {
    const auto inside = [](double c) { return c >= -kGamutTolerance && c <= 1 + kGamutTolerance; };
    return inside(rgb.red) && inside(rgb.green) && inside(rgb.blue);
}

GamutMapped MapIntoSrgb(const Lch& oklch) {
    const Rgb origin = RgbOfOklab(RectangularOf(oklch));
    if (InSrgbGamut(origin)) return {Clipped(origin), false};
    if (oklch.lightness >= 1) return {{1, 1, 1}, true};
    if (oklch.lightness <= 0) return {{0, 0, 0}, true};

    Lch current = oklch;
    Rgb clipped = Clipped(origin);
    if (DeltaEOk(OklabOf(clipped), RectangularOf(current)) < kJustNoticeable) return {clipped, true};

    double low = 0;
    double high = oklch.chroma;
    bool lowInGamut = true;
    while (high - low > kChromaPrecision) {
        current.chroma = (low + high) / 2;
        const Rgb candidate = RgbOfOklab(RectangularOf(current));
        if (lowInGamut && InSrgbGamut(candidate)) {
            low = current.chroma;
            continue;
        }
        clipped = Clipped(candidate);
        const double difference = DeltaEOk(OklabOf(clipped), RectangularOf(current));
        if (difference < kJustNoticeable) {
            if (kJustNoticeable - difference < kChromaPrecision) break;
            lowInGamut = false;
            low = current.chroma;
        } else {
            high = current.chroma;
        }
    }
    return {clipped, true};
}

}  // namespace huewick
