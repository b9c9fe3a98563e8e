/*
 * Checks the text of a colour in each supported format, and the names by which the formats are
 * found. Reference vectors cover the colour spaces that need arithmetic, and literal cases cover
 * those that only place the channels. Further tests take the edges where rounding could show:
 * greys, hues just under a full turn, and a locale with a decimal comma. Most comparisons go
 * through Text, which turns a missing result into a string that no expectation contains.
 */
#include "colour/colour_formats.h"

#include <gtest/gtest.h>

#include <clocale>
#include <set>
#include <string>

namespace huewick {
namespace {

// Trailing zeros are dropped everywhere, so CSS's "80.80" reads "80.8" and "0.6280" reads "0.628".
struct Vector {
    // The input; the strings below are the whole expected texts for it, compared character by
    // character.
    Channels colour;
    const char* hsl;
    const char* hwb;
    const char* lab;
    const char* lch;
    const char* oklab;
    const char* oklch;
};

// The first colour can be followed by hand. Its channels are 125, 35 and 41, so HSL lightness is
// (125 + 35) / 2 / 255 = 31.37% and saturation is 90 / 160 = 56.25%. The hue is 60 * (35 - 41) /
// 90 = -4, brought into the circle as 356. Whiteness is 35 / 255 = 13.73% and blackness is 1 - 125
// / 255 = 50.98%. The LCH chroma is the length of the two Lab axes: the root of 39.51² + 19.68² is
// 44.14.
constexpr Vector kVectors[] = {
    {{0x7D, 0x23, 0x29},
     "hsl(356 56.25% 31.37%)",
     "hwb(356 13.73% 50.98%)",
     "lab(29.16% 39.51 19.68)",
     "lch(29.16% 44.14 26.48)",
     "oklab(0.4005 0.1153 0.0445)",
     "oklch(0.4005 0.1236 21.12)"},
    {{0xC6, 0x5D, 0x06},
     "hsl(27.19 94.12% 40%)",
     "hwb(27.19 2.35% 22.35%)",
     "lab(52.31% 40.03 60.1)",
     "lch(52.31% 72.21 56.33)",
     "oklab(0.5975 0.1005 0.1195)",
     "oklch(0.5975 0.1561 49.94)"},
    {{0xFF, 0x00, 0x00},
     "hsl(0 100% 50%)",
     "hwb(0 0% 0%)",
     "lab(54.29% 80.8 69.89)",
     "lch(54.29% 106.84 40.86)",
     "oklab(0.628 0.2249 0.1258)",
     "oklch(0.628 0.2577 29.23)"},
    {{0xFF, 0xFF, 0xFF},
     "hsl(0 0% 100%)",
     "hwb(0 100% 0%)",
     "lab(100% 0 0)",
     "lch(100% 0 0)",
     "oklab(1 0 0)",
     "oklch(1 0 0)"},
};

std::string Text(Channels colour, ColourFormat format) {
    // A format without a text for this colour then fails as a plain mismatch, with no need to test
    // the optional first.
    return ColourText(colour, format).value_or("<none>");
}

TEST(ColourText, MatchesTheReferenceVectors) {
    for (const Vector& v : kVectors) {
        EXPECT_EQ(Text(v.colour, ColourFormat::Hsl), v.hsl);
        EXPECT_EQ(Text(v.colour, ColourFormat::Hwb), v.hwb);
        EXPECT_EQ(Text(v.colour, ColourFormat::Lab), v.lab);
        EXPECT_EQ(Text(v.colour, ColourFormat::Lch), v.lch);
        EXPECT_EQ(Text(v.colour, ColourFormat::Oklab), v.oklab);
        EXPECT_EQ(Text(v.colour, ColourFormat::Oklch), v.oklch);
    }
}

TEST(ColourText, CodesAndLiteralsPutEachChannelInItsPlace) {
    // The three channels of the first case differ, so a swap shows: the colorref literal has blue
    // highest and red lowest, 0x00AB3412, while the argb literal keeps red first below a full FF.
    struct Case {
        Channels colour;
        const char* hex;
        const char* hexLower;
        const char* rgb;
        const char* colorref;
        const char* argb;
    } const cases[] = {
        {{0x12, 0x34, 0xAB}, "#1234AB", "#1234ab", "rgb(18 52 171)", "0x00AB3412", "0xFF1234AB"},
        {{0, 0, 0}, "#000000", "#000000", "rgb(0 0 0)", "0x00000000", "0xFF000000"},
        {{255, 255, 255}, "#FFFFFF", "#ffffff", "rgb(255 255 255)", "0x00FFFFFF", "0xFFFFFFFF"},
        {{0xFE, 0x01, 0x80}, "#FE0180", "#fe0180", "rgb(254 1 128)", "0x008001FE", "0xFFFE0180"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(c.colour, ColourFormat::Hex), c.hex);
        EXPECT_EQ(Text(c.colour, ColourFormat::HexLower), c.hexLower);
        EXPECT_EQ(Text(c.colour, ColourFormat::Rgb), c.rgb);
        EXPECT_EQ(Text(c.colour, ColourFormat::Colorref), c.colorref);
        EXPECT_EQ(Text(c.colour, ColourFormat::Argb), c.argb);
    }
}

TEST(ColourText, GreysHaveHueZeroAndNoNegativeZero) {
    // Greys' Oklab axes come out a hair either side of zero, and their hue from atan2 is then
    // anything; every grey must still print as achromatic.
    struct Case {
        // Only the parts that are the same for every grey are fixed here; the lightness between
        // them varies. For 128 the HSL text is "hsl(0 0% 50.2%)".
        ColourFormat format;
        std::string prefix;
        std::string suffix;
    } const cases[] = {
        {ColourFormat::Hsl, "hsl(0 0% ", "%)"},   {ColourFormat::Hwb, "hwb(0 ", "%)"},
        {ColourFormat::Lab, "lab(", " 0 0)"},     {ColourFormat::Lch, "lch(", " 0 0)"},
        {ColourFormat::Oklab, "oklab(", " 0 0)"}, {ColourFormat::Oklch, "oklch(", " 0 0)"},
    };
    for (int v = 0; v <= 255; ++v) {
        for (const Case& c : cases) {
            const std::string text = Text({v, v, v}, c.format);
            // None of these formats has a hyphen in its name, so one found anywhere is a minus
            // sign, such as that of "-0".
            EXPECT_EQ(text.find('-'), std::string::npos) << text;
            EXPECT_TRUE(text.starts_with(c.prefix)) << text;
            EXPECT_TRUE(text.ends_with(c.suffix)) << text;
        }
    }
}

TEST(ColourText, HuesThatRoundToAFullTurnPrintAsZero) {
    // These colours' hues lie within 0.005 degrees below 360.
    EXPECT_EQ(Text({48, 1, 21}, ColourFormat::Oklch), "oklch(0.2021 0.0792 0)");
    // Rounded to two decimals such a hue becomes 360, the same direction as 0, and it has to be
    // wrapped after the rounding to print as 0.
    EXPECT_EQ(Text({48, 7, 24}, ColourFormat::Lch), "lch(7.82% 22.2 0)");
}

// Some colours have two CSS names: aqua is also cyan, fuchsia is also magenta, and gray is also
// grey. The earlier in the alphabet is expected.
TEST(ColourText, NameIsTheAlphabeticallyFirstExactName) {
    struct Case {
        Channels colour;
        const char* name;
    } const cases[] = {
        {{0, 255, 255}, "aqua"},       {{255, 0, 255}, "fuchsia"},
        {{128, 128, 128}, "gray"},     {{0x66, 0x33, 0x99}, "rebeccapurple"},
        {{169, 169, 169}, "darkgray"}, {{47, 79, 79}, "darkslategray"},
        {{0, 128, 0}, "green"},        {{0, 255, 0}, "lime"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(c.colour, ColourFormat::Name), c.name);
    // One step of blue away from red is enough to have no name; the nearest name is not offered
    // instead.
    EXPECT_EQ(ColourText({255, 0, 1}, ColourFormat::Name), std::nullopt);
    EXPECT_EQ(ColourText({0x7D, 0x23, 0x29}, ColourFormat::Name), std::nullopt);
}

TEST(ColourFormatNames, EveryFormatHasADistinctNameThatLeadsBackToIt) {
    const char* const expected[] = {"hex", "hex-lower", "rgb",   "hsl",  "hwb",      "lab",
                                    "lch", "oklab",     "oklch", "name", "colorref", "argb"};
    // Stops the test on a different count, as the loop below uses one index for both lists. The
    // order of the names is checked with it.
    ASSERT_EQ(AllColourFormats().size(), std::size(expected));
    std::set<std::string> seen;
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const ColourFormat format = AllColourFormats()[i];
        EXPECT_EQ(ColourFormatName(format), expected[i]);
        EXPECT_EQ(ColourFormatNamed(expected[i]), format);
        seen.insert(std::string(ColourFormatName(format)));
    }
    EXPECT_EQ(seen.size(), std::size(expected));
    // Names must match exactly: capitals, a trailing blank or a left-out hyphen make them unknown.
    for (const char* unknown : {"", "HEX", "hex ", "rgba", "hexlower"})
        EXPECT_EQ(ColourFormatNamed(unknown), std::nullopt) << unknown;
}

// Runs a test under a C locale whose decimal separator is a comma, and restores "C".
class DecimalCommaColourText : public ::testing::Test {
protected:
    void SetUp() override {
        // Systems spell the same locale differently, so both forms are tried. A failed setlocale
        // returns null and changes nothing.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) return;
        }
        // A skip in SetUp keeps the test body from running; TearDown still runs.
        GTEST_SKIP() << "no de_DE locale is installed";
    }
    // The locale belongs to the whole process, so without this the tests that run later would
    // inherit the comma.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(DecimalCommaColourText, KeepsTheFullStop) {
    // Makes sure the comma is really in force; otherwise the checks below would pass without
    // proving anything.
    ASSERT_EQ(*std::localeconv()->decimal_point, ',');
    const Vector& v = kVectors[0];
    // The same texts as under the "C" locale: 56.25% must not turn into 56,25%.
    EXPECT_EQ(Text(v.colour, ColourFormat::Hsl), v.hsl);
    EXPECT_EQ(Text(v.colour, ColourFormat::Lab), v.lab);
    EXPECT_EQ(Text(v.colour, ColourFormat::Oklch), v.oklch);
}

}  // namespace
}  // namespace huewick
