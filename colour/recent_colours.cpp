#include "colour/recent_colours.h"

#include <algorithm>
#include <optional>

#include "colour/colour_parse.h"
#include "colour/css_components.h"

namespace huewick {
namespace {

constexpr std::size_t kCodeLength = 7;  // "#RRGGBB"

// The colour of a line that is "#" and six hex digits, blanks around it aside; nothing for another.
[[nodiscard]] std::optional<Channels> CodeOfLine(std::string_view line) {
    const std::string_view code = TrimCssBlanks(line);
    if (code.size() != kCodeLength || code.front() != '#') return std::nullopt;
    const ColourReading reading = ReadColourText(code);
    if (!reading.colour) return std::nullopt;
    return reading.colour->colour;
}

}  // namespace

std::vector<Channels> WithRecentColour(std::vector<Channels> recent, Channels colour) {
    std::erase(recent, colour);
    recent.insert(recent.begin(), colour);
    if (recent.size() > kMaxRecentColours) recent.resize(kMaxRecentColours);
    return recent;
}

std::string RecentColoursText(std::span<const Channels> recent) {
    std::string text;
    for (const Channels& colour : recent) text += ColourCode(colour.red, colour.green, colour.blue) + "\n";
    return text;
}

std::vector<Channels> ParseRecentColours(std::string_view text) {
    std::vector<Channels> recent;
    std::size_t start = 0;
    while (start < text.size() && recent.size() < kMaxRecentColours) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::optional<Channels> colour = CodeOfLine(text.substr(start, end - start));
        start = end + 1;
        if (colour && std::find(recent.begin(), recent.end(), *colour) == recent.end())
            recent.push_back(*colour);
    }
    return recent;
}

}  // namespace huewick
