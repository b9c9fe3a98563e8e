#include "toolkit/pixel_ratio.h"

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

TEST(PixelRatio, EachPixelBelongsToOneLogicalPixelWhoseFirstPixelStartsIt) {
    for (const double ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        for (int x = -4; x < 40; ++x) {
            const Point logical = LogicalOf({x, x}, ratio);
            const Point first = FirstPixelOf(logical, ratio);
            const Point next = FirstPixelOf({logical.x + 1, logical.y + 1}, ratio);
            EXPECT_LE(first.x, x) << ratio << " " << x;
            EXPECT_GT(next.x, x) << ratio << " " << x;
        }
    }
    EXPECT_EQ(LogicalOf({1001, 801}, 2.0), (Point{500, 400}));
    EXPECT_EQ(FirstPixelOf({500, 400}, 2.0), (Point{1000, 800}));
    EXPECT_EQ(LogicalOf({-1, -1}, 2.0), (Point{-1, -1}));
}

}  // namespace
}  // namespace tk
