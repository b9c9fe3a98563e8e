#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tk::portal {

// Where the screen cast's restore token is kept: huewick/screencast-restore-token in the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config); empty when neither is known.
[[nodiscard]] std::filesystem::path RestoreTokenPath();
// Whether `token` looks like one a portal hands out: short, of letters, digits, '-' and '_'.
[[nodiscard]] bool PlausibleToken(std::string_view token);
// The kept token, if `path` is a regular file, not a link, of one plausible token's line at most;
// read without waiting on anything but the disk.
[[nodiscard]] std::optional<std::string> LoadRestoreToken(const std::filesystem::path& path);
// Keeps `token` for the next session, readable by the user alone, in place of whatever is at `path`
// (a link there is replaced, not followed); on failure the old token stays. Whether it was written.
bool SaveRestoreToken(const std::filesystem::path& path, std::string_view token);

}  // namespace tk::portal
