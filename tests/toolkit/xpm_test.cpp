#include "toolkit/drawing/xpm.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace tk {
namespace {

// clang-format off
const char* const kArrow[] = {
    "4 3 5 1 2 1",
    ". c None",
    "# c #FF8000",
    "w c white",
    "b c black",
    "g c #0f8",
    ".#wb",
    "g..#",
    "bbww",
};

const char* const kTwoChars[] = {
    "3 2 3 2",
    "a. c #102030",
    "b. c None",
    ".a c #A0B0C0",
    "a.b..a",
    ".ab.a.",
};

// Codes of several characters are looked up another way than one-character codes; a code that
// shares its first two characters with a known one is still unknown.
const char* const kThreeChars[] = {
    "3 1 2 3",
    "abc c #102030",
    "ab. c None",
    "ab.abcabx",
};
// clang-format on

struct PixelCase {
    int x;
    int y;
    bool opaque;
    ColourValue colour;  // only checked where opaque
};

void ExpectPixels(const XpmPicture& picture, std::initializer_list<PixelCase> cases) {
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixel " << c.x << "," << c.y);
        EXPECT_EQ(picture.IsOpaque(c.x, c.y), c.opaque);
        if (c.opaque) {
            EXPECT_EQ(picture.pixels.Pixel(c.x, c.y), c.colour);
        }
    }
}

TEST(ParseXpm, ReadsSizeColoursNoneAndHotSpot) {
    const XpmPicture picture = ParseXpm(kArrow);
    ASSERT_EQ(picture.pixels.Width(), 4);
    ASSERT_EQ(picture.pixels.Height(), 3);
    ASSERT_EQ(picture.opaque.size(), 12U);
    EXPECT_EQ(picture.hotSpot, (Point{2, 1}));
    ExpectPixels(picture, {
                              {0, 0, false, 0},
                              {1, 0, true, Rgb(255, 128, 0)},
                              {2, 0, true, kWhite},
                              {3, 0, true, kBlack},
                              {0, 1, true, Rgb(0, 255, 136)},  // #0f8 repeats each digit
                              {1, 1, false, 0},
                              {2, 1, false, 0},
                              {3, 1, true, Rgb(255, 128, 0)},
                              {0, 2, true, kBlack},
                              {3, 2, true, kWhite},
                          });
}

TEST(ParseXpm, PointsOutsideThePictureAreNotOpaque) {
    const XpmPicture picture = ParseXpm(kArrow);
    EXPECT_FALSE(picture.IsOpaque(-1, 0));
    EXPECT_FALSE(picture.IsOpaque(4, 0));
    EXPECT_FALSE(picture.IsOpaque(0, 3));
}

TEST(ParseXpm, ReadsTwoCharactersPerPixelWithoutHotSpot) {
    const XpmPicture picture = ParseXpm(kTwoChars);
    ASSERT_EQ(picture.pixels.Width(), 3);
    ASSERT_EQ(picture.pixels.Height(), 2);
    EXPECT_FALSE(picture.hotSpot.has_value());
    ExpectPixels(picture, {
                              {0, 0, true, Rgb(0x10, 0x20, 0x30)},
                              {1, 0, false, 0},
                              {2, 0, true, Rgb(0xA0, 0xB0, 0xC0)},
                              {0, 1, true, Rgb(0xA0, 0xB0, 0xC0)},
                              {1, 1, false, 0},
                              {2, 1, true, Rgb(0x10, 0x20, 0x30)},
                          });
}

TEST(ParseXpm, ReadsThreeCharactersPerPixelAndUnknownCodesAsOpaqueBlack) {
    const XpmPicture picture = ParseXpm(kThreeChars);
    ASSERT_EQ(picture.pixels.Width(), 3);
    ExpectPixels(picture, {
                              {0, 0, false, 0},
                              {1, 0, true, Rgb(0x10, 0x20, 0x30)},
                              {2, 0, true, kBlack},
                          });
}

TEST(ParseXpm, TakesTheColourOfTheCKeyAmongOtherKeys) {
    const char* const xpm[] = {"2 1 2 1", "x m white c #010203 s edge", "y s c c NONE", "xy"};
    const XpmPicture picture = ParseXpm(xpm);
    ExpectPixels(picture, {{0, 0, true, Rgb(1, 2, 3)}, {1, 0, false, 0}});
}

TEST(ParseXpm, UnusableValuesLineGivesAnEmptyPicture) {
    struct Case {
        const char* values;
    };
    const Case cases[] = {{""},         {"4 3 2"},   {"4 x 2 1"},    {"0 3 1 1"},
                          {"4 -3 1 1"}, {"4 3 1 0"}, {"99999 2 1 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values);
        const char* const xpm[] = {c.values, "a c white", "aaaa", "aaaa", "aaaa"};
        const XpmPicture picture = ParseXpm(xpm);
        EXPECT_TRUE(picture.pixels.Empty());
        EXPECT_TRUE(picture.opaque.empty());
    }
    EXPECT_TRUE(ParseXpm(nullptr).pixels.Empty());
}

TEST(ParseXpm, DamagedColoursAndRowsReadOpaqueBlack) {
    // clang-format off
    const char* const xpm[] = {
        "4 3 4 1 7",     // a lone hot-spot number is no hot spot
        "w c white",
        "u c chartreuse", // a name it does not know
        "k m white",      // no c key
        "h c #12345",     // a malformed number
        "wuhk",
        "wzw",            // an unknown code, then the row ends early
        nullptr,
    };
    // clang-format on
    const XpmPicture picture = ParseXpm(xpm);
    ASSERT_EQ(picture.pixels.Width(), 4);
    EXPECT_FALSE(picture.hotSpot.has_value());
    ExpectPixels(picture, {
                              {0, 0, true, kWhite},
                              {1, 0, true, kBlack},
                              {2, 0, true, kBlack},
                              {3, 0, true, kBlack},
                              {0, 1, true, kWhite},
                              {1, 1, true, kBlack},
                              {2, 1, true, kWhite},
                              {3, 1, true, kBlack},
                              {0, 2, true, kBlack},
                              {3, 2, true, kBlack},
                          });
}

}  // namespace
}  // namespace tk
