/*
 * Measures the WCAG 2 contrast of two colours and puts the result into a sentence. The ratio comes
 * from two relative luminances, each a weighted sum of linearised channels, and the text height in
 * pixels then decides which pair of thresholds applies. Verdicts compare the unrounded ratio;
 * rounding happens only when the figure is printed. No state is kept, so the functions can be
 * called in any order.
 */
#include "colour/contrast.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace huewick {
namespace {

// WCAG 2's own figures: the sRGB curve with its published threshold, and the flare term.
constexpr double kLinearThreshold = 0.03928;
constexpr double kLinearSlope = 12.92;
constexpr double kCurveOffset = 0.055;
constexpr double kCurveScale = 1.055;
constexpr double kCurveExponent = 2.4;
constexpr double kRedWeight = 0.2126;
constexpr double kGreenWeight = 0.7152;
constexpr double kBlueWeight = 0.0722;
constexpr double kFlare = 0.05;

constexpr double kAaNormal = 4.5;
constexpr double kAaaNormal = 7.0;
constexpr double kAaLarge = 3.0;
constexpr double kAaaLarge = 4.5;
constexpr double kNonText = 3.0;

// Large text in quarter points: 4 pixels of a 96 dpi layout are 3 points, so a pixel is 3 quarters.
constexpr int kQuarterPointsPerPixel = 3;
// 18 points are 72 quarters, which 24 pixels reach exactly (24 * 3); the bold limit of 56 is first
// met at 19 pixels (57), as 18 pixels give 54.
constexpr int kLargeQuarterPoints = 18 * 4;
constexpr int kLargeBoldQuarterPoints = 14 * 4;

[[nodiscard]] double Linear(int channel) {
    // The divisor must be a double: integer division would turn each channel below 255 into 0.
    const double c = channel / 255.0;
    return c <= kLinearThreshold ? c / kLinearSlope
                                 : std::pow((c + kCurveOffset) / kCurveScale, kCurveExponent);
}

[[nodiscard]] const char* PassOrFail(bool passes) { return passes ? "pass" : "fail"; }

}  // namespace

double RelativeLuminance(tk::ColourValue colour) {
    return kRedWeight * Linear(tk::RedOf(colour)) + kGreenWeight * Linear(tk::GreenOf(colour)) +
           kBlueWeight * Linear(tk::BlueOf(colour));
}

double ContrastRatio(tk::ColourValue a, tk::ColourValue b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // Taking max and min makes the argument order irrelevant, and the flare keeps the divisor
    // above zero. White on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + kFlare) / (std::min(la, lb) + kFlare);
}

bool IsLargeText(int characterHeight, bool bold) {
    const int quarterPoints = characterHeight * kQuarterPointsPerPixel;
    return quarterPoints >= kLargeQuarterPoints || (bold && quarterPoints >= kLargeBoldQuarterPoints);
}

ContrastVerdict JudgeContrast(double ratio, bool largeText) {
    // A ratio equal to a threshold passes, so exactly 4.5 earns AAA for large text but only AA for
    // normal text.
    return largeText ? ContrastVerdict{ratio >= kAaLarge, ratio >= kAaaLarge}
                     : ContrastVerdict{ratio >= kAaNormal, ratio >= kAaaNormal};
}

std::string ContrastRatioText(double ratio) {
    std::array<char, 32> digits{};
    const auto written =
        std::to_chars(digits.data(), digits.data() + digits.size(), ratio, std::chars_format::fixed, 2);
    // Rounding can hide a near miss: 4.498 prints as "4.50:1" although it fails AA for normal
    // text.
    return std::string(digits.data(), written.ptr) + ":1";
}

std::string ContrastSummary(tk::ColourValue text, tk::ColourValue ground, int characterHeight, bool bold) {
    const double ratio = ContrastRatio(text, ground);
    const bool large = IsLargeText(characterHeight, bold);
    const ContrastVerdict verdict = JudgeContrast(ratio, large);
    return "Contrast " + ContrastRatioText(ratio) + (large ? " (large text)" : " (normal text)") + ": AA " +
           PassOrFail(verdict.aa) + ", AAA " + PassOrFail(verdict.aaa);
}

bool PassesNonTextContrast(double ratio) { return ratio >= kNonText; }

std::string ContrastSummaryWithNonText(tk::ColourValue text, tk::ColourValue ground, int characterHeight,
                                       bool bold) {
    // The non-text verdict doesn't depend on the text size.
    const bool passes = PassesNonTextContrast(ContrastRatio(text, ground));
    return ContrastSummary(text, ground, characterHeight, bold) + ", non-text 3:1 " +
           (passes ? "pass" : "fail");
}

}  // namespace huewick
