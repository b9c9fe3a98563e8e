#include "toolkit/screen/portal/restore_token.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "toolkit/screen/unique_fd.h"

namespace tk::portal {

namespace {

constexpr std::size_t kLongestToken = 256;  // portals hand out UUIDs
// The token and its newline: a longer file holds no token, and is not read.
constexpr std::size_t kLongestFile = kLongestToken + 1;

// Retries a read or write cut short by a signal; the bytes done, or -1.
template <typename Transfer>
ssize_t Retrying(Transfer transfer) {
    for (;;) {
        const ssize_t done = transfer();
        if (done >= 0 || errno != EINTR) return done;
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = Retrying([&] { return ::write(fd, bytes.data(), bytes.size()); });
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// `contents` written to a new file beside `path`, only this user's, then put in its place in one
// step: a link or a file left at any name is replaced, never written through, and a failure leaves
// the old token as it was.
bool ReplaceFile(const std::filesystem::path& path, std::string_view contents) {
    std::string temporary = path.string() + ".XXXXXX";
    // Created with O_EXCL (so never through a link) and mode 0600.
    UniqueFd file(::mkostemp(temporary.data(), O_CLOEXEC | O_NOFOLLOW));
    if (!file) return false;
    const bool written = WriteAll(file.Get(), contents) && ::fsync(file.Get()) == 0 &&
                         ::close(file.Release()) == 0 && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!written) ::unlink(temporary.c_str());
    return written;
}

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
    // No link followed, and no wait on a pipe or device put in the token's place.
    UniqueFd file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!file || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uint64_t>(info.st_size) > kLongestFile)
        return std::nullopt;
    std::array<char, kLongestFile> bytes{};
    std::size_t have = 0;
    while (have < bytes.size()) {
        const ssize_t got =
            Retrying([&] { return ::read(file.Get(), bytes.data() + have, bytes.size() - have); });
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        have += static_cast<std::size_t>(got);
    }
    const std::string_view contents(bytes.data(), have);
    const std::string_view token = contents.substr(0, contents.find('\n'));
    if (!PlausibleToken(token)) return std::nullopt;
    return std::string(token);
}

bool SaveRestoreToken(const std::filesystem::path& path, std::string_view token) {
    if (path.empty() || !PlausibleToken(token)) return false;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    return ReplaceFile(path, std::string(token) + '\n');
}

}  // namespace tk::portal
