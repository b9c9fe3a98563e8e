#include "picker/sample_outline.h"

#include <gtest/gtest.h>

namespace huewick {
namespace {

// One monitor at 1, the cover its own pixels.
const tk::Cover kPlain{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, 1.0};

TEST(SampleOutline, FramesTheSampledPixelsInTheWindowsLogicalPixelsOutermostFirst) {
    struct Case {
        const char* name;
        tk::Point pixel;
        SampleSize size;
        tk::Cover cover;
        tk::Point origin;
        std::array<tk::Rect, kSampleOutlineFrames> frames;
    };
    const Case cases[] = {
        // Pixels 99-101 across and 49-51 down.
        {"3 x 3",
         {100, 50},
         SampleSize::Three,
         kPlain,
         {0, 0},
         {tk::Rect{96, 46, 105, 55}, tk::Rect{97, 47, 104, 54}, tk::Rect{98, 48, 103, 53}}},
        // Pixels 98-102 across and 48-52 down, in a window whose client area starts at 10, 20.
        {"5 x 5 in a window at 10, 20",
         {100, 50},
         SampleSize::Five,
         kPlain,
         {10, 20},
         {tk::Rect{85, 25, 96, 36}, tk::Rect{86, 26, 95, 35}, tk::Rect{87, 27, 94, 34}}},
        // Screen pixels 1000-1002 across and 800-802 down lie in logical pixels 500-501 and 400-401.
        {"3 x 3 on a screen of two pixels a logical one",
         {1001, 801},
         SampleSize::Three,
         {{0, 0, 960, 540}, {0, 0, 1920, 1080}, 2.0},
         {0, 0},
         {tk::Rect{497, 397, 505, 405}, tk::Rect{498, 398, 504, 404}, tk::Rect{499, 399, 503, 403}}},
        // The same pixels beside a monitor left of the primary, both at 2: the cover lies in the
        // primary's frame, whose logical pixels start at 640 over the desktop's first pixel.
        {"3 x 3 in a cover whose frame starts past its first pixel",
         {1001, 801},
         SampleSize::Three,
         {{640, 0, 2240, 540}, {0, 0, 3200, 1080}, 2.0},
         {640, 0},
         {tk::Rect{497, 397, 505, 405}, tk::Rect{498, 398, 504, 404}, tk::Rect{499, 399, 503, 403}}},
        // At 1.5, with a monitor left of the primary: the cover's pixels 300-302 across and down (screen
        // pixels -981 to -979 and 300 to 302) lie in its logical pixels 200-201.
        {"3 x 3 at 1.5 at a negative origin",
         {-980, 301},
         SampleSize::Three,
         {{-854, 0, 1280, 819}, {-1281, 0, 1920, 1229}, 1.5},
         {-854, 0},
         {tk::Rect{197, 197, 205, 205}, tk::Rect{198, 198, 204, 204}, tk::Rect{199, 199, 203, 203}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SampleOutline(c.pixel, c.size, c.cover, c.origin), c.frames) << c.name;
}

}  // namespace
}  // namespace huewick
