#pragma once

#include "colour/colour_code.h"

namespace huewick {

// The colour-vision deficiencies a colour can be seen through.
enum class VisionDeficiency {
    Protanopia,     // no long-wavelength cones
    Deuteranopia,   // no medium-wavelength cones
    Tritanopia,     // no short-wavelength cones
    Achromatopsia,  // no cones: luminance only
};

// How `colour` looks with `deficiency`: the three dichromacies by Machado, Oliveira and Fernandes'
// (2009) matrices at full severity, achromatopsia as the grey of equal luminance; worked in linear
// light and clipped to sRGB.
[[nodiscard]] Channels SimulateVision(Channels colour, VisionDeficiency deficiency);

}  // namespace huewick
