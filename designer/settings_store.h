#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "colour/settings_file.h"

namespace huewick {

// The settings file beside the history file, for this platform and this process's environment.
[[nodiscard]] std::optional<std::filesystem::path> DefaultSettingsPath();

// A window's settings, read once and written to the settings file at each change. Where the file
// cannot be written a setting holds for the run, and that is said once on standard error, whichever
// window's store finds it first.
class SettingsStore {
public:
    // Keeps the settings in `file`; none: in memory only.
    explicit SettingsStore(std::optional<std::filesystem::path> file = std::nullopt);

    // Reads the file's settings, replacing those held.
    void Load();
    // The value of `key`, nothing when it is not set.
    [[nodiscard]] std::optional<std::string> Value(std::string_view key) const;
    // Sets `key` and saves it.
    void Set(std::string_view key, std::string_view value);

private:
    std::optional<std::filesystem::path> file_;
    Settings settings_;
};

}  // namespace huewick
