#include "colour/colour_formats.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>

#include "colour/css_colour.h"
#include "colour/named_colours.h"

namespace huewick {
namespace {

struct FormatEntry {
    ColourFormat format;
    std::string_view name;
};

constexpr std::array<FormatEntry, 12> kFormats = {{
    {ColourFormat::Hex, "hex"},
    {ColourFormat::HexLower, "hex-lower"},
    {ColourFormat::Rgb, "rgb"},
    {ColourFormat::Hsl, "hsl"},
    {ColourFormat::Hwb, "hwb"},
    {ColourFormat::Lab, "lab"},
    {ColourFormat::Lch, "lch"},
    {ColourFormat::Oklab, "oklab"},
    {ColourFormat::Oklch, "oklch"},
    {ColourFormat::Name, "name"},
    {ColourFormat::Colorref, "colorref"},
    {ColourFormat::Argb, "argb"},
}};

constexpr std::array<ColourFormat, kFormats.size()> kFormatOrder = [] {
    std::array<ColourFormat, kFormats.size()> order{};
    for (std::size_t i = 0; i < kFormats.size(); ++i) order[i] = kFormats[i].format;
    return order;
}();

// Decimals written: two, but four for Oklab's and OKLCh's lightness, axes and chroma, which are
// fractions of about 1. Trailing zeros and a bare point are always dropped ("40%", "80.8", "0").
constexpr int kDecimals = 2;
constexpr int kOkDecimals = 4;
constexpr double kPercent = 100.0;
constexpr std::string_view kFullTurn = "360";

// `value` rounded to `decimals`, trailing zeros and point dropped, and never "-0".
[[nodiscard]] std::string NumberText(double value, int decimals) {
    std::array<char, 64> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                       std::chars_format::fixed, decimals);
    std::string text(digits.data(), written.ptr);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

// A hue in degrees, 0 rather than 360 once rounded, and 0 when the colour's chroma shows as zero.
[[nodiscard]] std::string HueText(double hue, bool achromatic = false) {
    const std::string text = NumberText(hue, kDecimals);
    return achromatic || text == kFullTurn ? "0" : text;
}

// A 0-1 fraction as a percentage, "40%".
[[nodiscard]] std::string PercentText(double fraction) {
    return NumberText(fraction * kPercent, kDecimals) + "%";
}

// A CSS function of three space-separated components, "name(a b c)".
[[nodiscard]] std::string Function(std::string_view name, const std::string& first, const std::string& second,
                                   const std::string& third) {
    return std::string(name) + "(" + first + " " + second + " " + third + ")";
}

// The text with its hex letters in lower case.
[[nodiscard]] std::string LowerCaseText(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// "0x" and eight upper-case digits, most significant first.
[[nodiscard]] std::string LiteralText(std::uint32_t value) {
    std::array<char, 11> text{};
    std::snprintf(text.data(), text.size(), "0x%08X", static_cast<unsigned>(value));
    return text.data();
}

// An LCh or OKLCh function; its hue reads 0 when its chroma does.
[[nodiscard]] std::string PolarText(std::string_view name, const Lch& lch, const std::string& lightness,
                                    int decimals) {
    const std::string chroma = NumberText(lch.chroma, decimals);
    return Function(name, lightness, chroma, HueText(lch.hue, chroma == "0"));
}

}  // namespace

std::span<const ColourFormat> AllColourFormats() { return kFormatOrder; }

std::string_view ColourFormatName(ColourFormat format) {
    for (const FormatEntry& entry : kFormats)
        if (entry.format == format) return entry.name;
    return {};
}

std::optional<ColourFormat> ColourFormatNamed(std::string_view name) {
    for (const FormatEntry& entry : kFormats)
        if (entry.name == name) return entry.format;
    return std::nullopt;
}

std::optional<std::string> ColourText(Channels colour, ColourFormat format) {
    const Rgb rgb = RgbOf(colour);
    const auto r = static_cast<std::uint32_t>(colour.red & 0xFF);
    const auto g = static_cast<std::uint32_t>(colour.green & 0xFF);
    const auto b = static_cast<std::uint32_t>(colour.blue & 0xFF);
    switch (format) {
        case ColourFormat::Hex:
            return ColourCode(colour.red, colour.green, colour.blue);
        case ColourFormat::HexLower:
            return LowerCaseText(ColourCode(colour.red, colour.green, colour.blue));
        case ColourFormat::Rgb:
            return Function("rgb", std::to_string(r), std::to_string(g), std::to_string(b));
        case ColourFormat::Hsl: {
            const Hsl hsl = HslOf(rgb);
            return Function("hsl", HueText(hsl.hue), PercentText(hsl.saturation), PercentText(hsl.lightness));
        }
        case ColourFormat::Hwb: {
            const Hwb hwb = HwbOf(rgb);
            return Function("hwb", HueText(hwb.hue), PercentText(hwb.whiteness), PercentText(hwb.blackness));
        }
        case ColourFormat::Lab: {
            const Lab lab = CieLabOf(rgb);
            return Function("lab", NumberText(lab.lightness, kDecimals) + "%", NumberText(lab.a, kDecimals),
                            NumberText(lab.b, kDecimals));
        }
        case ColourFormat::Lch: {
            const Lch lch = PolarOf(CieLabOf(rgb));
            return PolarText("lch", lch, NumberText(lch.lightness, kDecimals) + "%", kDecimals);
        }
        case ColourFormat::Oklab: {
            const Lab oklab = OklabOf(rgb);
            return Function("oklab", NumberText(oklab.lightness, kOkDecimals),
                            NumberText(oklab.a, kOkDecimals), NumberText(oklab.b, kOkDecimals));
        }
        case ColourFormat::Oklch: {
            const Lch oklch = PolarOf(OklabOf(rgb));
            return PolarText("oklch", oklch, NumberText(oklch.lightness, kOkDecimals), kOkDecimals);
        }
        case ColourFormat::Name: {
            const std::optional<std::string_view> name = NameOfColour(colour);
            if (!name) return std::nullopt;
            return std::string(*name);
        }
        case ColourFormat::Colorref:
            return LiteralText(r | g << 8 | b << 16);
        case ColourFormat::Argb:
            return LiteralText(0xFF000000u | r << 16 | g << 8 | b);
    }
    return std::nullopt;
}

}  // namespace huewick
