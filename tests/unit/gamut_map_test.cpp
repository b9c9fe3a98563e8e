/*
 * Checks that a colour inside sRGB passes through the mapping unchanged, while those outside come
 * back within 0 to 1 with less chroma and nearly the same lightness and hue. The gamut check has a
 * tolerance of one 8-bit step, so its cases lie 0.9 and 1.1 steps outside.
 */
#include "colour/gamut_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace huewick {
namespace {

constexpr double kStep = 1.0 / 255.0;
// A distance in Oklab, used below for the change in lightness and for the shift in hue alike.
constexpr double kJustNoticeable = 0.02;

TEST(InSrgbGamut, AllowsUpToOneEightBitStepOutside) {
    struct Case {
        Rgb rgb;
        bool inside;
    } const cases[] = {
        {{0, 0, 0}, true},
        {{1, 1, 1}, true},
        {{1 + 0.9 * kStep, 0.5, 0.5}, true},
        {{0.5, -0.9 * kStep, 0.5}, true},
        {{1 + 1.1 * kStep, 0.5, 0.5}, false},
        {{0.5, 0.5, -1.1 * kStep}, false},
        {{0.5, 2, 0.5}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InSrgbGamut(c.rgb), c.inside) << c.rgb.red << ' ' << c.rgb.green << ' ' << c.rgb.blue;
}

TEST(MapIntoSrgb, LeavesColoursInsideAlone) {
    const Lch inside = PolarOf(OklabOf({0.25, 0.5, 0.75}));
    const GamutMapped result = MapIntoSrgb(inside);
    EXPECT_FALSE(result.mapped);
    EXPECT_NEAR(result.rgb.red, 0.25, 1e-9);
    EXPECT_NEAR(result.rgb.green, 0.5, 1e-9);
    EXPECT_NEAR(result.rgb.blue, 0.75, 1e-9);
}

TEST(MapIntoSrgb, KeepsLightnessAndHueWhileGivingUpChroma) {
    // Chroma 0.4 lies outside sRGB at every hue; the search moves along chroma alone, and the clipped
    // colour it stops at lies within a just noticeable difference of that line.
    for (double lightness = 0.1; lightness < 0.95; lightness += 0.1) {
        for (double hue = 0; hue < 360; hue += 30) {
            const Lch origin{lightness, 0.4, hue};
            const GamutMapped result = MapIntoSrgb(origin);
            EXPECT_TRUE(result.mapped);
            for (double c : {result.rgb.red, result.rgb.green, result.rgb.blue}) {
                EXPECT_GE(c, 0);
                EXPECT_LE(c, 1);
            }
            const Lch mapped = PolarOf(OklabOf(result.rgb));
            EXPECT_NEAR(mapped.lightness, lightness, kJustNoticeable) << lightness << ' ' << hue;
            EXPECT_LT(mapped.chroma, origin.chroma);
            // remainder gives the shorter way round the circle: 359 against 1 is -2, not 358.
            const double hueShift = std::remainder(mapped.hue - hue, 360.0);
            // The angle in radians times the chroma is the length of the hue shift: 5 degrees at
            // chroma 0.1 is about 0.009 and passes. Bounding the angle itself would be too strict
            // near grey, where a large angle hardly changes the colour.
            EXPECT_LT(std::abs(hueShift) * mapped.chroma * std::numbers::pi / 180, kJustNoticeable)
                << lightness << ' ' << hue;
        }
    }
}

// Chroma 0.2 cannot be kept at lightness 1 or 0, so both count as mapped.
TEST(MapIntoSrgb, LightnessAtEitherEndGivesWhiteOrBlack) {
    const GamutMapped white = MapIntoSrgb({1, 0.2, 40});
    EXPECT_TRUE(white.mapped);
    EXPECT_EQ(ChannelsOf(white.rgb), (Channels{255, 255, 255}));
    const GamutMapped black = MapIntoSrgb({0, 0.2, 40});
    EXPECT_TRUE(black.mapped);
    EXPECT_EQ(ChannelsOf(black.rgb), (Channels{0, 0, 0}));
}

}  // namespace
}  // namespace huewick
