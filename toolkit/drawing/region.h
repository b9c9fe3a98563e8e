#pragma once

#include <cstddef>
#include <vector>

#include "toolkit/geometry.h"

namespace tk {

// A window's shape as pixels: a pixel is inside when one of its row's runs covers it.
class RegionMask {
public:
    RegionMask() = default;
    // `spans` are runs of height 1 in row order, left to right, not touching, within `size`.
    RegionMask(Size size, std::vector<Rect> spans);

    [[nodiscard]] int Width() const { return size_.width; }
    [[nodiscard]] int Height() const { return size_.height; }
    [[nodiscard]] bool Contains(Point p) const;
    // The mask as horizontal runs, one or more per covered row, in row order.
    [[nodiscard]] const std::vector<Rect>& Spans() const { return spans_; }

private:
    Size size_;
    std::vector<Rect> spans_;
    std::vector<std::size_t> rowStart_;  // index of each row's first run; one more entry at the end
};

// A window's shape as the window states it, so that a backend can also rebuild it natively.
struct Region {
    enum class Kind { Polygon, RoundRect };

    Kind kind = Kind::Polygon;
    std::vector<Point> points;  // Polygon: vertices, filled by the winding rule
    Rect rect;                  // RoundRect: from (left, top) to (right, bottom)
    Size ellipse;               // RoundRect: the corner ellipse's width and height

    [[nodiscard]] static Region Polygon(std::vector<Point> points);
    [[nodiscard]] static Region RoundRect(Rect rect, Size ellipse);

    // The pixels of a window of the given size that the shape covers.
    [[nodiscard]] RegionMask Rasterise(Size window) const;

    friend bool operator==(const Region&, const Region&) = default;
};

// The runs of pixels within `clip` whose centres lie inside the polygon by the non-zero winding
// rule; a centre exactly on the outline counts as inside only where both sides are inside.
[[nodiscard]] std::vector<Rect> PolygonSpans(const std::vector<Point>& points, const Rect& clip);

// The runs of pixels within `clip` of the rounded rectangle from (left, top) to (right, bottom):
// x from left to right - 2, y from top to bottom - 2, each corner cut by the quarter of the
// ellipse inscribed in the corner's ellipse-sized box (pixel centres on the ellipse are inside).
// An ellipse larger than the rectangle is reduced to it.
[[nodiscard]] std::vector<Rect> RoundRectSpans(const Rect& rect, Size ellipse, const Rect& clip);

}  // namespace tk
