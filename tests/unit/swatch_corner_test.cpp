#include "picker/swatch_corner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/screen/desktop.h"

namespace huewick {
namespace {

constexpr tk::Size kSwatch{41, 41};

tk::Monitor At(int x, int y, int w, int h, double ratio) { return {tk::Rect::FromBounds(x, y, w, h), ratio}; }

struct Case {
    const char* name;
    std::vector<tk::Monitor> monitors;  // the primary first
    tk::Point expected;
};

class SwatchCornerTest : public ::testing::TestWithParam<Case> {};

TEST_P(SwatchCornerTest, SitsWhereAMonitorShowsAllOfIt) {
    const std::vector<tk::Monitor>& monitors = GetParam().monitors;
    const tk::Cover cover = tk::CoverOf(monitors, tk::BoundingBox(monitors));
    EXPECT_EQ(SwatchCorner(monitors, cover, kSwatch), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SwatchCornerTest,
    ::testing::Values(
        Case{"one", {At(0, 0, 1280, 1024, 1.0)}, {0, 0}},
        Case{"one_dense", {At(0, 0, 1280, 1024, 2.0)}, {0, 0}},
        // The desktop's corner is the other monitor's, which shows the swatch.
        Case{"left_of_primary_dense", {At(1280, 0, 1920, 1080, 2.0), At(0, 0, 1280, 1024, 2.0)}, {0, 0}},
        // No monitor shows the desktop's corner, above the lower one on the left.
        Case{"left_lower", {At(0, 0, 1920, 1080, 1.0), At(-1280, 56, 1280, 1024, 1.0)}, {1280, 0}},
        Case{"left_lower_fractional", {At(0, 0, 1920, 1080, 1.5), At(-1280, 200, 1280, 1024, 1.5)}, {854, 0}},
        // The corner's monitor is too short for the swatch there.
        Case{"short_corner", {At(0, 60, 1280, 1024, 1.0), At(-200, 0, 200, 30, 1.0)}, {200, 60}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace huewick
