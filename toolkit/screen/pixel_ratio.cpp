#include "toolkit/screen/pixel_ratio.h"

#include <cmath>

namespace tk {

namespace {

// With a fractional ratio a product can miss a whole number by a rounding error (1.1 x 50 is
// 55.00000000000001); the slack keeps it from being rounded past that number.
constexpr double kSlack = 1e-9;

int Down(double v) { return static_cast<int>(std::floor(v + kSlack)); }
int Up(double v) { return static_cast<int>(std::ceil(v - kSlack)); }

}  // namespace

Rect PixelsOf(const Rect& logical, double ratio) {
    return {Down(logical.left * ratio), Down(logical.top * ratio), Up(logical.right * ratio),
            Up(logical.bottom * ratio)};
}

Rect LogicalCover(const Rect& pixels, double ratio) {
    return {Down(pixels.left / ratio), Down(pixels.top / ratio), Up(pixels.right / ratio),
            Up(pixels.bottom / ratio)};
}

Point FirstPixelOf(Point logical, double ratio) { return {Up(logical.x * ratio), Up(logical.y * ratio)}; }

}  // namespace tk
