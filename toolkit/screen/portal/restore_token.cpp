#include "toolkit/screen/portal/restore_token.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace tk::portal {

namespace {

constexpr std::size_t kLongestToken = 256;  // portals hand out UUIDs

}  // namespace

std::filesystem::path RestoreTokenPath() {
    std::filesystem::path folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        folder = config;
    else if (const char* home = std::getenv("HOME"); home && *home == '/')
        folder = std::filesystem::path(home) / ".config";
    else
        return {};
    return folder / "huewick" / "screencast-restore-token";
}

bool PlausibleToken(std::string_view token) {
    return !token.empty() && token.size() <= kLongestToken &&
           std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
           });
}

std::optional<std::string> LoadRestoreToken(const std::filesystem::path& path) {
    if (path.empty()) return std::nullopt;
    std::ifstream in(path);
    std::string token;
    if (!std::getline(in, token) || !PlausibleToken(token)) return std::nullopt;
    return token;
}

bool SaveRestoreToken(const std::filesystem::path& path, std::string_view token) {
    if (path.empty() || !PlausibleToken(token)) return false;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    const std::filesystem::path written = path.string() + ".new";
    {
        std::ofstream out(written, std::ios::trunc);
        if (!out) return false;
        std::filesystem::permissions(
            written, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, error);
        out << token << '\n';
        if (!out.flush()) return false;
    }
    std::filesystem::rename(written, path, error);
    return !error;
}

}  // namespace tk::portal
