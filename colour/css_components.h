#pragma once

#include <array>
#include <string>
#include <string_view>

namespace huewick {

// How one component of a colour function reads: a hue (a number or an angle, in degrees), or a number
// with, when `full` is above 0, a percentage of which 100% means `full`.
struct ComponentRule {
    std::string_view what;  // names it in a reason, as "saturation"
    bool hue = false;
    double full = 0;
    bool numbers = true;  // false when only a percentage will do
};

// The three components of a colour function as their rules read them ("none" as 0), or the reason why
// they could not be read.
struct ComponentsRead {
    std::array<double, 3> values{};
    std::string reason;  // empty when read
};

// Whether `c` is one of CSS's blanks.
[[nodiscard]] bool IsCssBlank(char c);

// The text without CSS blanks at either end.
[[nodiscard]] std::string_view TrimCssBlanks(std::string_view text);

// The lower-case text between the parentheses of `function`: three components in the space syntax with
// an optional "/ alpha", or when `commas` allows, in the comma syntax with an optional fourth alpha; the
// alpha is checked and dropped.
[[nodiscard]] ComponentsRead ReadComponents(std::string_view function, std::string_view inside,
                                            const std::array<ComponentRule, 3>& rules, bool commas);

}  // namespace huewick
