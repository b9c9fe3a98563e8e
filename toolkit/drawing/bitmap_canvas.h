#pragma once

#include <optional>

#include "toolkit/drawing/bitmap.h"
#include "toolkit/drawing/canvas.h"

namespace tk {

// The source pixel that a stretching copy of `sourceSize` pixels from `sourceStart` onto `destSize`
// pixels shows `offset` pixels into the destination: each source pixel becomes a block, no blending.
[[nodiscard]] constexpr int StretchedSource(int offset, int sourceStart, int sourceSize, int destSize) {
    return sourceStart + static_cast<int>(static_cast<long long>(offset) * sourceSize / destSize);
}

// A canvas that draws into a bitmap, pixel-exact: the headless backend's renderer and the
// reference the pixel tests count against. Text uses the fixed metrics of fixed_text_metrics.h.
class BitmapCanvas final : public Canvas {
public:
    // Draws into `target`, which must outlive the canvas and may change size; until SetViewport
    // the viewport is the whole bitmap.
    explicit BitmapCanvas(Bitmap& target) : target_(target) {}

    void SetViewport(Point origin, Rect clip) override;
    void FillRect(const Rect& r, ColourValue colour) override;
    void FrameRect(const Rect& r, ColourValue colour) override;
    void Line(Point from, Point to, ColourValue colour) override;
    void FillPolygon(const std::vector<Point>& points, ColourValue colour) override;
    void RoundRect(const Rect& r, Size ellipse, ColourValue fill, ColourValue outline) override;
    void DrawBitmap(const Rect& dest, const Bitmap& bitmap, const Rect& source,
                    std::optional<ColourValue> transparent = std::nullopt) override;
    void Text(Point at, std::string_view text, const Font& font) override;

private:
    // The clip in surface coordinates, within the bitmap as it is now.
    [[nodiscard]] Rect Clip() const;
    // Plots one pixel given in origin coordinates, if it lies within the clip.
    void Plot(int x, int y, ColourValue colour);
    // Fills a rectangle given in surface coordinates, already clipped.
    void FillSurface(const Rect& r, ColourValue colour);

    Bitmap& target_;
    Point origin_;
    std::optional<Rect> clip_;  // in surface coordinates; none for the whole bitmap
};

}  // namespace tk
