#include "toolkit/screen/window_scale.h"

#include <gtest/gtest.h>

namespace tk {
namespace {

struct DpiCase {
    int dpi;
    double ratio;
};

TEST(WindowScaleTest, AResolutionGivesItsRatioAndBack) {
    for (const DpiCase c : {DpiCase{96, 1.0}, DpiCase{120, 1.25}, DpiCase{144, 1.5}, DpiCase{168, 1.75},
                            DpiCase{192, 2.0}, DpiCase{288, 3.0}}) {
        EXPECT_DOUBLE_EQ(RatioOfDpi(c.dpi), c.ratio) << c.dpi;
        EXPECT_EQ(DpiOfRatio(c.ratio), c.dpi) << c.dpi;
    }
    // A system that tells no resolution draws at 96.
    EXPECT_DOUBLE_EQ(RatioOfDpi(0), 1.0);
    EXPECT_DOUBLE_EQ(RatioOfDpi(-144), 1.0);
}

constexpr double kRatios[] = {1.0, 1.25, 1.5, 1.75, 2.0, 2.25, 2.5, 3.0};

// Every screen pixel of a client area belongs to exactly one logical pixel, each logical pixel has
// at least one, and a logical pixel's pixels lie between its two scaled edges.
TEST(WindowScaleTest, EveryScreenPixelLiesInOneLogicalPixel) {
    for (const double ratio : kRatios) {
        int previous = LogicalPixelOf(-200, ratio);
        for (int pixel = -200; pixel < 2000; ++pixel) {
            const int logical = LogicalPixelOf(pixel, ratio);
            ASSERT_LE(ScaledEdge(logical, ratio), pixel) << ratio << " " << pixel;
            ASSERT_GT(ScaledEdge(logical + 1, ratio), pixel) << ratio << " " << pixel;
            ASSERT_TRUE(logical == previous || logical == previous + 1) << ratio << " " << pixel;
            previous = logical;
        }
    }
}

struct RectCase {
    double ratio;
    Rect logical;
    Rect pixels;
};

// Controls that touch in logical pixels touch on the screen, at every ratio: neither a gap nor an
// overlap where two meet.
TEST(WindowScaleTest, TouchingControlsTouchOnTheScreen) {
    for (const RectCase c :
         {RectCase{1.0, {3, 4, 10, 20}, {3, 4, 10, 20}}, RectCase{1.5, {0, 0, 5, 5}, {0, 0, 8, 8}},
          RectCase{1.5, {5, 5, 10, 10}, {8, 8, 15, 15}}, RectCase{1.25, {1, 3, 2, 7}, {1, 4, 3, 9}},
          RectCase{2.0, {-3, 1, 4, 2}, {-6, 2, 8, 4}}}) {
        EXPECT_EQ(ScaledRect(c.logical, c.ratio), c.pixels) << c.ratio;
    }
    for (const double ratio : kRatios)
        for (int edge = -20; edge < 400; ++edge)
            ASSERT_EQ(ScaledRect({0, 0, edge, 1}, ratio).right,
                      ScaledRect({edge, 0, edge + 7, 1}, ratio).left);
}

TEST(WindowScaleTest, AClientAreaIsItsLogicalSizeTimesTheRatioRounded) {
    EXPECT_EQ(ScaledSize({456, 75}, 1.0), (Size{456, 75}));
    EXPECT_EQ(ScaledSize({456, 75}, 1.5), (Size{684, 113}));
    EXPECT_EQ(ScaledSize({456, 75}, 1.25), (Size{570, 94}));
    EXPECT_EQ(ScaledSize({456, 75}, 2.0), (Size{912, 150}));
}

// What a repaint of some screen pixels asks the model to paint: the logical pixels holding them all,
// and no more.
TEST(WindowScaleTest, AnAreaOfScreenPixelsIsHeldByItsLogicalPixels) {
    EXPECT_EQ(LogicalAreaOf({7, 7, 9, 9}, 1.5), (Rect{4, 4, 6, 6}));
    EXPECT_EQ(LogicalAreaOf({0, 0, 684, 113}, 1.5), (Rect{0, 0, 456, 75}));
    EXPECT_EQ(LogicalAreaOf({}, 1.5), Rect{});
    for (const double ratio : kRatios)
        for (int left = 0; left < 40; ++left)
            for (int width = 1; width < 9; ++width) {
                const Rect pixels{left, 2 * left, left + width, 2 * left + width};
                const Rect area = LogicalAreaOf(pixels, ratio);
                const Rect back = ScaledRect(area, ratio);
                ASSERT_EQ(back.Intersect(pixels), pixels) << ratio << " " << left << " " << width;
                // One logical pixel less on either side would leave a pixel out.
                ASSERT_GT(ScaledEdge(area.left + 1, ratio), pixels.left);
                ASSERT_LT(ScaledEdge(area.right - 1, ratio), pixels.right);
            }
}

}  // namespace
}  // namespace tk
