#include "rulers/ruler_scale.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <utility>

namespace huewick {
namespace {

constexpr long double kCentimetresPerInch = 2.54L;
constexpr long double kMillimetresPerCentimetre = 10.0L;
constexpr std::string_view kPixelSuffix = " pxl";
constexpr std::string_view kCentimetreSuffix = " cm";
constexpr std::string_view kMillimetreSuffix = " mm";
constexpr std::string_view kInchSuffix = " inch";
constexpr std::string_view kChoicePrefix = " ";
constexpr std::string_view kUnitSeparator = " ";
constexpr std::string_view kResizeHintPrefix = "Resize window => ";
constexpr long double kCentsPerUnit = 100.0L;
constexpr std::size_t kDecimals = 2;
// The integer digits of the largest double, times 100.
constexpr std::size_t kMaxCentDigits = std::numeric_limits<double>::max_exponent10 + 3;

// A double times 100 needs at most 53 + 5 significant bits, so the product is exact here
// and rounding it rounds the exact decimal expansion.
static_assert(std::numeric_limits<long double>::digits >= 58,
              "long double must hold a double times 100 exactly");

[[nodiscard]] bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }

[[nodiscard]] std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

RulerCaptions HorizontalRulerCaptions() { return {"Pixel", "Centimetre", "Milimetre", "Inch"}; }

RulerCaptions VerticalRulerCaptions() { return {"Pixel", "Centimeter", "Milimeter", "Inch"}; }

std::string ReadoutValueText(double value) {
    // Only a resolution at 0 pixels per inch divides by zero.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char digits[kMaxCentDigits];
    const long double cents = std::round(std::fabs(static_cast<long double>(value)) * kCentsPerUnit);
    const auto written = std::to_chars(digits, digits + kMaxCentDigits, cents, std::chars_format::fixed, 0);
    std::string text(digits, written.ptr);
    if (text.size() <= kDecimals) text.insert(0, kDecimals + 1 - text.size(), '0');
    text.insert(text.size() - kDecimals, 1, '.');
    // Every text has at least four characters, so a three-wide field never pads.
    if (value < 0) text.insert(0, 1, '-');
    return text;
}

std::string DeviceLengthText(int span, double pixelRatio) {
    if (pixelRatio == 1.0) return {};
    const long long pixels = std::llround(span * pixelRatio);
    return " (" + std::to_string(pixels) + (std::llabs(pixels) == 1 ? " device pixel)" : " device pixels)");
}

RulerScale::RulerScale(RulerCaptions captions) : captions_(std::move(captions)) {}

void RulerScale::ChooseUnit(std::string_view caption) { unitText_.assign(kChoicePrefix).append(caption); }

void RulerScale::ResolveUnit(int pixelsPerInch) {
    const long double centimetre = pixelsPerInch / kCentimetresPerInch;
    // Each check reads the text as the previous one left it; a stored suffix matches no caption.
    const auto trimmed = [this] { return TrimBlanks(unitText_); };
    const auto use = [this](double pixelsPerUnit, std::string_view suffix) {
        pixelsPerUnit_ = pixelsPerUnit;
        unitText_ = suffix;
    };
    if (trimmed().empty() || trimmed() == captions_.pixel) use(1.0, kPixelSuffix);
    if (trimmed() == captions_.centimetre) use(static_cast<double>(centimetre), kCentimetreSuffix);
    if (trimmed() == captions_.millimetre) {
        use(static_cast<double>(centimetre / kMillimetresPerCentimetre), kMillimetreSuffix);
    }
    if (trimmed() == captions_.inch) use(static_cast<double>(pixelsPerInch), kInchSuffix);
}

const std::string& RulerScale::Measure(int span) {
    const long double value = span / static_cast<long double>(pixelsPerUnit_);
    valueText_ = ReadoutValueText(static_cast<double>(value));
    return valueText_;
}

std::string RulerScale::ReadoutText() const {
    std::string text = valueText_;
    text.append(kUnitSeparator).append(unitText_);
    return text;
}

std::string RulerScale::ResizeHintText() const {
    std::string text(kResizeHintPrefix);
    text.append(ReadoutText());
    return text;
}

}  // namespace huewick
