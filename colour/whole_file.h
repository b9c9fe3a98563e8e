#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace huewick {

// The whole text of `file`; nothing when it is missing or cannot be read.
[[nodiscard]] std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Writes `text` as the whole of `file`, making its folder if need be: written to a temporary file beside
// it and renamed over it, so that a failure or a crash on the way leaves the earlier file as it was.
// Whether it was written.
[[nodiscard]] bool WriteWholeFile(const std::filesystem::path& file, const std::string& text);

}  // namespace huewick
