#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "colour/colour_code.h"

namespace huewick {

// The most colours the list of recent colours keeps.
inline constexpr std::size_t kMaxRecentColours = 20;

// `recent` with `colour` first, an earlier copy of it taken out, and only the newest 20 kept.
[[nodiscard]] std::vector<Channels> WithRecentColour(std::vector<Channels> recent, Channels colour);

// The list as one "#RRGGBB" line a colour, newest first.
[[nodiscard]] std::string RecentColoursText(std::span<const Channels> recent);

// The list in a saved text: each line that is a "#RRGGBB" code in either case (blanks around it
// allowed), in order, without repeats and at most 20; other lines are skipped.
[[nodiscard]] std::vector<Channels> ParseRecentColours(std::string_view text);

}  // namespace huewick
