#include "colour/colour_code.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace huewick {
namespace {

// Two digits of `value` in the given case, written independently of the code under test.
std::string Pair(int value, bool upper) {
    char text[3];
    std::snprintf(text, sizeof text, upper ? "%02X" : "%02x", value);
    return text;
}

TEST(HexPairValue, ReadsPairsInEitherCaseAroundBlanks) {
    struct Case {
        const char* text;
        int value;
    } const cases[] = {
        {"00", 0},   {"0A", 10},    {"A0", 160},           {"FF", 255},
        {"ff", 255}, {" 7F ", 127}, {"\t\r\n7f\x01", 127}, {"  aB", 171},
    };
    for (const Case& c : cases) EXPECT_EQ(HexPairValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(HexPairValue, TextThatIsNotAPairGivesZero) {
    const char* const cases[] = {"", "   ", "F", "FFF", "0 F", "G0", "0g", "-1", "0x",
                                 // bytes above 127 (here 0xA0, 0xFF) are not blanks
                                 "\240FF", "FF\377"};
    for (const char* text : cases) EXPECT_EQ(HexPairValue(text), 0) << '"' << text << '"';
}

TEST(HexPairValue, EveryChannelValueReadsBack) {
    for (int v = 0; v <= 255; ++v) {
        EXPECT_EQ(HexPairValue(Pair(v, true)), v);
        EXPECT_EQ(HexPairValue(Pair(v, false)), v);
        EXPECT_EQ(HexPairValue(" " + Pair(v, false) + "\t"), v);
    }
}

TEST(ColourCode, WritesSignAndThreeUpperCasePairs) {
    struct Case {
        int r, g, b;
        const char* code;
    } const cases[] = {
        {255, 255, 255, "#FFFFFF"}, {0, 0, 0, "#000000"},       {10, 11, 12, "#0A0B0C"},
        {255, 128, 0, "#FF8000"},   {171, 205, 239, "#ABCDEF"},
    };
    for (const Case& c : cases) EXPECT_EQ(ColourCode(c.r, c.g, c.b), c.code);
}

TEST(ColourCode, EveryChannelValueRoundTripsThroughReadColourCode) {
    for (int v = 0; v <= 255; ++v) {
        // three different values, so a swapped channel shows
        const Channels colour{v, 255 - v, (v * 7) % 256};
        const std::string code = ColourCode(colour.red, colour.green, colour.blue);
        EXPECT_EQ(code, "#" + Pair(colour.red, true) + Pair(colour.green, true) + Pair(colour.blue, true));
        EXPECT_EQ(ReadColourCode(code), colour) << code;
    }
}

TEST(ReadColourCode, AcceptsLowerCaseDigits) {
    EXPECT_EQ(ReadColourCode("#3399cc"), (Channels{51, 153, 204}));
}

TEST(ReadColourCode, ShortTextReadsAsBlackInsteadOfReadingPastTheEnd) {
    EXPECT_EQ(ReadColourCode("#FFFF"), Channels{});
    EXPECT_EQ(ReadColourCode(""), Channels{});
}

TEST(SixDigitColourText, ReadsBlueGreenRed) {
    EXPECT_EQ(SixDigitColourText(tk::Rgb(18, 52, 86)), "563412");
    EXPECT_EQ(SixDigitColourText(tk::Rgb(0, 0, 0)), "000000");
    EXPECT_EQ(SixDigitColourText(tk::Rgb(10, 11, 255)), "FF0B0A");
}

TEST(SplitColourValue, GivesBackTheChannels) {
    EXPECT_EQ(SplitColourValue(tk::Rgb(18, 52, 86)), (Channels{18, 52, 86}));
    for (int v = 0; v <= 255; ++v) {
        const Channels colour{v, (v * 3) % 256, 255 - v};
        EXPECT_EQ(SplitColourValue(tk::Rgb(colour.red, colour.green, colour.blue)), colour);
    }
}

}  // namespace
}  // namespace huewick
