#include "colour/recent_colours_file.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <system_error>

#include "colour/recent_colours.h"

namespace huewick {
namespace {

constexpr std::string_view kFileName = "history.txt";
constexpr std::string_view kXdgFolder = "huewick";
constexpr std::string_view kAppDataFolder = "Huewick";
constexpr std::string_view kTemporarySuffix = ".tmp";

// The variable's value, nothing when it is unset or empty.
[[nodiscard]] std::optional<std::string> NonEmpty(const EnvironmentLookup& lookup, std::string_view name) {
    std::optional<std::string> value = lookup(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

// A name beside `file` that no other save running at the same time picks.
[[nodiscard]] std::filesystem::path TemporaryBeside(const std::filesystem::path& file) {
    std::random_device random;
    std::ostringstream name;
    name << file.filename().string() << '.' << std::hex << random() << kTemporarySuffix;
    return file.parent_path() / name.str();
}

// Whether `text` went whole into a new file at `path`.
[[nodiscard]] bool WriteWhole(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return !out.fail();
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
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return {};
    return ParseRecentColours(text);
}

bool SaveRecentColours(const std::filesystem::path& file, std::span<const Channels> recent) {
    std::error_code error;
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) return false;
    const std::filesystem::path temporary = TemporaryBeside(file);
    if (WriteWhole(temporary, RecentColoursText(recent))) {
        std::filesystem::rename(temporary, file, error);
        if (!error) return true;
    }
    std::filesystem::remove(temporary, error);
    return false;
}

}  // namespace huewick
