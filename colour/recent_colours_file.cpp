#include "colour/recent_colours_file.h"

#include <cstdlib>

#include "colour/recent_colours.h"
#include "colour/whole_file.h"

namespace huewick {
namespace {

constexpr std::string_view kFileName = "history.txt";
constexpr std::string_view kXdgFolder = "huewick";
constexpr std::string_view kAppDataFolder = "Huewick";

// The variable's value, nothing when it is unset or empty.
[[nodiscard]] std::optional<std::string> NonEmpty(const EnvironmentLookup& lookup, std::string_view name) {
    std::optional<std::string> value = lookup(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::filesystem::path> RecentColoursPath(StateConvention convention,
                                                       const EnvironmentLookup& lookup) {
    if (convention == StateConvention::AppData) {
        const std::optional<std::string> appData = NonEmpty(lookup, "APPDATA");
        if (!appData) return std::nullopt;
        return std::filesystem::path(*appData) / kAppDataFolder / kFileName;
    }
    if (const std::optional<std::string> state = NonEmpty(lookup, "XDG_STATE_HOME")) {
        const std::filesystem::path folder(*state);
        if (folder.is_absolute()) return folder / kXdgFolder / kFileName;
    }
    const std::optional<std::string> home = NonEmpty(lookup, "HOME");
    if (!home) return std::nullopt;
    return std::filesystem::path(*home) / ".local" / "state" / kXdgFolder / kFileName;
}

std::optional<std::filesystem::path> DefaultRecentColoursPath() {
    return RecentColoursPath(kPlatformStateConvention,
                             [](std::string_view name) -> std::optional<std::string> {
                                 const char* value = std::getenv(std::string(name).c_str());
                                 if (value == nullptr) return std::nullopt;
                                 return std::string(value);
                             });
}

std::vector<Channels> LoadRecentColours(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadWholeFile(file);
    return text ? ParseRecentColours(*text) : std::vector<Channels>{};
}

bool SaveRecentColours(const std::filesystem::path& file, std::span<const Channels> recent) {
    return WriteWholeFile(file, RecentColoursText(recent));
}

}  // namespace huewick
