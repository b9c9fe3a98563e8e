#include "toolkit/screen/desktop_picture.h"

#include <gtest/gtest.h>

#include <string>

namespace tk {
namespace {

// A picture whose every pixel tells where it lies: x in its red, y in its green.
Bitmap Numbered(int width, int height) {
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.SetPixel(x, y, Rgb(x, y, 0));
    return picture;
}

struct Case {
    std::string name;
    Size picture;
    Rect desktop;
    Rect cut;
    Point pixel;     // of the cut
    Point expected;  // the picture's pixel it shows; x < 0 for black
};

const Case kCases[] = {
    {"same density: the pixel itself", {16, 8}, {0, 0, 16, 8}, {0, 0, 16, 8}, {5, 3}, {5, 3}},
    {"same density: a part", {16, 8}, {0, 0, 16, 8}, {4, 2, 8, 6}, {1, 1}, {5, 3}},
    {"twice as dense: the lower right of the four", {32, 16}, {0, 0, 16, 8}, {0, 0, 16, 8}, {5, 3}, {11, 7}},
    {"one and a half as dense", {24, 12}, {0, 0, 16, 8}, {0, 0, 16, 8}, {3, 1}, {5, 2}},
    {"half as dense: pixels repeat", {8, 4}, {0, 0, 16, 8}, {0, 0, 16, 8}, {5, 3}, {2, 1}},
    {"a desktop left of and above the primary", {16, 8}, {-8, -4, 8, 4}, {-8, -4, 8, 4}, {0, 0}, {0, 0}},
    {"a cut right of the picture is black", {16, 8}, {0, 0, 16, 8}, {12, 0, 20, 8}, {6, 0}, {-1, 0}},
    {"a cut above the picture is black", {16, 8}, {0, 0, 16, 8}, {0, -4, 16, 4}, {0, 1}, {-1, 0}},
};

TEST(DesktopPicture, EachScreenPixelShowsThePicturesPixelUnderItsCentre) {
    for (const Case& c : kCases) {
        const DesktopPicture picture(Numbered(c.picture.width, c.picture.height), c.desktop);
        const Bitmap cut = picture.Cut(c.cut);
        ASSERT_EQ(cut.Width(), c.cut.Width()) << c.name;
        ASSERT_EQ(cut.Height(), c.cut.Height()) << c.name;
        const ColourValue expected = c.expected.x < 0 ? kBlack : Rgb(c.expected.x, c.expected.y, 0);
        EXPECT_EQ(cut.Pixel(c.pixel.x, c.pixel.y), expected) << c.name;
    }
}

TEST(DesktopPicture, TheScaleIsThePicturesPixelsPerScreenPixel) {
    const DesktopPicture dense(Bitmap(3840, 2160), {0, 0, 1920, 1080});
    EXPECT_EQ(dense.ScaleX(), 2.0);
    EXPECT_EQ(dense.ScaleY(), 2.0);
    const DesktopPicture fractional(Bitmap(2400, 1350), {0, 0, 1920, 1080});
    EXPECT_EQ(fractional.ScaleX(), 1.25);
    EXPECT_EQ(fractional.ScaleY(), 1.25);
}

TEST(DesktopPicture, AnEmptyPictureCutsToBlack) {
    const DesktopPicture none(Bitmap{}, {0, 0, 16, 8});
    const Bitmap cut = none.Cut({0, 0, 4, 4});
    EXPECT_EQ(cut.Width(), 4);
    EXPECT_EQ(cut.Pixel(2, 2), kBlack);
}

}  // namespace
}  // namespace tk
