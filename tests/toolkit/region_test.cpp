#include "toolkit/drawing/region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace tk {
namespace {

struct PointCase {
    Point p;
    bool inside;
};

void ExpectContains(const RegionMask& mask, std::initializer_list<PointCase> cases) {
    for (const PointCase& c : cases) {
        EXPECT_EQ(mask.Contains(c.p), c.inside) << "at " << c.p.x << "," << c.p.y;
    }
}

// The spans are height-1 runs in row order, apart, inside the mask, and cover exactly Contains.
void ExpectSpansMatchContains(const RegionMask& mask) {
    std::vector<int> cover(static_cast<std::size_t>(mask.Width()) * static_cast<std::size_t>(mask.Height()),
                           0);
    const Rect* previous = nullptr;
    for (const Rect& s : mask.Spans()) {
        ASSERT_EQ(s.Height(), 1);
        ASSERT_LT(s.left, s.right);
        ASSERT_GE(s.left, 0);
        ASSERT_LE(s.right, mask.Width());
        ASSERT_GE(s.top, 0);
        ASSERT_LT(s.top, mask.Height());
        if (previous) {
            ASSERT_TRUE(s.top > previous->top || (s.top == previous->top && s.left > previous->right));
        }
        for (int x = s.left; x < s.right; ++x) ++cover[static_cast<std::size_t>(s.top * mask.Width() + x)];
        previous = &s;
    }
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) {
            ASSERT_EQ(mask.Contains({x, y}), cover[static_cast<std::size_t>(y * mask.Width() + x)] == 1)
                << "at " << x << "," << y;
        }
    }
}

[[nodiscard]] std::vector<Point> HorizontalRuler(int w, int h) {
    return {{15, 0}, {0, 15}, {0, h}, {w, h}, {w, 15}, {w - 15, 0}, {w - 15, h - 12}, {15, h - 12}};
}

[[nodiscard]] std::vector<Point> VerticalRuler(int w, int h) {
    return {{0, 0}, {0, h}, {w - 17, h}, {w, h - 17}, {12, h - 17}, {12, 17}, {w, 17}, {w - 17, 0}};
}

TEST(RegionPolygon, RectangleCoversExactlyItsPixels) {
    const RegionMask mask = Region::Polygon({{0, 0}, {7, 0}, {7, 5}, {0, 5}}).Rasterise({9, 6});
    ASSERT_EQ(mask.Spans().size(), 5U);
    for (int y = 0; y < 5; ++y) EXPECT_EQ(mask.Spans()[static_cast<std::size_t>(y)], (Rect{0, y, 7, y + 1}));
    ExpectContains(mask,
                   {{{0, 0}, true}, {{6, 4}, true}, {{7, 0}, false}, {{0, 5}, false}, {{-1, 0}, false}});
}

TEST(RegionPolygon, IsClippedToTheWindow) {
    const RegionMask mask = Region::Polygon({{-5, -5}, {50, -5}, {50, 50}, {-5, 50}}).Rasterise({4, 3});
    EXPECT_EQ(mask.Width(), 4);
    EXPECT_EQ(mask.Height(), 3);
    ASSERT_EQ(mask.Spans().size(), 3U);
    EXPECT_EQ(mask.Spans()[2], (Rect{0, 2, 4, 3}));
    ExpectContains(mask, {{{3, 2}, true}, {{4, 2}, false}, {{3, 3}, false}});
}

// The pixels next to each 45-degree cut: the one whose centre lies on the cut stays out.
TEST(RegionPolygon, HorizontalRulerAt399x42) {
    const RegionMask mask = Region::Polygon(HorizontalRuler(399, 42)).Rasterise({399, 42});
    ExpectContains(mask, {
                             {{0, 0}, false},   // left post's cut corner
                             {{14, 0}, false},  // the post's tip sits on the cut
                             {{14, 1}, true},    {{13, 1}, false},   {{0, 14}, false},
                             {{1, 14}, true},    {{0, 15}, true},   // below the cut
                             {{15, 0}, false},                      // between the posts
                             {{15, 29}, false},  {{14, 29}, true},  // left post's inner edge
                             {{15, 30}, true},                      // the bar
                             {{200, 10}, false}, {{200, 30}, true},  {{383, 29}, false},
                             {{384, 29}, true},  // right post's inner edge
                             {{384, 0}, false},  {{384, 1}, true},   {{385, 1}, false},
                             {{397, 14}, true},  {{398, 14}, false}, {{398, 15}, true},
                             {{398, 41}, true},  {{0, 41}, true},    {{0, 42}, false},  // outside the window
                             {{399, 41}, false},
                         });
    ExpectSpansMatchContains(mask);
}

TEST(RegionPolygon, VerticalRulerAt40x188) {
    const RegionMask mask = Region::Polygon(VerticalRuler(40, 188)).Rasterise({40, 188});
    ExpectContains(
        mask,
        {
            {{0, 0}, true},     {{22, 0}, true},   {{23, 0}, false},  // on the top arm's cut
            {{27, 5}, true},    {{28, 5}, false},  {{38, 16}, true},   {{39, 16}, false},
            {{39, 17}, false},  // below the top arm
            {{11, 17}, true},   // the spine
            {{12, 17}, false},  {{11, 170}, true}, {{12, 170}, false}, {{38, 171}, true},  // the bottom arm
            {{39, 171}, false}, {{27, 182}, true}, {{28, 182}, false}, {{22, 187}, true},
            {{23, 187}, false}, {{0, 187}, true},
        });
    ExpectSpansMatchContains(mask);
}

