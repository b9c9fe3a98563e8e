#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "toolkit/geometry.h"

namespace tk {

// The pixels a line covers, as a box in the same coordinates.
[[nodiscard]] inline Rect LineExtent(Point from, Point to) {
    return {std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1,
            std::max(from.y, to.y) + 1};
}

// The pixels a horizontal or vertical line covers, from `from` to one before `to`; nothing for others.
[[nodiscard]] inline std::optional<Rect> StraightSpan(Point from, Point to) {
    if (from.y == to.y && from.x != to.x)
        return from.x < to.x ? Rect{from.x, from.y, to.x, from.y + 1}
                             : Rect{to.x + 1, from.y, from.x + 1, from.y + 1};
    if (from.x == to.x && from.y != to.y)
        return from.y < to.y ? Rect{from.x, from.y, from.x + 1, to.y}
                             : Rect{from.x, to.y + 1, from.x + 1, from.y + 1};
    return std::nullopt;
}

// A box holding every pixel a filled polygon covers.
[[nodiscard]] inline Rect PolygonExtent(const std::vector<Point>& points) {
    if (points.empty()) return {};
    Rect box{points.front().x, points.front().y, points.front().x, points.front().y};
    for (Point p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

}  // namespace tk
