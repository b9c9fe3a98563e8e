#pragma once

#include <string_view>

namespace huewick::resources {

// The compiled-in XPM picture of a resource ("PIPE", "MAIN_ARTWORK", "GLYPH_BG", ...) by its exact
// name; nullptr when there is no such resource.
[[nodiscard]] const char* const* Find(std::string_view name);

}  // namespace huewick::resources
