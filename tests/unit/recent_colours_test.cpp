/*
 * Checks the list of recent colours and its text form. WithRecentColour gives back the list with a
 * colour at the front, which the tests feed into the next call; RecentColoursText and
 * ParseRecentColours turn a list into lines of codes and back.
 */
#include "colour/recent_colours.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace huewick {
namespace {

constexpr Channels kA{0x12, 0x34, 0x56};
constexpr Channels kB{0xAB, 0xCD, 0xEF};

// A colour for each number, all of them different.
Channels Numbered(int n) { return {n, 255 - n, (n * 7) % 256}; }

TEST(WithRecentColour, PutsTheNewestFirstAndMovesARepeatToTheFront) {
    std::vector<Channels> recent;
    recent = WithRecentColour(recent, kA);
    recent = WithRecentColour(recent, kB);
    EXPECT_EQ(recent, (std::vector<Channels>{kB, kA}));
    recent = WithRecentColour(recent, kA);
    EXPECT_EQ(recent, (std::vector<Channels>{kA, kB}));
    // Adding the colour that is already in front changes nothing.
    recent = WithRecentColour(recent, kA);
    EXPECT_EQ(recent, (std::vector<Channels>{kA, kB}));
}

TEST(WithRecentColour, KeepsTheTwentyNewest) {
    std::vector<Channels> recent;
    // One colour more than the list keeps, so number 1 drops off the end: index 0 holds 21 and
    // index 19 holds 2.
    for (int n = 1; n <= 21; ++n) recent = WithRecentColour(recent, Numbered(n));
    ASSERT_EQ(recent.size(), kMaxRecentColours);
    for (std::size_t i = 0; i < recent.size(); ++i) EXPECT_EQ(recent[i], Numbered(21 - static_cast<int>(i)));
}

TEST(RecentColoursText, WritesOneUpperCaseCodeALine) {
    EXPECT_EQ(RecentColoursText(std::vector<Channels>{kB, kA}), "#ABCDEF\n#123456\n");
    EXPECT_EQ(RecentColoursText({}), "");
}

TEST(ParseRecentColours, KeepsOnlyLinesThatAreCodes) {
    // A line counts only as a hash and exactly six hex digits. Spaces and a carriage return around
    // the code are ignored, but a space after the hash spoils it. A colour repeated in another
    // case is kept once, and the last line needs no line end.
    struct Case {
        const char* text;
        std::vector<Channels> recent;
    } const cases[] = {
        {"junk\n#00ff00\n#12345\n", {{0, 255, 0}}},        {"#ABCDEF\r\n  #123456 \n", {kB, kA}},
        {"#abcdef\n#ABCDEF\n#123456", {kB, kA}},           {"", {}},
        {"\n\n#12345g\n#1234567\nABCDEF\n# 123456\n", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseRecentColours(c.text), c.recent) << c.text;
}

TEST(ParseRecentColours, ReadsBackWhatWasWrittenAndNoMoreThanTwenty) {
    std::vector<Channels> many;
    // The front of the list is the newest, so the cut has to fall at the end: of numbers 0 to 24,
    // 0 to 19 come back in order.
    for (int n = 0; n < 25; ++n) many.push_back(Numbered(n));
    const std::vector<Channels> read = ParseRecentColours(RecentColoursText(many));
    EXPECT_EQ(read, std::vector<Channels>(many.begin(), many.begin() + kMaxRecentColours));
}

}  // namespace
}  // namespace huewick
