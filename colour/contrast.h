#pragma once

#include <string>

#include "toolkit/colour.h"

namespace huewick {

// How a text colour on a ground colour fares against the WCAG 2 contrast levels.
struct ContrastVerdict {
    bool aa = false;
    bool aaa = false;
    friend bool operator==(const ContrastVerdict&, const ContrastVerdict&) = default;
};

// The WCAG 2 relative luminance of `colour`, 0 for black to 1 for white, its channels linearised
// with the 0.03928 threshold as WCAG 2 writes it.
[[nodiscard]] double RelativeLuminance(tk::ColourValue colour);

// The WCAG 2 contrast ratio of two colours, 1 to 21, the lighter one over the darker one.
[[nodiscard]] double ContrastRatio(tk::ColourValue a, tk::ColourValue b);

// Whether text of `characterHeight` pixels (96 per inch, so 4 pixels make 3 points) counts as large:
// at least 18 points, or at least 14 points and bold.
[[nodiscard]] bool IsLargeText(int characterHeight, bool bold);

// Which levels `ratio` passes for normal or large text; the ratio is judged unrounded.
[[nodiscard]] ContrastVerdict JudgeContrast(double ratio, bool largeText);

// `ratio` with two decimals against one, as "4.52:1", whatever the locale.
[[nodiscard]] std::string ContrastRatioText(double ratio);

// The sentence telling how `text` on `ground` fares at that text size, as
// "Contrast 4.52:1 (normal text): AA pass, AAA fail".
[[nodiscard]] std::string ContrastSummary(tk::ColourValue text, tk::ColourValue ground, int characterHeight,
                                          bool bold);

// Whether `ratio` meets WCAG 2.1's 3:1 for user-interface components and graphical objects (non-text
// contrast); the ratio is judged unrounded.
[[nodiscard]] bool PassesNonTextContrast(double ratio);

// ContrastSummary with the non-text verdict after it, as
// "Contrast 4.52:1 (normal text): AA pass, AAA fail, non-text 3:1 pass".
[[nodiscard]] std::string ContrastSummaryWithNonText(tk::ColourValue text, tk::ColourValue ground,
                                                     int characterHeight, bool bold);

}  // namespace huewick
