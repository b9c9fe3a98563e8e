/*
 * Sends colours through each space and back and compares the result with the start to within
 * rounding error. Round trips alone would miss an error that both directions share, so further
 * tests pin known values: points on the transfer curve, white, HWB greys and blue.
 */
#include "colour/css_colour.h"

#include <gtest/gtest.h>

#include <cmath>

namespace huewick {
namespace {

// Far below one 8-bit step of about 0.0039, so a result that would merely round to the right
// channel still fails.
constexpr double kTight = 1e-9;
constexpr int kGridStep = 17;  // 16 values per channel, 0 to 255

void ExpectNear(const Rgb& actual, const Rgb& expected, const char* through) {
    EXPECT_NEAR(actual.red, expected.red, kTight) << through;
    EXPECT_NEAR(actual.green, expected.green, kTight) << through;
    EXPECT_NEAR(actual.blue, expected.blue, kTight) << through;
}

TEST(CssColour, EverySpaceConvertsBackToTheSameColour) {
    // A wrong digit in any matrix, or a matrix paired with the wrong inverse, shows here.
    for (int r = 0; r <= 255; r += kGridStep) {
        for (int g = 0; g <= 255; g += kGridStep) {
            for (int b = 0; b <= 255; b += kGridStep) {
                // Comparing RGB at the end rather than the values in between lets greys take part,
                // whose hue has no meaning.
                const Rgb rgb = RgbOf(Channels{r, g, b});
                ExpectNear(RgbOf(HslOf(rgb)), rgb, "hsl");
                ExpectNear(RgbOf(HwbOf(rgb)), rgb, "hwb");
                ExpectNear(RgbOfCieLab(CieLabOf(rgb)), rgb, "lab");
                ExpectNear(RgbOfCieLab(RectangularOf(PolarOf(CieLabOf(rgb)))), rgb, "lch");
                ExpectNear(RgbOfOklab(OklabOf(rgb)), rgb, "oklab");
                ExpectNear(EncodedOf(LinearOf(rgb)), rgb, "linear");
                EXPECT_EQ(ChannelsOf(rgb), (Channels{r, g, b}));
            }
        }
    }
}

TEST(CssColour, TransferCurveHasItsLinearFootAndMirrorsNegatives) {
    // 0.5 lies on the power segment: ((0.5 + 0.055) / 1.055)^2.4.
    struct Case {
        double encoded;
        double linear;
    } const cases[] = {
        {0, 0}, {0.04, 0.04 / 12.92},         {0.5, 0.21404114048223255},
        {1, 1}, {-0.5, -0.21404114048223255}, {-0.02, -0.02 / 12.92},
    };
    for (const Case& c : cases) {
        // Each pair is used in both directions, which holds the two functions to one curve.
        EXPECT_NEAR(LinearComponent(c.encoded), c.linear, kTight) << c.encoded;
        EXPECT_NEAR(EncodedComponent(c.linear), c.encoded, kTight) << c.encoded;
    }
}

TEST(CssColour, WhiteIsLabAndOklabWhiteAndLuminanceOne) {
    const Rgb white{1, 1, 1};
    const Lab lab = CieLabOf(white);
    EXPECT_NEAR(lab.lightness, 100, kTight);
    EXPECT_NEAR(lab.a, 0, kTight);
    EXPECT_NEAR(lab.b, 0, kTight);
    const Lab oklab = OklabOf(white);
    EXPECT_NEAR(oklab.lightness, 1, kTight);
    EXPECT_NEAR(oklab.a, 0, kTight);
    EXPECT_NEAR(oklab.b, 0, kTight);
    EXPECT_NEAR(Luminance(LinearOf(white)), 1, kTight);
}

// Once whiteness and blackness add up to one or more, the grey is whiteness divided by their sum:
// 0.6 / 1.2 = 0.5 and 0.75 / 1 = 0.75. The hue drops out.
TEST(CssColour, HwbWhitenessAndBlacknessPastOneGiveTheirGrey) {
    struct Case {
        Hwb hwb;
        double grey;
    } const cases[] = {
        {{0, 0.6, 0.6}, 0.5},
        {{120, 0.75, 0.25}, 0.75},
        {{240, 1, 1}, 0.5},
    };
    for (const Case& c : cases) ExpectNear(RgbOf(c.hwb), {c.grey, c.grey, c.grey}, "hwb grey");
}

// -120 + 360 is 240 and 480 - 360 is 120. The last line fixes an actual colour, since the first
// two compare results of the same function.
TEST(CssColour, HslHueWrapsAroundInBothDirections) {
    ExpectNear(RgbOf(Hsl{-120, 1, 0.5}), RgbOf(Hsl{240, 1, 0.5}), "-120");
    ExpectNear(RgbOf(Hsl{480, 1, 0.5}), RgbOf(Hsl{120, 1, 0.5}), "480");
    ExpectNear(RgbOf(Hsl{240, 1, 0.5}), {0, 0, 1}, "blue");
}

}  // namespace
}  // namespace huewick
