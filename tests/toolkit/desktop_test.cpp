#include "toolkit/screen/desktop.h"

#include <gtest/gtest.h>

#include <string>

namespace tk {
namespace {

Monitor At(int left, int top, int width, int height) { return {Rect::FromBounds(left, top, width, height)}; }

// Whether some part of `parts` holds `p`, and how many do (they must not overlap).
int Holding(const std::vector<Rect>& parts, Point p) {
    int n = 0;
    for (const Rect& part : parts) n += part.Contains(p) ? 1 : 0;
    return n;
}

struct Desktop {
    std::string name;
    std::vector<Monitor> monitors;
    Rect box;
};

const Desktop kDesktops[] = {
    {"one monitor", {At(0, 0, 1920, 1080)}, {0, 0, 1920, 1080}},
    {"side by side", {At(0, 0, 1280, 1024), At(1280, 0, 1280, 1024)}, {0, 0, 2560, 1024}},
    {"one left of the primary", {At(0, 0, 1920, 1080), At(-1280, 0, 1280, 1024)}, {-1280, 0, 1920, 1080}},
    {"one above, one left",
     {At(0, 0, 1920, 1080), At(0, -1080, 1920, 1080), At(-1024, 200, 1024, 768)},
     {-1024, -1080, 1920, 1080}},
    {"a gap between them", {At(0, 0, 1280, 1024), At(1536, 0, 1024, 768)}, {0, 0, 2560, 1024}},
    {"one inside another (mirrored)", {At(0, 0, 1920, 1080), At(0, 0, 1280, 720)}, {0, 0, 1920, 1080}},
};

TEST(Desktop, TheBoundingBoxHoldsEveryMonitorAndNoMore) {
    for (const Desktop& d : kDesktops) EXPECT_EQ(BoundingBox(d.monitors), d.box) << d.name;
    EXPECT_EQ(BoundingBox({}), Rect{});
}

// Every pixel of the box is either shown by a monitor or in exactly one uncovered part.
TEST(Desktop, UncoveredPartsAreExactlyWhatNoMonitorShows) {
    for (const Desktop& d : kDesktops) {
        const std::vector<Rect> parts = Uncovered(d.box, d.monitors);
        for (int y = d.box.top; y < d.box.bottom; y += 7) {
            for (int x = d.box.left; x < d.box.right; x += 7) {
                bool shown = false;
                for (const Monitor& m : d.monitors) shown = shown || m.pixels.Contains({x, y});
                ASSERT_EQ(Holding(parts, {x, y}), shown ? 0 : 1) << d.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(Desktop, TheGapsOfALayoutAreItsBandsBetweenAndBelow) {
    const std::vector<Monitor> gap = {At(0, 0, 1280, 1024), At(1536, 0, 1024, 768)};
    // Left of the second monitor's column, then under it.
    const std::vector<Rect> parts = Uncovered({0, 0, 2560, 1024}, gap);
    int area = 0;
    for (const Rect& part : parts) area += part.Width() * part.Height();
    EXPECT_EQ(area, 256 * 1024 + 1024 * 256);
    for (const Point p : {Point{1280, 0}, Point{1535, 1023}, Point{1536, 768}, Point{2559, 1023}})
        EXPECT_EQ(Holding(parts, p), 1) << p.x << "," << p.y;
    for (const Point p : {Point{1279, 1023}, Point{1536, 767}, Point{0, 0}}) EXPECT_EQ(Holding(parts, p), 0);
}

TEST(Desktop, AnAreaBeyondTheMonitorsIsUncoveredWhole) {
    const std::vector<Monitor> one = {At(0, 0, 100, 100)};
    EXPECT_EQ(Uncovered({200, 0, 300, 50}, one), (std::vector<Rect>{{200, 0, 300, 50}}));
    EXPECT_TRUE(Uncovered({10, 10, 20, 20}, one).empty());
    EXPECT_TRUE(Uncovered({}, one).empty());
}

// A copy of an area reaching past the monitors, with negative origins: only the pixels no monitor
// shows turn black.
TEST(Desktop, BlackeningLeavesThePixelsThatAMonitorShows) {
    const std::vector<Monitor> monitors = {At(0, 0, 4, 4), At(-4, 2, 4, 2)};
    const Rect area{-4, 0, 4, 4};
    Bitmap copy(area.Width(), area.Height(), kWhite);
    BlackenUncovered(copy, area, monitors);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const bool shown = x >= 0 || y >= 2;
            EXPECT_EQ(copy.Pixel(x - area.left, y - area.top), shown ? kWhite : kBlack) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace tk
