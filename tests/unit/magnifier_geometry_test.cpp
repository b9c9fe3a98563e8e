#include "designer/magnifier_geometry.h"

#include <gtest/gtest.h>

namespace huewick {
namespace {

TEST(MagnifierFor, FollowsTheWindowHeight) {
    struct Case {
        int windowHeight;
        tk::Point pointer;
        int frameBottom;
        tk::Rect source;
    } const cases[] = {
        {75, {500, 400}, 74, {495, 395, 505, 405}},
        {152, {500, 400}, 151, {495, 395, 505, 405}},
        // near the screen's corner the square reaches off the screen, unclamped
        {152, {2, 3}, 151, {-3, -2, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowHeight);
        const MagnifierGeometry g = MagnifierFor(c.pointer, c.windowHeight);
        const int h = c.frameBottom;
        EXPECT_EQ(g.frameBottom, h);
        EXPECT_EQ(g.source, c.source);
        EXPECT_EQ(g.source.Width(), 10);
        EXPECT_EQ(g.source.Height(), 10);
        EXPECT_EQ(g.destination, (tk::Rect{456, 1, 548, h}));
        // top edge x 456-548 at y 0, right edge y 0-h at x 548, bottom edge x 548 down to 457
        EXPECT_EQ(g.frame[0].from, (tk::Point{456, 0}));
        EXPECT_EQ(g.frame[0].to, (tk::Point{549, 0}));
        EXPECT_EQ(g.frame[1].from, (tk::Point{548, 0}));
        EXPECT_EQ(g.frame[1].to, (tk::Point{548, h + 1}));
        EXPECT_EQ(g.frame[2].from, (tk::Point{548, h}));
        EXPECT_EQ(g.frame[2].to, (tk::Point{456, h}));
    }
}

TEST(MagnifierFor, PictureIsNinetyTwoWideAndFillsTheFrame) {
    EXPECT_EQ(MagnifierFor({0, 0}, 75).destination.Height(), 73);
    EXPECT_EQ(MagnifierFor({0, 0}, 152).destination.Height(), 150);
    EXPECT_EQ(MagnifierFor({0, 0}, 152).destination.Width(), 92);
}

}  // namespace
}  // namespace huewick
