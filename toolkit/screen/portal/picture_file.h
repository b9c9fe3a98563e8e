#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tk::portal {

// The local path a portal's `file` URI names: only an absolute path with no host or "localhost",
// its escapes undone; nothing for any other URI.
[[nodiscard]] std::optional<std::string> LocalFileOfUri(std::string_view uri);

// The bytes of the picture file a portal wrote at `path`, if it is a regular file of this user's,
// not a link, of at most `limit` bytes; read without waiting on anything but the disk.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> ReadPictureFile(const std::string& path,
                                                                       std::size_t limit);

// Removes the picture file at `path` if it is a regular file of this user's (a link is left, and
// what it points to too); whether it did.
bool RemovePictureFile(const std::string& path);

}  // namespace tk::portal
