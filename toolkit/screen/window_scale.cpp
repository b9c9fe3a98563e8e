#include "toolkit/screen/window_scale.h"

#include <cmath>

namespace tk {

namespace {

constexpr int kBaseDpi = 96;

// Window systems round scaled lengths half away from zero, as WindowPixels does.
int Nearest(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

double RatioOfDpi(int dpi) { return dpi > 0 ? static_cast<double>(dpi) / kBaseDpi : 1.0; }

int DpiOfRatio(double ratio) { return Nearest(ratio * kBaseDpi); }

int ScaledEdge(int logical, double ratio) { return Nearest(logical * ratio); }

Rect ScaledRect(const Rect& logical, double ratio) {
    return {ScaledEdge(logical.left, ratio), ScaledEdge(logical.top, ratio), ScaledEdge(logical.right, ratio),
            ScaledEdge(logical.bottom, ratio)};
}

Size ScaledSize(Size logical, double ratio) {
    return {ScaledEdge(logical.width, ratio), ScaledEdge(logical.height, ratio)};
}

int LogicalPixelOf(int pixel, double ratio) {
    // The last logical edge at or before the pixel; the quotient is within one of it.
    int logical = static_cast<int>(std::floor(pixel / ratio));
    while (ScaledEdge(logical, ratio) > pixel) --logical;
    while (ScaledEdge(logical + 1, ratio) <= pixel) ++logical;
    return logical;
}

Point LogicalPointOf(Point pixel, double ratio) {
    return {LogicalPixelOf(pixel.x, ratio), LogicalPixelOf(pixel.y, ratio)};
}

Rect LogicalAreaOf(const Rect& pixels, double ratio) {
    if (pixels.Empty()) return {};
    return {LogicalPixelOf(pixels.left, ratio), LogicalPixelOf(pixels.top, ratio),
            LogicalPixelOf(pixels.right - 1, ratio) + 1, LogicalPixelOf(pixels.bottom - 1, ratio) + 1};
}

}  // namespace tk
