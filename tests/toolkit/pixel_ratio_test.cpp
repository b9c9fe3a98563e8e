#include "toolkit/screen/pixel_ratio.h"

#include <gtest/gtest.h>

namespace tk {
namespace {

TEST(PixelRatio, LogicalRectanglesCoverEveryPixelTheyTouch) {
    struct Case {
        double ratio;
        Rect logical, pixels;
    };
    for (const Case c : {Case{1.0, {3, 4, 10, 12}, {3, 4, 10, 12}}, Case{2.0, {3, 4, 10, 12}, {6, 8, 20, 24}},
                         Case{1.5, {1, 1, 3, 2}, {1, 1, 5, 3}}, Case{1.5, {0, 0, 2, 2}, {0, 0, 3, 3}},
                         Case{2.0, {-5, -1, 0, 0}, {-10, -2, 0, 0}}}) {
        EXPECT_EQ(PixelsOf(c.logical, c.ratio), c.pixels) << c.ratio;
    }
}

TEST(PixelRatio, PixelRectanglesAreCoveredByTheLogicalPixelsHoldingThem) {
    struct Case {
        double ratio;
        Rect pixels, logical;
    };
    for (const Case c :
         {Case{1.0, {3, 4, 10, 12}, {3, 4, 10, 12}}, Case{2.0, {995, 795, 1005, 805}, {497, 397, 503, 403}},
          Case{2.0, {6, 8, 20, 24}, {3, 4, 10, 12}}, Case{1.5, {1, 1, 5, 3}, {0, 0, 4, 2}},
          Case{2.0, {-3, -3, 1, 1}, {-2, -2, 1, 1}}}) {
        EXPECT_EQ(LogicalCover(c.pixels, c.ratio), c.logical) << c.ratio;
    }
}

// The first pixel of a logical pixel is the first one that starts at or after its left edge, so
// every logical pixel owns at least one pixel and none is shared.
TEST(PixelRatio, EachLogicalPixelStartsAtItsOwnFirstPixel) {
    for (const double ratio : {1.0, 1.1, 1.25, 1.5, 2.0, 3.0}) {
        for (int n = -4; n < 60; ++n) {
            const int first = FirstPixelOf({n, n}, ratio).x;
            const int next = FirstPixelOf({n + 1, n + 1}, ratio).x;
            EXPECT_GE(first, n * ratio - 1e-6) << ratio << " " << n;
            EXPECT_LT(first - 1, n * ratio - 1e-6) << ratio << " " << n;
            EXPECT_GT(next, first) << ratio << " " << n;
        }
    }
    EXPECT_EQ(FirstPixelOf({500, 400}, 2.0), (Point{1000, 800}));
    EXPECT_EQ(FirstPixelOf({1, 1}, 1.5), (Point{2, 2}));
    EXPECT_EQ(FirstPixelOf({50, 50}, 1.1), (Point{55, 55}));  // 1.1 x 50 is 55.00000000000001
}

}  // namespace
}  // namespace tk
