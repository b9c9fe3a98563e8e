#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/colour.h"
#include "toolkit/geometry.h"

namespace tk {

// A picture of colour values in rows from the top. Pixels outside read black. Copies share
// their pixels until one of them is changed, so handing a screen-sized picture on is cheap.
// A copy of a high-density screen holds several of its pixels per logical pixel across: its pixel
// ratio, by which windows show it at its logical size.
// A picture may also be held by the platform (a snapshot of the screen kept by the window system):
// a backend may then show the platform's copy; single pixels are asked of it, and the whole picture
// comes over only when first read as rows (or compared, or changed).
class Bitmap {
public:
    // The platform's copy of a picture, freed with the last bitmap that holds it.
    class Native {
    public:
        virtual ~Native() = default;
        // Writes the picture's `width` x `height` pixels, in rows from the top.
        virtual void Fetch(ColourValue* pixels, int width, int height) const = 0;
        // The pixel at (`x`, `y`), inside the picture, without fetching the rest.
        [[nodiscard]] virtual ColourValue Pixel(int x, int y) const = 0;
    };

    Bitmap() = default;
    Bitmap(int width, int height, ColourValue fill = kWhite)
        : width_(width > 0 ? width : 0),
          height_(height > 0 ? height : 0),
          pixels_(std::make_shared<Pixels>(
              Pixels{std::vector<ColourValue>(
                         static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill),
                     nullptr})) {}
    // A picture the platform holds, its pixels fetched when first read as a whole.
    Bitmap(int width, int height, std::shared_ptr<const Native> native)
        : width_(width > 0 ? width : 0),
          height_(height > 0 ? height : 0),
          pixels_(std::make_shared<Pixels>(Pixels{{}, std::move(native)})) {}

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] bool Empty() const { return width_ == 0 || height_ == 0; }
    [[nodiscard]] Rect Bounds() const { return {0, 0, width_, height_}; }
    [[nodiscard]] double PixelRatio() const { return pixelRatio_; }
    void SetPixelRatio(double ratio) { pixelRatio_ = ratio > 0 ? ratio : 1.0; }
    // The size at which the picture shows, in logical pixels.
    [[nodiscard]] Size LogicalSize() const {
        return {static_cast<int>(std::lround(width_ / pixelRatio_)),
                static_cast<int>(std::lround(height_ / pixelRatio_))};
    }

    // The platform's copy, while the picture is unchanged since the platform made it; else nullptr.
    [[nodiscard]] const Native* NativePicture() const { return pixels_ ? pixels_->native.get() : nullptr; }

    [[nodiscard]] ColourValue Pixel(int x, int y) const {
        if (!Inside(x, y)) return kBlack;
        const Pixels& p = *pixels_;
        return p.native && p.values.empty() ? p.native->Pixel(x, y) : p.values[Index(x, y)];
    }
    void SetPixel(int x, int y, ColourValue c) {
        if (Inside(x, y)) Own()[Index(x, y)] = c;
    }
    [[nodiscard]] const ColourValue* Row(int y) const {
        return pixels_ ? Values().data() + Index(0, y) : nullptr;
    }
    // For writing: the pixels stop being shared with copies, and with the platform.
    [[nodiscard]] ColourValue* Row(int y) { return pixels_ ? Own().data() + Index(0, y) : nullptr; }

    friend bool operator==(const Bitmap& a, const Bitmap& b) {
        if (a.width_ != b.width_ || a.height_ != b.height_ || a.pixelRatio_ != b.pixelRatio_) return false;
        return a.pixels_ == b.pixels_ || a.Empty() || a.Values() == b.Values();
    }

private:
    [[nodiscard]] bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    [[nodiscard]] std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    struct Pixels {
        std::vector<ColourValue> values;       // empty until fetched, for a platform's picture
        std::shared_ptr<const Native> native;  // the platform's copy, if any
    };

    // The pixels, fetched from the platform's copy at the first read.
    [[nodiscard]] const std::vector<ColourValue>& Values() const {
        Pixels& p = *pixels_;
        if (p.native && p.values.empty() && !Empty()) {
            p.values.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
            p.native->Fetch(p.values.data(), width_, height_);
        }
        return p.values;
    }
    [[nodiscard]] std::vector<ColourValue>& Own() {
        (void)Values();  // a platform's picture is fetched before it is changed
        if (pixels_.use_count() > 1) pixels_ = std::make_shared<Pixels>(Pixels{pixels_->values, nullptr});
        pixels_->native.reset();
        return pixels_->values;
    }

    int width_ = 0;
    int height_ = 0;
    double pixelRatio_ = 1.0;
    std::shared_ptr<Pixels> pixels_;
};

}  // namespace tk
