/*
 * Stores a picture as one contiguous vector, row after row, sized once by the constructor. Pixel
 * and SetPixel check the position before computing an index, so a write outside is dropped. Row
 * skips that check for speed of access to whole lines: its y must lie within the height, and its
 * pointer lasts only as long as the vector's storage.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/colour.h"
#include "toolkit/geometry.h"

namespace tk {

// A picture of colour values in rows from the top. Pixels outside read black.
class Bitmap {
public:
    Bitmap() = default;
    // Negative sizes become 0, so -5 by 10 holds no pixels. pixels_ is sized from the clamped
    // members, which must stay declared before it.
    Bitmap(int width, int height, ColourValue fill = kWhite)
        : width_(width > 0 ? width : 0),
          height_(height > 0 ? height : 0),
          pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] bool Empty() const { return width_ == 0 || height_ == 0; }
    [[nodiscard]] Rect Bounds() const { return {0, 0, width_, height_}; }

    [[nodiscard]] ColourValue Pixel(int x, int y) const {
        return Inside(x, y) ? pixels_[Index(x, y)] : kBlack;
    }
    void SetPixel(int x, int y, ColourValue c) {
        if (Inside(x, y)) pixels_[Index(x, y)] = c;
    }
    [[nodiscard]] const ColourValue* Row(int y) const { return pixels_.data() + Index(0, y); }
    [[nodiscard]] ColourValue* Row(int y) { return pixels_.data() + Index(0, y); }

    friend bool operator==(const Bitmap&, const Bitmap&) = default;

private:
    [[nodiscard]] bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    [[nodiscard]] std::size_t Index(int x, int y) const {
        // Widened before multiplying, so a large picture cannot overflow int.
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<ColourValue> pixels_;
};

}  // namespace tk
