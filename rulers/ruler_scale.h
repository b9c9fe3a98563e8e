#pragma once

#include <string>
#include <string_view>

namespace huewick {

// The captions of a ruler's four unit menu items.
struct RulerCaptions {
    std::string pixel;
    std::string centimetre;
    std::string millimetre;
    std::string inch;
};

// The horizontal ruler's unit captions.
[[nodiscard]] RulerCaptions HorizontalRulerCaptions();

// The vertical ruler's unit captions; two differ from the horizontal ruler's.
[[nodiscard]] RulerCaptions VerticalRulerCaptions();

// A value with exactly two decimals and a full stop whatever the locale, halves of its exact
// binary value rounded away from zero; infinities and NaN read as "inf", "-inf" and "nan".
[[nodiscard]] std::string ReadoutValueText(double value);

// What a span of `span` logical pixels measures in the screen's own pixels, as " (138 device
// pixels)", on a screen of `pixelRatio` screen pixels per logical pixel; empty at a ratio of 1.
[[nodiscard]] std::string DeviceLengthText(int span, double pixelRatio);

// One ruler's unit, its pixels per unit and the readout texts built from them. A chosen unit
// takes effect, with the pixels per inch of that moment, at the next resolution.
class RulerScale {
public:
    explicit RulerScale(RulerCaptions captions);

    // Stores the menu caption as the pending unit.
    void ChooseUnit(std::string_view caption);
    // Turns a pending caption (or no unit yet, which means pixels) into the active unit;
    // an active unit or a caption of another ruler is left as it is.
    void ResolveUnit(int pixelsPerInch);
    // Formats `span` pixels in the active unit as the new value text.
    const std::string& Measure(int span);

    // The value text and the unit word, two blanks apart.
    [[nodiscard]] std::string ReadoutText() const;
    // The readout behind the resize post's hint prefix.
    [[nodiscard]] std::string ResizeHintText() const;

    [[nodiscard]] const std::string& UnitText() const { return unitText_; }
    [[nodiscard]] double PixelsPerUnit() const { return pixelsPerUnit_; }
    [[nodiscard]] const std::string& ValueText() const { return valueText_; }

private:
    RulerCaptions captions_;
    std::string unitText_;
    double pixelsPerUnit_ = 1.0;  // pixels until the first resolution
    std::string valueText_;
};

}  // namespace huewick
