#include "colour/vision_simulation.h"

#include <algorithm>
#include <array>

#include "colour/css_colour.h"

namespace huewick {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, acting on linear sRGB.
constexpr Matrix kProtanopia = {{
    {0.152286, 1.052583, -0.204868},
    {0.114503, 0.786281, 0.099216},
    {-0.003882, -0.048116, 1.051998},
}};
constexpr Matrix kDeuteranopia = {{
    {0.367322, 0.860646, -0.227968},
    {0.280085, 0.672501, 0.047413},
    {-0.011820, 0.042940, 0.968881},
}};
constexpr Matrix kTritanopia = {{
    {1.255528, -0.076749, -0.178779},
    {-0.078411, 0.930809, 0.147602},
    {0.004733, 0.691367, 0.303900},
}};

// The linear colour through `m`, each component clipped to 0-1.
[[nodiscard]] LinearRgb Through(const Matrix& m, const LinearRgb& c) {
    const auto row = [&](std::size_t i) {
        return std::clamp(m[i][0] * c.red + m[i][1] * c.green + m[i][2] * c.blue, 0.0, 1.0);
    };
    return {row(0), row(1), row(2)};
}

}  // namespace

Channels SimulateVision(Channels colour, VisionDeficiency deficiency) {
    const LinearRgb linear = LinearOf(RgbOf(colour));
    switch (deficiency) {
        case VisionDeficiency::Protanopia:
            return ChannelsOf(EncodedOf(Through(kProtanopia, linear)));
        case VisionDeficiency::Deuteranopia:
            return ChannelsOf(EncodedOf(Through(kDeuteranopia, linear)));
        case VisionDeficiency::Tritanopia:
            return ChannelsOf(EncodedOf(Through(kTritanopia, linear)));
        case VisionDeficiency::Achromatopsia: {
            const double grey = std::clamp(Luminance(linear), 0.0, 1.0);
            return ChannelsOf(EncodedOf({grey, grey, grey}));
        }
    }
    return colour;
}

}  // namespace huewick
