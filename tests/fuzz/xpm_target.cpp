#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_targets.h"
#include "toolkit/drawing/xpm.h"

namespace tk::fuzz {

namespace {

// Pictures above this only spend the fuzzer's time on clearing memory.
constexpr long long kMostPixels = 1 << 20;
// The null strings added where the values line counts more strings than the input has lines.
constexpr std::size_t kMostMissing = 1 << 16;

// The `index`th blank-separated word of `line` as a whole decimal number, read as the reader reads it.
std::optional<int> NumberAt(std::string_view line, std::size_t index) {
    std::size_t at = 0;
    for (std::size_t word = 0;; ++word) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) return std::nullopt;
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        if (word == index) {
            int value = 0;
            const auto [stop, error] = std::from_chars(line.data() + at, line.data() + end, value);
            if (error != std::errc{} || stop != line.data() + end) return std::nullopt;
            return value;
        }
        at = end;
    }
}

}  // namespace

bool FuzzXpmInput(std::span<const std::uint8_t> input) {
    std::vector<std::string> lines(1);
    for (const std::uint8_t byte : input) {
        if (byte == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(byte);
    }
    std::vector<const char*> strings;
    for (const std::string& line : lines) strings.push_back(line.c_str());

    // The reader trusts the values line's counts of strings: they are made true with null strings,
    // which it must take as rows and colours left out.
    const std::string_view values(strings[0]);
    const std::optional<int> width = NumberAt(values, 0);
    const std::optional<int> height = NumberAt(values, 1);
    const std::optional<int> colours = NumberAt(values, 2);
    if (width && height && colours) {
        if (static_cast<long long>(*width) * *height > kMostPixels) return false;
        const std::size_t needed = 1 + static_cast<std::size_t>(std::max(*colours, 0)) +
                                   static_cast<std::size_t>(std::max(*height, 0));
        if (needed > strings.size() + kMostMissing) return false;
        if (needed > strings.size()) strings.resize(needed, nullptr);
    }

    const XpmPicture picture = ParseXpm(strings.data());
    const auto pixels =
        static_cast<std::size_t>(picture.pixels.Width()) * static_cast<std::size_t>(picture.pixels.Height());
    // One opacity a pixel, and a picture only of the size its values line gives.
    if (picture.opaque.size() != pixels) std::abort();
    if (picture.pixels.Empty()) return false;
    if (picture.pixels.Width() != width || picture.pixels.Height() != height) std::abort();
    return true;
}

}  // namespace tk::fuzz
