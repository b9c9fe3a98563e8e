#include "picker/sample_outline.h"

#include <gtest/gtest.h>

namespace huewick {
namespace {

TEST(SampleOutline, FramesTheSampledPixelsInTheWindowsLogicalPixelsOutermostFirst) {
    struct Case {
        const char* name;
        tk::Point pixel;
        SampleSize size;
        double ratio;
        tk::Point origin;
        std::array<tk::Rect, kSampleOutlineFrames> frames;
    };
    const Case cases[] = {
        // Pixels 99-101 across and 49-51 down.
        {"3 x 3",
         {100, 50},
         SampleSize::Three,
         1.0,
         {0, 0},
         {tk::Rect{96, 46, 105, 55}, tk::Rect{97, 47, 104, 54}, tk::Rect{98, 48, 103, 53}}},
        // Pixels 98-102 across and 48-52 down, in a window whose client area starts at 10, 20.
        {"5 x 5 in a window at 10, 20",
         {100, 50},
         SampleSize::Five,
         1.0,
         {10, 20},
         {tk::Rect{85, 25, 96, 36}, tk::Rect{86, 26, 95, 35}, tk::Rect{87, 27, 94, 34}}},
        // Screen pixels 1000-1002 across and 800-802 down lie in logical pixels 500-501 and 400-401.
        {"3 x 3 on a screen of two pixels a logical one",
         {1001, 801},
         SampleSize::Three,
         2.0,
         {0, 0},
         {tk::Rect{497, 397, 505, 405}, tk::Rect{498, 398, 504, 404}, tk::Rect{499, 399, 503, 403}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SampleOutline(c.pixel, c.size, c.ratio, c.origin), c.frames) << c.name;
}

}  // namespace
}  // namespace huewick
