#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace huewick {

// The program's settings: values by key.
using Settings = std::map<std::string, std::string, std::less<>>;

// The settings in a saved text: each "key=value" line, blanks around both taken off; lines without
// "=" or with an empty key are skipped, and a later line wins over an earlier one with its key.
[[nodiscard]] Settings ParseSettings(std::string_view text);

// One "key=value" line a setting, in key order.
[[nodiscard]] std::string SettingsText(const Settings& settings);

// The settings file, settings.txt beside the history file `historyFile`.
[[nodiscard]] std::filesystem::path SettingsPathBeside(const std::filesystem::path& historyFile);

// The settings saved in `file`; none when it is missing or cannot be read.
[[nodiscard]] Settings LoadSettings(const std::filesystem::path& file);

// Sets `key` to `value` in `file`, keeping its other settings, as the history is saved: whole, through
// a temporary file renamed over it. Whether it was saved.
[[nodiscard]] bool SaveSetting(const std::filesystem::path& file, std::string_view key,
                               std::string_view value);

}  // namespace huewick
