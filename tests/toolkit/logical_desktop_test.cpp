#include "toolkit/screen/logical_desktop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/screen/desktop.h"

namespace tk {
namespace {

Monitor At(int x, int y, int w, int h, double ratio) { return {Rect::FromBounds(x, y, w, h), ratio}; }

TEST(LogicalDesktopTest, AMonitorsLogicalRectangleStartsAtItsFirstPixel) {
    EXPECT_EQ(LogicalGeometry(At(0, 0, 1920, 1200, 2.0)), Rect::FromBounds(0, 0, 960, 600));
    EXPECT_EQ(LogicalGeometry(At(1920, 0, 1280, 1024, 2.0)), Rect::FromBounds(1920, 0, 640, 512));
    EXPECT_EQ(LogicalGeometry(At(-1280, 56, 1280, 1024, 1.5)), Rect::FromBounds(-1280, 56, 853, 683));
}

// A secondary 1280 x 1024 left of the 1920 x 1080 primary, both at 2: the primary's logical pixels
// start at 1280, so a window centred by dividing the whole desktop by 2 (892, 232) lands in no monitor
// and stays on the primary, in whose frame it lies 504 pixels from the left edge.
TEST(LogicalDesktopTest, AWindowIsPlacedInTheFrameOfTheMonitorItIsOn) {
    const std::vector<Monitor> monitors{At(1280, 0, 1920, 1080, 2.0), At(0, 0, 1280, 1024, 2.0)};
    EXPECT_EQ(WindowPixels(monitors, Rect::FromBounds(892, 232, 456, 75), 0),
              Rect::FromBounds(504, 464, 912, 150));
    EXPECT_EQ(WindowPixels(monitors, Rect::FromBounds(1532, 232, 456, 75), 0),
              Rect::FromBounds(1784, 464, 912, 150));
    EXPECT_EQ(WindowPixels(monitors, Rect::FromBounds(100, 50, 40, 40), 1),
              Rect::FromBounds(200, 100, 80, 80));
    EXPECT_EQ(MonitorForWindow(monitors, Rect::FromBounds(100, 50, 40, 40), 0), 1);
    EXPECT_EQ(MonitorForWindow(monitors, Rect::FromBounds(1300, 50, 40, 40), 1), 0);
    // A centre in no monitor's frame leaves the window on the last monitor it meets.
    EXPECT_EQ(MonitorForWindow(monitors, Rect::FromBounds(600, 0, 100, 10), 0), 1);
}

struct CoverCase {
    const char* name;
    std::vector<Monitor> monitors;
    Cover expected;
};

class CoverTest : public ::testing::TestWithParam<CoverCase> {};

// The cover's screen pixels hold the whole desktop, and the window system keeps the window there,
// on one monitor, whichever monitor it was on before.
TEST_P(CoverTest, CoversEveryMonitorOneForOne) {
    const std::vector<Monitor>& monitors = GetParam().monitors;
    const Rect desktop = BoundingBox(monitors);
    const Cover cover = CoverOf(monitors, desktop);
    if (GetParam().expected != Cover{}) {
        EXPECT_EQ(cover, GetParam().expected);
    }
    EXPECT_LE(cover.pixels.left, desktop.left);
    EXPECT_LE(cover.pixels.top, desktop.top);
    EXPECT_GE(cover.pixels.right, desktop.right);
    EXPECT_GE(cover.pixels.bottom, desktop.bottom);
    // A few pixels more at most, where a larger window keeps its place.
    EXPECT_LE(cover.pixels.Width() - desktop.Width(), 8);
    EXPECT_LE(cover.pixels.Height() - desktop.Height(), 8);
    for (int current = -1; current < static_cast<int>(monitors.size()); ++current) {
        const int on = MonitorForWindow(monitors, cover.logical, current);
        ASSERT_GE(on, 0) << "from " << current;
        EXPECT_EQ(monitors[static_cast<std::size_t>(on)].pixelRatio, cover.ratio) << "from " << current;
        EXPECT_EQ(WindowPixels(monitors, cover.logical, on), cover.pixels) << "from " << current;
    }
    // Every corner pixel of every monitor is the pixel under its own logical point.
    for (const Monitor& m : monitors) {
        for (const Point p :
             {Point{m.pixels.left, m.pixels.top}, Point{m.pixels.right - 1, m.pixels.top},
              Point{m.pixels.left, m.pixels.bottom - 1}, Point{m.pixels.right - 1, m.pixels.bottom - 1}}) {
            const Point at = LogicalInCover(cover, p);
            EXPECT_EQ(PixelInCover(cover, at, p), p) << p.x << "," << p.y;
            const Point first = FirstPixelInCover(cover, at);
            EXPECT_LE(first.x, p.x);
            EXPECT_GT(first.x + cover.ratio, p.x);
            EXPECT_EQ(LogicalInCover(cover, first), at);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, CoverTest,
    ::testing::Values(
        CoverCase{"one", {At(0, 0, 1280, 1024, 1.0)}, {{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, 1.0}},
        CoverCase{"one_dense", {At(0, 0, 1280, 1024, 2.0)}, {{0, 0, 640, 512}, {0, 0, 1280, 1024}, 2.0}},
        CoverCase{"secondary_right_dense",
                  {At(0, 0, 1920, 1200, 2.0), At(1920, 0, 1280, 1024, 2.0)},
                  {{0, 0, 1600, 600}, {0, 0, 3200, 1200}, 2.0}},
        CoverCase{"secondary_left_dense",
                  {At(1280, 0, 1920, 1080, 2.0), At(0, 0, 1280, 1024, 2.0)},
                  {{640, 0, 2240, 540}, {0, 0, 3200, 1080}, 2.0}},
        CoverCase{
            "negative_origin_fractional", {At(0, 0, 1920, 1080, 1.5), At(-1280, 200, 1280, 1024, 1.5)}, {}},
        CoverCase{"below_with_gap", {At(0, 0, 1280, 1024, 1.5), At(300, 1100, 1024, 768, 1.5)}, {}},
        CoverCase{"three",
                  {At(1024, 0, 1920, 1080, 2.0), At(0, 0, 1024, 768, 2.0), At(2944, 0, 1280, 1024, 2.0)},
                  {}},
        CoverCase{"mixed_primary_sharper",
                  {At(0, 0, 1920, 1080, 2.0), At(1920, 0, 1280, 1024, 1.0)},
                  {{0, 0, 1600, 540}, {0, 0, 3200, 1080}, 2.0}},
        CoverCase{"mixed_secondary_sharper",
                  {At(0, 0, 1920, 1080, 1.0), At(1920, 0, 1280, 1024, 2.0)},
                  {{0, 0, 3200, 1080}, {0, 0, 3200, 1080}, 1.0}},
        CoverCase{"mixed_duller_left_of_primary",
                  {At(1280, 0, 1920, 1080, 1.5), At(0, 0, 1280, 1024, 1.0)},
                  {{426, 0, 2560, 720}, {-1, 0, 3200, 1080}, 1.5}},
        // Rounding puts the least cover's centre on the seam, where it would change monitors.
        CoverCase{"seam", {At(1920, 960, 640, 960, 1.5), At(1280, 960, 640, 960, 1.5)}, {}},
        CoverCase{
            "mixed_primary_left_of_sharper", {At(0, 0, 1920, 1080, 1.0), At(1920, 0, 1280, 1024, 1.5)}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Three monitors whose frames and scales leave no window covering them all: the primary alone is.
TEST(LogicalDesktopTest, WhereNoWindowCoversEveryMonitorThePrimaryAloneIsCovered) {
    const std::vector<Monitor> monitors{At(2240, 0, 1280, 480, 1.5), At(640, 480, 960, 1200, 2.0),
                                        At(0, 480, 640, 480, 2.0)};
    EXPECT_EQ(CoverOf(monitors, BoundingBox(monitors)),
              (Cover{{2240, 0, 3093, 320}, {2240, 0, 3520, 480}, 1.5, false}));
}

// Away from the point, the pointer's pixel is not taken: the point's first pixel is.
TEST(LogicalDesktopTest, APointerElsewhereGivesThePointsFirstPixel) {
    const Cover cover{{640, 0, 2240, 540}, {0, 0, 3200, 1080}, 2.0};
    EXPECT_EQ(PixelInCover(cover, {2239, 539}, {3199, 1079}), (Point{3199, 1079}));
    EXPECT_EQ(PixelInCover(cover, {2239, 539}, {100, 100}), (Point{3198, 1078}));
    EXPECT_EQ(LogicalInCover(cover, {0, 0}), (Point{640, 0}));
}

}  // namespace
}  // namespace tk
