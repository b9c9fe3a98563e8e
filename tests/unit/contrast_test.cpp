#include "colour/contrast.h"

#include <gtest/gtest.h>

#include <string>

namespace huewick {
namespace {

constexpr tk::ColourValue kGrey77 = tk::Rgb(0x77, 0x77, 0x77);
constexpr tk::ColourValue kGrey76 = tk::Rgb(0x76, 0x76, 0x76);

TEST(Contrast, RatioAndVerdictsOfKnownPairs) {
    struct Case {
        const char* pair;
        tk::ColourValue text;
        tk::ColourValue ground;
        const char* ratio;
        ContrastVerdict normal;
        ContrastVerdict large;
    };
    const Case cases[] = {
        {"black on white", tk::kBlack, tk::kWhite, "21.00:1", {true, true}, {true, true}},
        {"white on black", tk::kWhite, tk::kBlack, "21.00:1", {true, true}, {true, true}},
        {"white on white", tk::kWhite, tk::kWhite, "1.00:1", {false, false}, {false, false}},
        {"#777777 on white", kGrey77, tk::kWhite, "4.48:1", {false, false}, {true, false}},
        {"#767676 on white", kGrey76, tk::kWhite, "4.54:1", {true, false}, {true, true}},
        {"pure red on black", tk::Rgb(255, 0, 0), tk::kBlack, "5.25:1", {true, false}, {true, true}},
        {"pure blue on white", tk::Rgb(0, 0, 255), tk::kWhite, "8.59:1", {true, true}, {true, true}},
        {"#949494 on white", tk::Rgb(0x94, 0x94, 0x94), tk::kWhite, "3.03:1", {false, false}, {true, false}},
    };
    for (const Case& c : cases) {
        const double ratio = ContrastRatio(c.text, c.ground);
        EXPECT_EQ(ContrastRatioText(ratio), c.ratio) << c.pair;
        EXPECT_EQ(JudgeContrast(ratio, false), c.normal) << c.pair;
        EXPECT_EQ(JudgeContrast(ratio, true), c.large) << c.pair;
    }
}

TEST(Contrast, LuminanceFollowsTheWcagCurveAndWeights) {
    EXPECT_DOUBLE_EQ(RelativeLuminance(tk::kBlack), 0.0);
    EXPECT_DOUBLE_EQ(RelativeLuminance(tk::kWhite), 1.0);
    EXPECT_DOUBLE_EQ(RelativeLuminance(tk::Rgb(255, 0, 0)), 0.2126);
    EXPECT_DOUBLE_EQ(RelativeLuminance(tk::Rgb(0, 255, 0)), 0.7152);
    EXPECT_DOUBLE_EQ(RelativeLuminance(tk::Rgb(0, 0, 255)), 0.0722);
    // 10/255 lies just under the 0.03928 threshold, on the straight part; 11/255 on the curve.
    EXPECT_DOUBLE_EQ(RelativeLuminance(tk::Rgb(10, 10, 10)), 10 / 255.0 / 12.92);
    EXPECT_NEAR(RelativeLuminance(tk::Rgb(11, 11, 11)), 0.0033465, 1e-7);
    EXPECT_NEAR(RelativeLuminance(tk::Rgb(0x12, 0x34, 0x56)), 0.03256, 1e-5);
}

TEST(Contrast, ThresholdsAreMetExactlyAndNeverByRounding) {
    struct Case {
        double ratio;
        bool large;
        ContrastVerdict verdict;
    };
    const Case cases[] = {
        {4.5, false, {true, false}},    {4.4999, false, {false, false}}, {7.0, false, {true, true}},
        {6.9999, false, {true, false}}, {3.0, true, {true, false}},      {2.9999, true, {false, false}},
        {4.5, true, {true, true}},      {4.4999, true, {true, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JudgeContrast(c.ratio, c.large), c.verdict) << c.ratio << (c.large ? " large" : " normal");
}

TEST(Contrast, LargeTextIs18PointOr14PointBold) {
    struct Case {
        int height;  // pixels at 96 per inch
        bool bold;
        bool large;
    };
    const Case cases[] = {
        {24, false, true},                      // 18 pt
        {23, false, false},                     // 17.25 pt
        {19, true, true},                       // 14.25 pt bold
        {18, true, false},                      // 13.5 pt bold
        {19, false, false}, {13, true, false},  // the test text as it starts
        {40, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsLargeText(c.height, c.bold), c.large) << c.height << (c.bold ? " px bold" : " px");
}

TEST(Contrast, SummaryNamesRatioTextSizeAndBothLevels) {
    EXPECT_EQ(ContrastSummary(tk::kWhite, tk::kBlack, 13, true),
              "Contrast 21.00:1 (normal text): AA pass, AAA pass");
    EXPECT_EQ(ContrastSummary(kGrey77, tk::kWhite, 13, true),
              "Contrast 4.48:1 (normal text): AA fail, AAA fail");
    EXPECT_EQ(ContrastSummary(kGrey77, tk::kWhite, 24, false),
              "Contrast 4.48:1 (large text): AA pass, AAA fail");
    EXPECT_EQ(ContrastSummary(tk::kWhite, tk::kWhite, 19, true),
              "Contrast 1.00:1 (large text): AA fail, AAA fail");
}

TEST(Contrast, NonTextContrastNeedsThreeToOneUnrounded) {
    EXPECT_FALSE(PassesNonTextContrast(2.9999));
    EXPECT_TRUE(PassesNonTextContrast(3.0));
    EXPECT_TRUE(PassesNonTextContrast(21.0));
    EXPECT_FALSE(PassesNonTextContrast(1.0));
}

TEST(Contrast, TheSummaryWithNonTextAddsItsVerdict) {
    // #959595 on white is 2.99:1, #949494 3.03:1: the text fails both ways, the non-text level only at the
    // first.
    EXPECT_EQ(ContrastSummaryWithNonText(tk::Rgb(0x95, 0x95, 0x95), tk::kWhite, 13, true),
              "Contrast 3.00:1 (normal text): AA fail, AAA fail, non-text 3:1 fail");
    EXPECT_EQ(ContrastSummaryWithNonText(tk::Rgb(0x94, 0x94, 0x94), tk::kWhite, 13, true),
              "Contrast 3.03:1 (normal text): AA fail, AAA fail, non-text 3:1 pass");
}

}  // namespace
}  // namespace huewick
