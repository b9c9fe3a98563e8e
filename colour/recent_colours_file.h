#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "colour/colour_code.h"

namespace huewick {

// Where a platform keeps a user's program state.
enum class StateConvention {
    Xdg,      // $XDG_STATE_HOME, else ~/.local/state
    AppData,  // %APPDATA%
};

#ifdef _WIN32
inline constexpr StateConvention kPlatformStateConvention = StateConvention::AppData;
#else
inline constexpr StateConvention kPlatformStateConvention = StateConvention::Xdg;
#endif

// An environment variable's value, nothing when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The history file under `convention`: $XDG_STATE_HOME/huewick/history.txt (an empty or relative
// XDG_STATE_HOME counts as unset), else $HOME/.local/state/huewick/history.txt; or
// %APPDATA%\Huewick\history.txt. Nothing when the variables it needs are unset or empty.
[[nodiscard]] std::optional<std::filesystem::path> RecentColoursPath(StateConvention convention,
                                                                     const EnvironmentLookup& lookup);

// The history file for this platform and this process's environment.
[[nodiscard]] std::optional<std::filesystem::path> DefaultRecentColoursPath();

// The recent colours saved in `file`; none when it is missing or cannot be read.
[[nodiscard]] std::vector<Channels> LoadRecentColours(const std::filesystem::path& file);

// Saves the list in `file`, making its folder if need be: written whole to a temporary file beside
// it and renamed over it, so that a failure or a crash on the way leaves the earlier file as it was.
// Whether it was saved.
[[nodiscard]] bool SaveRecentColours(const std::filesystem::path& file, std::span<const Channels> recent);

}  // namespace huewick
