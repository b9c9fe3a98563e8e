#include "colour/colour_code.h"

#include <cstddef>

namespace huewick {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr int kNotAPair = 0;
constexpr char kCodeSign = '#';
constexpr std::size_t kColourCodeLength = 7;    // the sign and three pairs
constexpr std::size_t kSixDigitTextLength = 6;  // blue, green and red pairs
constexpr std::size_t kPairLength = 2;

// Codes up to the blank count as blank, read as unsigned so that bytes above 127 stay.
[[nodiscard]] bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }

// The text without its leading and trailing blanks and control characters.
[[nodiscard]] std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
    return text;
}

// The value 0-15 of one hexadecimal digit in either case, or -1.
[[nodiscard]] int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void WritePair(char* out, int value) {
    out[0] = kHexDigits[static_cast<std::size_t>((value >> 4) & 0xF)];
    out[1] = kHexDigits[static_cast<std::size_t>(value & 0xF)];
}

}  // namespace

int HexPairValue(std::string_view text) {
    const std::string_view pair = TrimBlanks(text);
    if (pair.size() != kPairLength) return kNotAPair;
    const int high = DigitValue(pair[0]);
    const int low = DigitValue(pair[1]);
    if (high < 0 || low < 0) return kNotAPair;
    return 16 * high + low;
}

std::string ColourCode(int r, int g, int b) {
    std::string code(kColourCodeLength, kCodeSign);
    WritePair(&code[1], r);
    WritePair(&code[3], g);
    WritePair(&code[5], b);
    return code;
}

std::string SixDigitColourText(tk::ColourValue value) {
    std::string text(kSixDigitTextLength, '0');
    WritePair(&text[0], static_cast<int>(value >> 16));
    WritePair(&text[2], static_cast<int>(value >> 8));
    WritePair(&text[4], static_cast<int>(value));
    return text;
}

Channels SplitColourValue(tk::ColourValue value) {
    const std::string text = SixDigitColourText(value);
    const std::string_view digits = text;
    return {HexPairValue(digits.substr(4, kPairLength)), HexPairValue(digits.substr(2, kPairLength)),
            HexPairValue(digits.substr(0, kPairLength))};
}

Channels ReadColourCode(std::string_view code) {
    if (code.size() < kColourCodeLength) return {};
    return {HexPairValue(code.substr(1, kPairLength)), HexPairValue(code.substr(3, kPairLength)),
            HexPairValue(code.substr(5, kPairLength))};
}

}  // namespace huewick
