#include "toolkit/screen/logical_desktop.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

// Which monitor holds a window's screen pixels: the one holding their centre, monitors left of and
// above the primary too; a window whose centre no monitor shows stays where it was, else on the last
// monitor it meets.
TEST(LogicalDesktopTest, AWindowsPixelsAreOnTheMonitorHoldingTheirCentre) {
    const std::vector<Monitor> monitors{At(0, 0, 2880, 1800, 1.5), At(-1920, -300, 1920, 1080, 1.0),
                                        At(2880, 200, 2560, 1440, 2.0)};
    struct Case {
        Rect pixels;
        int current;
        int expected;
    };
    for (const Case c : {Case{Rect::FromBounds(100, 100, 600, 300), -1, 0},
                         Case{Rect::FromBounds(-700, -250, 600, 300), 0, 1},
                         Case{Rect::FromBounds(-300, 100, 600, 300), 0, 0},
                         Case{Rect::FromBounds(-301, 100, 600, 300), 0, 1},
                         Case{Rect::FromBounds(2700, 300, 600, 300), 0, 2},
                         // The centre in the gap below the left monitor, which it meets.
                         Case{Rect::FromBounds(-1000, 700, 100, 200), 0, 1},
                         // Meeting no monitor at all, it stays put.
                         Case{Rect::FromBounds(-1000, 900, 100, 100), 0, 0},
                         Case{Rect::FromBounds(-1000, 900, 100, 100), -1, -1}}) {
        EXPECT_EQ(MonitorForPixels(monitors, c.pixels, c.current), c.expected)
            << c.pixels.left << "," << c.pixels.top;
    }
}

struct PlaceCase {
    const char* name;
    std::vector<Monitor> monitors;
    Rect logical;  // where the model keeps the window
    int on;        // the monitor that place is in
};

class LogicalPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

// A window the backend placed at its screen pixels reads back as the logical place it was put at, on
// every monitor whatever its scale, also left of and above the primary.
TEST_P(LogicalPlaceTest, TheScreenPixelsOfAPlaceGiveThatPlaceBack) {
    const PlaceCase& c = GetParam();
    ASSERT_EQ(MonitorForWindow(c.monitors, c.logical, -1), c.on);
    const Rect pixels = WindowPixels(c.monitors, c.logical, c.on);
    EXPECT_EQ(MonitorForPixels(c.monitors, pixels, c.on), c.on);
    EXPECT_EQ(LogicalPlace(c.monitors, pixels, c.on), c.logical);
    EXPECT_EQ(LogicalPlace(c.monitors, pixels, -1), c.logical);
}

const std::vector<Monitor> kMixed{At(0, 0, 2880, 1800, 1.5), At(-1920, -300, 1920, 1080, 1.0),
                                  At(2880, 200, 2560, 1440, 2.0), At(0, 1800, 1024, 768, 1.25)};

INSTANTIATE_TEST_SUITE_P(
    Layouts, LogicalPlaceTest,
    ::testing::Values(PlaceCase{"primary_fractional", kMixed, Rect::FromBounds(412, 322, 456, 75), 0},
                      PlaceCase{"primary_odd_place", kMixed, Rect::FromBounds(1, 3, 455, 77), 0},
                      PlaceCase{"left_above_at_one", kMixed, Rect::FromBounds(-1500, -250, 456, 75), 1},
                      PlaceCase{"right_dense", kMixed, Rect::FromBounds(3001, 333, 456, 152), 2},
                      PlaceCase{"below_five_quarters", kMixed, Rect::FromBounds(17, 1811, 399, 42), 3},
                      PlaceCase{"monitor_corner", kMixed, Rect::FromBounds(2880, 200, 40, 188), 2}),
    [](const auto& info) { return std::string(info.param.name); });

struct DpiChangeCase {
    const char* name;
    std::vector<Monitor> monitors;
    Rect suggested;  // the client area's screen pixels in the rectangle the system suggests
    Rect expected;   // the window's logical place there: its logical size kept
};

class DpiChangeTest : public ::testing::TestWithParam<DpiChangeCase> {};

// A window the user moved onto a monitor of another scale, or whose monitor changed its scale, takes
// the rectangle the system suggests: its logical place is read in that monitor's frame and its
// logical size stays; placed there again it covers that rectangle's size, within a pixel of its
// place (a logical pixel there is more than one).
TEST_P(DpiChangeTest, TheSuggestedRectangleKeepsTheLogicalSize) {
    const DpiChangeCase& c = GetParam();
    const Rect place = LogicalPlace(c.monitors, c.suggested, -1);
    EXPECT_EQ(place, c.expected);
    const Rect again = WindowPixels(c.monitors, place, MonitorForWindow(c.monitors, place, -1));
    EXPECT_EQ(again.Width(), c.suggested.Width());
    EXPECT_EQ(again.Height(), c.suggested.Height());
    EXPECT_LE(std::abs(again.left - c.suggested.left), 1);
    EXPECT_LE(std::abs(again.top - c.suggested.top), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DpiChangeTest,
    ::testing::Values(
        // 456 x 75 dragged from the 100 % monitor onto the 150 % primary: 684 x 113 there.
        DpiChangeCase{"onto_fractional", kMixed, Rect::FromBounds(30, 40, 684, 113),
                      Rect::FromBounds(20, 27, 456, 75)},
        // From the primary at 150 % onto the 100 % monitor at a negative origin.
        DpiChangeCase{"onto_negative_origin", kMixed, Rect::FromBounds(-800, -200, 456, 75),
                      Rect::FromBounds(-800, -200, 456, 75)},
        DpiChangeCase{"onto_dense", kMixed, Rect::FromBounds(2900, 210, 912, 150),
                      Rect::FromBounds(2890, 205, 456, 75)},
        // The primary itself changed from 100 % to 150 %: the window grows about its top-left corner.
        DpiChangeCase{"monitor_rescaled",
                      {At(0, 0, 1920, 1080, 1.5)},
                      Rect::FromBounds(618, 483, 684, 113),
                      Rect::FromBounds(412, 322, 456, 75)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tk
