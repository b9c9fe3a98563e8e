#include "picker/sample_outline.h"

#include <gtest/gtest.h>

namespace huewick {
namespace {

TEST(SampleOutline, SurroundsTheSampledPixelsInTheWindowsLogicalPixels) {
    struct Case {
        const char* name;
        tk::Point pixel;
        SampleSize size;
        double ratio;
        tk::Point origin;
        std::array<tk::Rect, 4> bars;  // top, bottom, left, right
    };
    const Case cases[] = {
        {"3 x 3",
         {100, 50},
         SampleSize::Three,
         1.0,
         {0, 0},
         {tk::Rect{96, 46, 105, 49}, tk::Rect{96, 52, 105, 55}, tk::Rect{96, 49, 99, 52},
          tk::Rect{102, 49, 105, 52}}},
        {"5 x 5 in a window at 10, 20",
         {100, 50},
         SampleSize::Five,
         1.0,
         {10, 20},
         {tk::Rect{85, 25, 96, 28}, tk::Rect{85, 33, 96, 36}, tk::Rect{85, 28, 88, 33},
          tk::Rect{93, 28, 96, 33}}},
        // Screen pixels 1000-1002 across and 800-802 down lie in logical pixels 500-501 and 400-401.
        {"3 x 3 on a screen of two pixels a logical one",
         {1001, 801},
         SampleSize::Three,
         2.0,
         {0, 0},
         {tk::Rect{497, 397, 505, 400}, tk::Rect{497, 402, 505, 405}, tk::Rect{497, 400, 500, 402},
          tk::Rect{502, 400, 505, 402}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SampleOutline(c.pixel, c.size, c.ratio, c.origin), c.bars) << c.name;
}

}  // namespace
}  // namespace huewick
