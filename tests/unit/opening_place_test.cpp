#include "designer/opening_place.h"

#include <gtest/gtest.h>

#include <string>

namespace huewick {
namespace {

using tk::Rect;

// The main window 456 x 75 centred on its monitor; its toolbar the buttons' strip, x 112 to 452, y 2 to 20.
struct Case {
    const char* name;
    Rect wanted;
    Rect area;
    Rect expected;
};

Rect MainOn(const Rect& area) {
    return Rect::FromBounds(area.left + (area.Width() - 456) / 2, area.top + (area.Height() - 75) / 2, 456,
                            75);
}
Rect ToolbarOf(const Rect& main) { return Rect::FromBounds(main.left + 112, main.top + 2, 340, 18); }

class OpeningPlaceTest : public ::testing::TestWithParam<Case> {};

TEST_P(OpeningPlaceTest, LiesWholeOnTheMainWindowsMonitorClearOfItsToolbar) {
    const Case& c = GetParam();
    const Rect main = MainOn(c.area);
    const Rect toolbar = ToolbarOf(main);
    const Rect place = OpeningPlace(c.wanted, c.area, main, toolbar);
    EXPECT_EQ(place, c.expected);
    EXPECT_EQ(place.Intersect(c.area), place) << "whole on the monitor";
    EXPECT_TRUE(place.Intersect(toolbar).Empty()) << "clear of the toolbar";
    EXPECT_EQ(place.Width(), c.wanted.Width());
    EXPECT_EQ(place.Height(), c.wanted.Height());
}

constexpr Rect kHorizontal = Rect::FromBounds(332, 209, 399, 42);
constexpr Rect kVertical = Rect::FromBounds(205, 111, 40, 188);

INSTANTIATE_TEST_SUITE_P(
    Places, OpeningPlaceTest,
    ::testing::Values(
        // One monitor at the origin: the designed places, which are clear of the main window.
        Case{"horizontal_1280", kHorizontal, Rect::FromBounds(0, 0, 1280, 1024), kHorizontal},
        Case{"vertical_1280", kVertical, Rect::FromBounds(0, 0, 1280, 1024), kVertical},
        // 1280 x 1024 at 2, 640 x 512 logical: the main window at 92, 218; the horizontal ruler moved onto
        // the monitor would cover its toolbar, so it opens below it.
        Case{"horizontal_dense", kHorizontal, Rect::FromBounds(0, 0, 640, 512),
             Rect::FromBounds(241, 293, 399, 42)},
        Case{"vertical_dense", kVertical, Rect::FromBounds(0, 0, 640, 512),
             Rect::FromBounds(205, 293, 40, 188)},
        // A primary that starts at 1280: the designed places taken from its corner.
        Case{"horizontal_right_primary", kHorizontal, Rect::FromBounds(1280, 0, 960, 540),
             Rect::FromBounds(1612, 307, 399, 42)},
        Case{"vertical_right_primary", kVertical, Rect::FromBounds(1280, 0, 960, 540),
             Rect::FromBounds(1485, 111, 40, 188)},
        // A monitor left of and above the origin.
        Case{"vertical_negative", kVertical, Rect::FromBounds(-1280, -1024, 1280, 1024),
             Rect::FromBounds(-1075, -913, 40, 188)},
        // Left on another monitor by the user: brought back onto the main window's.
        Case{"vertical_elsewhere", Rect::FromBounds(2500, 100, 40, 188), Rect::FromBounds(0, 0, 1280, 1024),
             Rect::FromBounds(1240, 100, 40, 188)},
        // A monitor too low for any place above or below the main window: beside it.
        Case{"vertical_low", Rect::FromBounds(500, 111, 40, 188), Rect::FromBounds(0, 0, 1280, 200),
             Rect::FromBounds(868, 12, 40, 188)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace huewick
