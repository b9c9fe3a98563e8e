#include "rulers/ruler_regions.h"

#include <gtest/gtest.h>

#include <vector>

namespace huewick {
namespace {

using Polygon = std::vector<tk::Point>;

TEST(HorizontalRulerPolygon, IsAUWithCutOuterCorners) {
    EXPECT_EQ(HorizontalRulerPolygon(399, 42),
              (Polygon{{15, 0}, {0, 15}, {0, 42}, {399, 42}, {399, 15}, {384, 0}, {384, 30}, {15, 30}}));
    // the narrowest ruler: the two posts touch
    EXPECT_EQ(HorizontalRulerPolygon(30, 42),
              (Polygon{{15, 0}, {0, 15}, {0, 42}, {30, 42}, {30, 15}, {15, 0}, {15, 30}, {15, 30}}));
}

TEST(VerticalRulerPolygon, IsABracketWithCutOuterCorners) {
    EXPECT_EQ(VerticalRulerPolygon(40, 188),
              (Polygon{{0, 0}, {0, 188}, {23, 188}, {40, 171}, {12, 171}, {12, 17}, {40, 17}, {23, 0}}));
    // the lowest ruler: the two arms touch
    EXPECT_EQ(VerticalRulerPolygon(40, 34),
              (Polygon{{0, 0}, {0, 34}, {23, 34}, {40, 17}, {12, 17}, {12, 17}, {40, 17}, {23, 0}}));
}

}  // namespace
}  // namespace huewick
