#include "toolkit/drawing/xpm.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <map>
#include <string_view>

namespace tk {

namespace {

// Larger sides come only from a corrupted values line; refusing them keeps the allocation sane.
constexpr int kMaxSide = 16384;
constexpr std::array<std::string_view, 5> kColourKeys = {"c", "m", "s", "g4", "g"};

struct Paint {
    ColourValue colour = kBlack;
    bool opaque = true;
};

struct Header {
    int width = 0;
    int height = 0;
    int colours = 0;
    int charsPerPixel = 0;
    std::optional<Point> hotSpot;
};

[[nodiscard]] bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Splits `text` at blanks into its words.
[[nodiscard]] std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsSpace(text[i])) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// The whole word as a decimal integer, or nothing.
[[nodiscard]] std::optional<int> ToInt(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// The values line, or nothing when it cannot be used.
[[nodiscard]] std::optional<Header> ReadHeader(const char* line) {
    if (line == nullptr) return std::nullopt;
    const std::vector<std::string_view> words = Words(line);
    if (words.size() < 4) return std::nullopt;
    std::array<int, 4> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::optional<int> n = ToInt(words[i]);
        if (!n) return std::nullopt;
        numbers[i] = *n;
    }
    Header header{numbers[0], numbers[1], numbers[2], numbers[3], std::nullopt};
    if (header.width < 1 || header.height < 1 || header.width > kMaxSide || header.height > kMaxSide ||
        header.colours < 0 || header.charsPerPixel < 1) {
        return std::nullopt;
    }
    if (words.size() >= 6) {
        const std::optional<int> x = ToInt(words[4]);
        const std::optional<int> y = ToInt(words[5]);
        if (x && y) header.hotSpot = Point{*x, *y};
    }
    return header;
}

[[nodiscard]] int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

[[nodiscard]] bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// #RGB repeats each digit, as #FFF for white; anything unreadable paints black.
[[nodiscard]] Paint ReadColour(std::string_view value) {
    if (SameLetters(value, "None")) return {kBlack, false};
    if (SameLetters(value, "black")) return {kBlack, true};
    if (SameLetters(value, "white")) return {kWhite, true};
    if (value.size() != 4 && value.size() != 7) return {};
    if (value[0] != '#') return {};
    std::array<int, 6> digits{};
    const std::size_t count = value.size() - 1;
    for (std::size_t i = 0; i < count; ++i) {
        digits[i] = HexDigit(value[i + 1]);
        if (digits[i] < 0) return {};
    }
    if (count == 3) return {Rgb(digits[0] * 17, digits[1] * 17, digits[2] * 17), true};
    return {Rgb(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5]), true};
}

[[nodiscard]] bool IsColourKey(std::string_view word) {
    for (std::string_view key : kColourKeys) {
        if (word == key) return true;
    }
    return false;
}

// The colour after the `c` key of a colour line's keys and values.
[[nodiscard]] Paint ReadColourLine(std::string_view keysAndValues) {
    std::string_view key;
    bool keyHasValue = true;
    for (std::string_view word : Words(keysAndValues)) {
        if (keyHasValue && IsColourKey(word)) {
            key = word;
            keyHasValue = false;
            continue;
        }
        keyHasValue = true;
        // The colours understood are single words, so the first word of the value decides.
        if (key == "c") return ReadColour(word);
    }
    return {};
}

// Each pixel code's paint, keyed by the code's characters.
[[nodiscard]] std::map<std::string_view, Paint> ReadColourTable(const char* const* lines,
                                                                const Header& header) {
    std::map<std::string_view, Paint> table;
    const auto cpp = static_cast<std::size_t>(header.charsPerPixel);
    for (int i = 0; i < header.colours; ++i) {
        const char* line = lines[i];
        if (line == nullptr) continue;
        const std::string_view text(line);
        if (text.size() < cpp) continue;
        table.emplace(text.substr(0, cpp), ReadColourLine(text.substr(cpp)));
    }
    return table;
}

// Each pixel code's paint. The artwork is read at start-up, one lookup per pixel: one-character
// codes, the usual ones, index a table by their byte instead of searching the map.
class PaintTable {
public:
    PaintTable(const char* const* lines, const Header& header)
        : cpp_(static_cast<std::size_t>(header.charsPerPixel)), byCode_(ReadColourTable(lines, header)) {
        if (cpp_ != 1) return;
        for (const auto& [code, paint] : byCode_) byByte_[static_cast<unsigned char>(code[0])] = paint;
    }

    // The paint of the code starting at `code` (cpp characters), or nullptr when it has none.
    [[nodiscard]] const Paint* Find(const char* code) const {
        if (cpp_ == 1) {
            const std::optional<Paint>& paint = byByte_[static_cast<unsigned char>(*code)];
            return paint ? &*paint : nullptr;
        }
        const auto found = byCode_.find(std::string_view(code, cpp_));
        return found == byCode_.end() ? nullptr : &found->second;
    }

private:
    std::size_t cpp_;
    std::map<std::string_view, Paint> byCode_;
    std::array<std::optional<Paint>, 256> byByte_{};
};

}  // namespace

bool XpmPicture::IsOpaque(int x, int y) const {
    if (x < 0 || y < 0 || x >= pixels.Width() || y >= pixels.Height()) return false;
    return opaque[static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.Width()) +
                  static_cast<std::size_t>(x)] != 0;
}

XpmPicture ParseXpm(const char* const* xpm) {
    if (xpm == nullptr) return {};
    const std::optional<Header> header = ReadHeader(xpm[0]);
    if (!header) return {};

    const PaintTable table(xpm + 1, *header);
    XpmPicture picture{
        Bitmap(header->width, header->height, kBlack),
        std::vector<std::uint8_t>(
            static_cast<std::size_t>(header->width) * static_cast<std::size_t>(header->height), 1),
        header->hotSpot};
    const auto cpp = static_cast<std::size_t>(header->charsPerPixel);
    const char* const* rows = xpm + 1 + header->colours;
    const auto width = static_cast<std::size_t>(header->width);
    for (int y = 0; y < header->height; ++y) {
        if (rows[y] == nullptr) continue;
        const std::string_view row(rows[y]);
        ColourValue* colours = picture.pixels.Row(y);
        std::uint8_t* opaque = picture.opaque.data() + static_cast<std::size_t>(y) * width;
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t at = x * cpp;
            if (at + cpp > row.size()) break;
            const Paint* paint = table.Find(row.data() + at);
            if (paint == nullptr) continue;
            colours[x] = paint->colour;
            opaque[x] = paint->opaque ? 1 : 0;
        }
    }
    return picture;
}

}  // namespace tk