// Points of a pentagram's middle are wound twice: non-zero fills them, even-odd would not.
TEST(RegionPolygon, FillsByTheWindingRule) {
    const RegionMask mask =
        Region::Polygon({{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}}).Rasterise({21, 21});
    ExpectContains(mask, {{{10, 10}, true}, {{10, 2}, true}, {{0, 0}, false}, {{10, 19}, false}});
    ExpectSpansMatchContains(mask);
}

// The winding number of (px, py) / 2 around the doubled polygon, or nothing on the outline.
[[nodiscard]] std::optional<int> WindingAt(const std::vector<Point>& points, std::int64_t px,
                                           std::int64_t py) {
    int winding = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point a = points[i];
        const Point b = points[(i + 1) % points.size()];
        const std::int64_t ax = 2 * a.x, ay = 2 * a.y, bx = 2 * b.x, by = 2 * b.y;
        const std::int64_t side = (bx - ax) * (py - ay) - (px - ax) * (by - ay);
        const bool within = std::min(ay, by) <= py && py <= std::max(ay, by) && std::min(ax, bx) <= px &&
                            px <= std::max(ax, bx);
        if (side == 0 && within) return std::nullopt;
        if (ay <= py && by > py && side > 0) ++winding;
        if (by <= py && ay > py && side < 0) --winding;
    }
    return winding;
}

TEST(RegionPolygon, AgreesWithAWindingNumberAtEveryPixelCentre) {
    const std::vector<std::vector<Point>> polygons = {
        {{1, 1}, {30, 4}, {22, 25}, {3, 17}},
        {{15, -4}, {33, 12}, {-6, 20}, {28, 28}, {2, 2}},
        {{0, 0}, {31, 0}, {31, 31}, {0, 31}, {0, 3}, {20, 3}, {20, 20}, {5, 20}, {5, 0}},
        {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}},
        HorizontalRuler(32, 30),
    };
    for (const std::vector<Point>& polygon : polygons) {
        const RegionMask mask = Region::Polygon(polygon).Rasterise({32, 30});
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 32; ++x) {
                const std::optional<int> winding = WindingAt(polygon, 2 * x + 1, 2 * y + 1);
                if (!winding) continue;  // centres on the outline are checked by the tables above
                ASSERT_EQ(mask.Contains({x, y}), *winding != 0) << "at " << x << "," << y;
            }
        }
        ExpectSpansMatchContains(mask);
    }
}

TEST(RegionRoundRect, InfoWindowAt303x218) {
    const RegionMask mask = Region::RoundRect({0, 0, 303, 218}, {70, 70}).Rasterise({303, 218});
    ExpectContains(mask, {
                             {{0, 0}, false},  // the four corners
                             {{301, 0}, false},  {{0, 216}, false},   {{301, 216}, false},
                             {{150, 108}, true}, {{28, 0}, false},  // top edge: where the corner arcs meet it
                             {{29, 0}, true},    {{272, 0}, true},    {{273, 0}, false},
                             {{0, 28}, false},  // left edge
                             {{0, 29}, true},    {{0, 187}, true},    {{0, 188}, false},
                             {{9, 9}, false},  // along the 45-degree diagonal of each arc
                             {{10, 10}, true},   {{291, 206}, true},  {{292, 207}, false},
                             {{301, 108}, true},  // the last column and row the region covers
                             {{150, 216}, true}, {{302, 108}, false}, {{150, 217}, false},
                         });
    ExpectSpansMatchContains(mask);
}

TEST(RegionRoundRect, CoversAllButTheLastColumnAndRow) {
    struct Case {
        Rect rect;
        Size ellipse;
        Rect covered;
        bool cornersCut;  // whether the ellipse takes the covered rectangle's four corner pixels
    };
    const Case cases[] = {
        {{2, 1, 8, 6}, {0, 0}, {2, 1, 7, 5}, false},
        {{2, 1, 8, 6}, {3, 3}, {2, 1, 7, 5}, false},  // the arc passes outside the corner's centre
        {{2, 1, 8, 6}, {4, 4}, {2, 1, 7, 5}, true},
    };
    for (const Case& c : cases) {
        const RegionMask mask = Region::RoundRect(c.rect, c.ellipse).Rasterise({10, 10});
        const Rect& k = c.covered;
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                const bool corner = (x == k.left || x == k.right - 1) && (y == k.top || y == k.bottom - 1);
                EXPECT_EQ(mask.Contains({x, y}), k.Contains({x, y}) && !(c.cornersCut && corner))
                    << "ellipse " << c.ellipse.width << " at " << x << "," << y;
            }
        }
    }
}

TEST(RegionRoundRect, ReducesAnOversizedEllipseToTheRectangle) {
    const RegionMask large = Region::RoundRect({0, 0, 21, 21}, {500, 500}).Rasterise({21, 21});
    const RegionMask circle = Region::RoundRect({0, 0, 21, 21}, {20, 20}).Rasterise({21, 21});
    EXPECT_EQ(large.Spans(), circle.Spans());
    ExpectContains(circle, {{{10, 0}, true}, {{2, 2}, false}, {{3, 3}, true}, {{0, 10}, true}});
}

}  // namespace
}  // namespace tk
