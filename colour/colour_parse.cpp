#include "colour/colour_parse.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "colour/css_colour.h"
#include "colour/css_components.h"
#include "colour/gamut_map.h"
#include "colour/named_colours.h"

namespace huewick {
namespace {

constexpr std::string_view kNotAColour = "not a colour: ";
constexpr double kChannelMax = 255.0;
constexpr double kPercent = 100.0;
constexpr std::size_t kLiteralDigits = 8;
constexpr std::uint32_t kColorrefTop = 0x00;
constexpr std::uint32_t kArgbTop = 0xFF;

// What 100% stands for in each component that takes a percentage.
constexpr double kLabLightnessFull = 100.0;
constexpr double kLabAxisFull = 125.0;
constexpr double kLchChromaFull = 150.0;
constexpr double kOkLightnessFull = 1.0;
constexpr double kOkAxisFull = 0.4;

constexpr ComponentRule kHue{"hue", true};

// A reading with no colour and `why`, prefixed so it reads as a sentence on its own.
[[nodiscard]] ColourReading Failure(std::string_view why) {
    return {std::nullopt, std::string(kNotAColour) + std::string(why)};
}

// A reading of `colour`.
[[nodiscard]] ColourReading Success(Channels colour, bool mapped = false) {
    return {ReadColour{colour, mapped}, {}};
}

// The text with ASCII capitals made small; CSS keywords and hex digits ignore case.
[[nodiscard]] std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Whether `c` is a lower-case hex digit, or a small letter; the text is lower-cased first.
[[nodiscard]] bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
[[nodiscard]] bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }

// The value of lower-case hex digits already checked.
[[nodiscard]] std::uint32_t HexValue(std::string_view digits) {
    std::uint32_t value = 0;
    for (char c : digits) value = value << 4 | static_cast<std::uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
    return value;
}

// A percentage as a fraction, clamped to 0-1.
[[nodiscard]] double Fraction(double percentage) { return std::clamp(percentage / kPercent, 0.0, 1.0); }

// The OKLCh colour brought into sRGB, as 8-bit channels.
[[nodiscard]] ColourReading Mapped(const Lch& oklch) {
    const GamutMapped inside = MapIntoSrgb(oklch);
    return Success(ChannelsOf(inside.rgb), inside.mapped);
}

// rgb() or rgba(): channels 0-255 or percentages, clamped and rounded.
[[nodiscard]] ColourReading ReadRgb(std::string_view name, std::string_view inside) {
    const ComponentRule channel{"a channel", false, kChannelMax};
    const ComponentsRead read = ReadComponents(name, inside, {channel, channel, channel}, true);
    if (!read.reason.empty()) return Failure(read.reason);
    const auto value = [](double c) {
        return static_cast<int>(std::lround(std::clamp(c, 0.0, kChannelMax)));
    };
    return Success({value(read.values[0]), value(read.values[1]), value(read.values[2])});
}

// hsl() or hsla().
[[nodiscard]] ColourReading ReadHsl(std::string_view name, std::string_view inside) {
    // The older comma syntax keeps its percent signs; the space syntax also takes plain numbers.
    const bool numbers = inside.find(',') == std::string_view::npos;
    const ComponentsRead read = ReadComponents(name, inside,
                                               {kHue, ComponentRule{"saturation", false, kPercent, numbers},
                                                ComponentRule{"lightness", false, kPercent, numbers}},
                                               true);
    if (!read.reason.empty()) return Failure(read.reason);
    return Success(
        ChannelsOf(RgbOf(Hsl{read.values[0], Fraction(read.values[1]), Fraction(read.values[2])})));
}

// hwb(), which has no comma syntax.
[[nodiscard]] ColourReading ReadHwb(std::string_view name, std::string_view inside) {
    const ComponentsRead read = ReadComponents(
        name, inside,
        {kHue, ComponentRule{"whiteness", false, kPercent}, ComponentRule{"blackness", false, kPercent}},
        false);
    if (!read.reason.empty()) return Failure(read.reason);
    return Success(
        ChannelsOf(RgbOf(Hwb{read.values[0], Fraction(read.values[1]), Fraction(read.values[2])})));
}

// lab() or lch(): CIE Lightness 0-100, taken into Oklch for the gamut mapping.
[[nodiscard]] ColourReading ReadCieLab(std::string_view name, std::string_view inside, bool polar) {
    const ComponentRule lightness{"lightness", false, kLabLightnessFull};
    const ComponentRule axis{"an axis", false, kLabAxisFull};
    const ComponentRule chroma{"chroma", false, kLchChromaFull};
    const ComponentsRead read =
        ReadComponents(name, inside, {lightness, polar ? chroma : axis, polar ? kHue : axis}, false);
    if (!read.reason.empty()) return Failure(read.reason);
    const auto [l, second, third] = read.values;
    const double clampedL = std::clamp(l, 0.0, kLabLightnessFull);
    const Lab lab =
        polar ? RectangularOf(Lch{clampedL, std::max(second, 0.0), third}) : Lab{clampedL, second, third};
    return Mapped(PolarOf(OklabOf(RgbOfCieLab(lab))));
}

// oklab() or oklch(): lightness 0-1.
[[nodiscard]] ColourReading ReadOklab(std::string_view name, std::string_view inside, bool polar) {
    const ComponentRule lightness{"lightness", false, kOkLightnessFull};
    const ComponentRule axis{"an axis", false, kOkAxisFull};
    const ComponentRule chroma{"chroma", false, kOkAxisFull};
    const ComponentsRead read =
        ReadComponents(name, inside, {lightness, polar ? chroma : axis, polar ? kHue : axis}, false);
    if (!read.reason.empty()) return Failure(read.reason);
    const auto [l, second, third] = read.values;
    const double clampedL = std::clamp(l, 0.0, kOkLightnessFull);
    return Mapped(polar ? Lch{clampedL, std::max(second, 0.0), third}
                        : PolarOf(Lab{clampedL, second, third}));
}

// The function `name` with `inside` between its parentheses.
[[nodiscard]] ColourReading ReadFunction(std::string_view name, std::string_view inside) {
    if (name == "rgb" || name == "rgba") return ReadRgb(name, inside);
    if (name == "hsl" || name == "hsla") return ReadHsl(name, inside);
    if (name == "hwb") return ReadHwb(name, inside);
    if (name == "lab" || name == "lch") return ReadCieLab(name, inside, name == "lch");
    if (name == "oklab" || name == "oklch") return ReadOklab(name, inside, name == "oklch");
    return Failure("unknown function '" + std::string(name) + "()'");
}

// The digits after "#".
[[nodiscard]] ColourReading ReadHex(std::string_view digits) {
    const auto count =
        static_cast<std::size_t>(std::find_if_not(digits.begin(), digits.end(), IsHexDigit) - digits.begin());
    if (count < digits.size()) {
        if (IsCssBlank(digits[count])) return Failure("unexpected text after the colour");
        return Failure("'" + std::string(1, digits[count]) + "' is not a hex digit");
    }
    switch (count) {
        case 3:
        case 4: {
            const auto doubled = [&](std::size_t i) {
                return static_cast<int>(HexValue(digits.substr(i, 1)) * 0x11);
            };
            return Success({doubled(0), doubled(1), doubled(2)});
        }
        case 6:
        case 8: {
            const auto pair = [&](std::size_t i) { return static_cast<int>(HexValue(digits.substr(i, 2))); };
            return Success({pair(0), pair(2), pair(4)});
        }
        default:
            return Failure("expected 3, 4, 6 or 8 hex digits");
    }
}

// The digits after "0x": only the two literals this program writes, told apart by their top byte.
[[nodiscard]] ColourReading ReadLiteral(std::string_view digits) {
    if (digits.size() != kLiteralDigits || !std::all_of(digits.begin(), digits.end(), IsHexDigit))
        return Failure("a 0x literal has 8 hex digits");
    const std::uint32_t value = HexValue(digits);
    const auto byte = [&](int shift) { return static_cast<int>((value >> shift) & 0xFF); };
    const std::uint32_t top = value >> 24;
    if (top == kColorrefTop) return Success({byte(0), byte(8), byte(16)});
    if (top == kArgbTop) return Success({byte(16), byte(8), byte(0)});
    return Failure("a 0x literal is 0x00BBGGRR (COLORREF) or 0xFFRRGGBB (ARGB)");
}

// A colour name or a function, the text starting with a letter.
[[nodiscard]] ColourReading ReadWord(std::string_view text) {
    const auto length =
        static_cast<std::size_t>(std::find_if_not(text.begin(), text.end(), IsLetter) - text.begin());
    const std::string_view word = text.substr(0, length);
    const std::string_view rest = text.substr(length);
    if (rest.empty()) {
        const std::optional<Channels> named = NamedColourChannels(word);
        if (!named) return Failure("unknown colour name '" + std::string(word) + "'");
        return Success(*named);
    }
    if (rest.front() != '(') {
        if (IsCssBlank(rest.front())) return Failure("unexpected text after the colour");
        return Failure("unknown colour name '" + std::string(text) + "'");
    }
    const std::size_t close = rest.find(')');
    if (close == std::string_view::npos) return Failure("missing ')'");
    if (close + 1 < rest.size()) return Failure("unexpected text after ')'");
    return ReadFunction(word, rest.substr(1, close - 1));
}

}  // namespace

ColourReading ReadColourText(std::string_view text) {
    const std::string lower = LowerAscii(TrimCssBlanks(text));
    const std::string_view colour = lower;
    if (colour.empty()) return Failure("the text is empty");
    if (colour.front() == '#') return ReadHex(colour.substr(1));
    if (colour.starts_with("0x")) return ReadLiteral(colour.substr(2));
    // No CSS name is made of hex digits alone, so such a text is a code missing its sign.
    if (std::all_of(colour.begin(), colour.end(), IsHexDigit)) return Failure("a hex code starts with '#'");
    if (IsLetter(colour.front())) return ReadWord(colour);
    return Failure("expected a hex code, a colour function or a colour name");
}

}  // namespace huewick
