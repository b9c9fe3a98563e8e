#include "colour/vision_simulation.h"

#include <gtest/gtest.h>

namespace huewick {
namespace {

constexpr VisionDeficiency kAll[] = {VisionDeficiency::Protanopia, VisionDeficiency::Deuteranopia,
                                     VisionDeficiency::Tritanopia, VisionDeficiency::Achromatopsia};

TEST(SimulateVision, PureRedThroughEachDeficiency) {
    // Red is (1, 0, 0) in linear light, so each matrix gives its first column, negatives clipped to 0,
    // and each component v goes back through the sRGB curve as 255 * (1.055 * v^(1/2.4) - 0.055):
    //   protanopia   (0.152286, 0.114503, -0.003882) -> 108.79, 95.03, 0     -> #6D5F00
    //   deuteranopia (0.367322, 0.280085, -0.011820) -> 163.22, 144.28, 0    -> #A39000
    //   tritanopia   (1.255528, -0.078411, 0.004733) -> clipped to (1, 0, 0.004733) -> 255, 0, 14.89
    //                (0.004733 is above the curve's 0.0031308 foot)          -> #FF000F
    //   achromatopsia: luminance Y = 0.2126390 (sRGB's red weight) -> 127.11 grey -> #7F7F7F
    struct Case {
        VisionDeficiency deficiency;
        Channels seen;
    } const cases[] = {
        {VisionDeficiency::Protanopia, {0x6D, 0x5F, 0x00}},
        {VisionDeficiency::Deuteranopia, {0xA3, 0x90, 0x00}},
        {VisionDeficiency::Tritanopia, {0xFF, 0x00, 0x0F}},
        {VisionDeficiency::Achromatopsia, {0x7F, 0x7F, 0x7F}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SimulateVision({255, 0, 0}, c.deficiency), c.seen) << static_cast<int>(c.deficiency);
}

TEST(SimulateVision, GreysLookTheSameToEveryone) {
    // Every matrix's rows sum to 1 (to six decimals), so a grey stays where it is.
    for (VisionDeficiency deficiency : kAll) {
        for (int v : {0, 1, 64, 128, 200, 255}) {
            EXPECT_EQ(SimulateVision({v, v, v}, deficiency), (Channels{v, v, v}))
                << static_cast<int>(deficiency) << " grey " << v;
        }
    }
}

TEST(SimulateVision, AchromatopsiaGivesTheGreyOfEqualLuminance) {
    // Luminance weights green most and blue least: #00FF00 is Y 0.7152, grey 219.93 through the sRGB
    // curve as above, and #0000FF is Y 0.0722, grey 75.96.
    EXPECT_EQ(SimulateVision({0, 255, 0}, VisionDeficiency::Achromatopsia), (Channels{220, 220, 220}));
    EXPECT_EQ(SimulateVision({0, 0, 255}, VisionDeficiency::Achromatopsia), (Channels{76, 76, 76}));
    for (int r = 0; r <= 255; r += 51) {
        for (int g = 0; g <= 255; g += 51) {
            for (int b = 0; b <= 255; b += 51) {
                const Channels seen = SimulateVision({r, g, b}, VisionDeficiency::Achromatopsia);
                EXPECT_EQ(seen.red, seen.green);
                EXPECT_EQ(seen.green, seen.blue);
            }
        }
    }
}

}  // namespace
}  // namespace huewick
