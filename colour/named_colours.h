#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "colour/colour_code.h"

namespace huewick {

// One of CSS's named colours.
struct NamedColour {
    std::string_view name;
    Channels colour;
};

// CSS's 148 named colours in alphabetical order.
[[nodiscard]] std::span<const NamedColour> CssNamedColours();

// The colour CSS names `name`, matched in ASCII case-insensitively; nothing for another name.
[[nodiscard]] std::optional<Channels> NamedColourChannels(std::string_view name);

// The alphabetically first CSS name of exactly this colour (so "aqua" rather than "cyan"), or nothing.
[[nodiscard]] std::optional<std::string_view> NameOfColour(Channels colour);

}  // namespace huewick
