#include "toolkit/drawing/region.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace tk {

namespace {

// A polygon side that is not horizontal, stored from its upper end down.
struct Edge {
    int top = 0;       // first row whose centre the edge crosses
    int bottom = 0;    // one past the last such row
    double xTop = 0;   // x where the edge leaves row `top`'s upper border
    double slope = 0;  // change of x per row
    int winding = 0;   // +1 going down, -1 going up
};

struct Crossing {
    double x = 0;
    int winding = 0;
};

[[nodiscard]] std::vector<Edge> EdgesOf(const std::vector<Point>& points) {
    std::vector<Edge> edges;
    edges.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        Point from = points[i];
        Point to = points[(i + 1) % points.size()];
        if (from.y == to.y) continue;
        const int winding = from.y < to.y ? 1 : -1;
        if (winding < 0) std::swap(from, to);
        edges.push_back({from.y, to.y, static_cast<double>(from.x),
                         static_cast<double>(to.x - from.x) / static_cast<double>(to.y - from.y), winding});
    }
    return edges;
}

// Adds the pixels of row y whose centres lie strictly between `from` and `to`.
void AddRun(std::vector<Rect>& spans, int y, double from, double to, const Rect& clip) {
    const double first = std::max(std::floor(from - 0.5) + 1.0, static_cast<double>(clip.left));
    const double end = std::min(std::ceil(to - 0.5), static_cast<double>(clip.right));
    if (first >= end) return;
    const int left = static_cast<int>(first);
    const int right = static_cast<int>(end);
    if (!spans.empty() && spans.back().top == y && spans.back().right >= left) {
        spans.back().right = std::max(spans.back().right, right);
        return;
    }
    spans.push_back({left, y, right, y + 1});
}

// Number of pixels at each end of a row, dy2 half-pixels from the ellipse's centre, that lie
// outside the ellipse ew x eh (all in half-pixel units, so the test is exact).
[[nodiscard]] int CornerCut(int dy2, int ew, int eh) {
    const auto rx = static_cast<std::int64_t>(ew);
    const auto ry = static_cast<std::int64_t>(eh);
    const std::int64_t dyTerm = (dy2 * rx) * (dy2 * rx);
    const std::int64_t limit = (rx * ry) * (rx * ry);
    int cut = 0;
    for (std::int64_t dx2 = 1 - rx; dx2 < 0; dx2 += 2, ++cut) {
        if ((dx2 * ry) * (dx2 * ry) + dyTerm <= limit) break;
    }
    return cut;
}

}  // namespace

RegionMask::RegionMask(Size size, std::vector<Rect> spans)
    : size_{std::max(size.width, 0), std::max(size.height, 0)},
      spans_(std::move(spans)),
      rowStart_(static_cast<std::size_t>(size_.height) + 1, 0) {
    std::size_t next = 0;
    for (int y = 0; y <= size_.height; ++y) {
        while (next < spans_.size() && spans_[next].top < y) ++next;
        rowStart_[static_cast<std::size_t>(y)] = next;
    }
}

bool RegionMask::Contains(Point p) const {
    if (p.x < 0 || p.y < 0 || p.x >= size_.width || p.y >= size_.height) return false;
    const auto row = static_cast<std::size_t>(p.y);
    for (std::size_t i = rowStart_[row]; i < rowStart_[row + 1]; ++i) {
        if (spans_[i].Contains(p)) return true;
    }
    return false;
}

Region Region::Polygon(std::vector<Point> points) {
    Region region;
    region.kind = Kind::Polygon;
    region.points = std::move(points);
    return region;
}

Region Region::RoundRect(Rect rect, Size ellipse) {
    Region region;
    region.kind = Kind::RoundRect;
    region.rect = rect;
    region.ellipse = ellipse;
    return region;
}

RegionMask Region::Rasterise(Size window) const {
    const Rect clip{0, 0, std::max(window.width, 0), std::max(window.height, 0)};
    return {window, kind == Kind::Polygon ? PolygonSpans(points, clip) : RoundRectSpans(rect, ellipse, clip)};
}

std::vector<Rect> PolygonSpans(const std::vector<Point>& points, const Rect& clip) {
    std::vector<Rect> spans;
    const std::vector<Edge> edges = EdgesOf(points);
    if (edges.empty() || clip.Empty()) return spans;
    int top = clip.bottom;
    int bottom = clip.top;
    for (const Edge& e : edges) {
        top = std::min(top, e.top);
        bottom = std::max(bottom, e.bottom);
    }
    top = std::max(top, clip.top);
    bottom = std::min(bottom, clip.bottom);

    std::vector<Crossing> crossings;
    crossings.reserve(edges.size());
    for (int y = top; y < bottom; ++y) {
        // Vertices sit on whole rows and centres halfway between, so no centre row meets a vertex.
        const double centre = y + 0.5;
        crossings.clear();
        for (const Edge& e : edges) {
            if (y < e.top || y >= e.bottom) continue;
            crossings.push_back({e.xTop + (centre - e.top) * e.slope, e.winding});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        int winding = 0;
        double runStart = 0;
        for (std::size_t i = 0; i < crossings.size();) {
            const double x = crossings[i].x;
            const int before = winding;
            for (; i < crossings.size() && crossings[i].x == x; ++i) winding += crossings[i].winding;
            if (before == 0 && winding != 0) runStart = x;
            if (before != 0 && winding == 0) AddRun(spans, y, runStart, x, clip);
        }
    }
    return spans;
}

std::vector<Rect> RoundRectSpans(const Rect& rect, Size ellipse, const Rect& clip) {
    std::vector<Rect> spans;
    const Rect shape{rect.left, rect.top, rect.right - 1, rect.bottom - 1};
    if (shape.Empty()) return spans;
    const int ew = std::clamp(ellipse.width, 0, shape.Width());
    const int eh = std::clamp(ellipse.height, 0, shape.Height());
    const int top = std::max(shape.top, clip.top);
    const int bottom = std::min(shape.bottom, clip.bottom);
    for (int y = top; y < bottom; ++y) {
        // In half pixels: the row's centre against the centres of the upper and lower corner ellipses.
        const int centre2 = 2 * y + 1;
        const int upper2 = 2 * shape.top + eh;
        const int lower2 = 2 * shape.bottom - eh;
        int cut = 0;
        if (centre2 < upper2) cut = CornerCut(centre2 - upper2, ew, eh);
        if (centre2 > lower2) cut = CornerCut(centre2 - lower2, ew, eh);
        const int left = std::max(shape.left + cut, clip.left);
        const int right = std::min(shape.right - cut, clip.right);
        if (left < right) spans.push_back({left, y, right, y + 1});
    }
    return spans;
}

}  // namespace tk
