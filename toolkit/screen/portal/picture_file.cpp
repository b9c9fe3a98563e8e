/*
 * Turns a portal's URI into a local path, reads a file whole into memory, and removes it. The
 * first step works on text alone; reading and removing each check the file anew, so no state
 * passes between calls. A refusal and a system error come back alike, as nullopt or false.
 */
#include "toolkit/screen/portal/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "toolkit/screen/unique_fd.h"

namespace tk::portal {

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kLocalHost = "localhost";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A picture this process may read and remove: a regular file, not a link, and the user's own.
bool OwnRegularFile(const struct stat& info) { return S_ISREG(info.st_mode) && info.st_uid == geteuid(); }

}  // namespace

std::optional<std::string> LocalFileOfUri(std::string_view uri) {
    if (uri.size() < kFileScheme.size()) return std::nullopt;
    for (std::size_t i = 0; i < kFileScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(uri[i])) != kFileScheme[i]) return std::nullopt;
    std::string_view rest = uri.substr(kFileScheme.size());
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && host != kLocalHost) return std::nullopt;
    rest = rest.substr(slash);
    if (rest.find_first_of("?#") != std::string_view::npos) return std::nullopt;
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        // Both digits must lie inside the text: a trailing "%4" is refused. "%20" gives 2 * 16 + 0
        // = 32, a space.
        const int high = i + 2 < rest.size() ? HexDigit(rest[i + 1]) : -1;
        const int low = i + 2 < rest.size() ? HexDigit(rest[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        const char c = static_cast<char>(high * 16 + low);
        // A zero byte would end the path early at c_str(), naming another file.
        if (c == '\0') return std::nullopt;
        path += c;
        // With the loop's own step this passes the whole escape, so nothing is decoded twice:
        // "%2541" becomes "%41".
        i += 2;
    }
    return path;
}

std::optional<std::vector<std::uint8_t>> ReadPictureFile(const std::string& path, std::size_t limit) {
    struct stat before {};
    if (lstat(path.c_str(), &before) != 0 || !OwnRegularFile(before)) return std::nullopt;
    if (static_cast<std::uint64_t>(before.st_size) > limit) return std::nullopt;
    // No link followed, and no wait on a pipe put in the file's place meanwhile.
    UniqueFd file(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    // The path may name another file since lstat, so the checks are repeated on the descriptor
    // actually read.
    struct stat opened {};
    if (!file || fstat(file.Get(), &opened) != 0 || !OwnRegularFile(opened)) return std::nullopt;
    if (static_cast<std::uint64_t>(opened.st_size) > limit) return std::nullopt;
    // The size is fixed here: later growth is ignored, and an empty file gives an empty vector.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(opened.st_size));
    std::size_t have = 0;
    while (have < bytes.size()) {
        const ssize_t got = read(file.Get(), bytes.data() + have, bytes.size() - have);
        if (got < 0 && errno == EINTR) continue;
        // Zero means the file shrank meanwhile; a partial picture is not returned.
        if (got <= 0) return std::nullopt;
        have += static_cast<std::size_t>(got);
    }
    return bytes;
}

bool RemovePictureFile(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !OwnRegularFile(info)) return false;
    return unlink(path.c_str()) == 0;
}

}  // namespace tk::portal
