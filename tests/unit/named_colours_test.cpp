/*
 * Checks the table of CSS names and the lookups in both directions, name to colour and colour to
 * name. The table's own order and spelling come first; the reverse lookup is then compared with a
 * plain search through the table.
 */
#include "colour/named_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace huewick {
namespace {

TEST(NamedColours, AreAll148InStrictAlphabeticalOrder) {
    const auto names = CssNamedColours();
    ASSERT_EQ(names.size(), 148u);
    // Strictly less also rules out a name that occurs twice.
    for (std::size_t i = 1; i < names.size(); ++i) EXPECT_LT(names[i - 1].name, names[i].name);
    for (const NamedColour& entry : names)
        EXPECT_TRUE(std::all_of(entry.name.begin(), entry.name.end(), [](char c) {
            return c >= 'a' && c <= 'z';
        })) << entry.name;
}

TEST(NamedColours, LookUpInAnyCase) {
    struct Case {
        const char* name;
        Channels colour;
    } const cases[] = {
        {"rebeccapurple", {0x66, 0x33, 0x99}},
        {"RebeccaPurple", {0x66, 0x33, 0x99}},
        {"aliceblue", {0xF0, 0xF8, 0xFF}},
        {"YELLOWGREEN", {0x9A, 0xCD, 0x32}},
        {"lightgoldenrodyellow", {0xFA, 0xFA, 0xD2}},
        {"darkslategrey", {0x2F, 0x4F, 0x4F}},
        {"magenta", {0xFF, 0x00, 0xFF}},
        {"grey", {0x80, 0x80, 0x80}},
        {"green", {0x00, 0x80, 0x00}},
    };
    for (const Case& c : cases) EXPECT_EQ(NamedColourChannels(c.name), c.colour) << c.name;
}

// The lookup does not trim, so "red " is refused here although ReadColourText accepts blanks
// around a name.
TEST(NamedColours, OtherWordsAreNoColour) {
    for (const char* word : {"", "transparent", "currentcolor", "rebecca", "redd", "red ", "light blue"})
        EXPECT_EQ(NamedColourChannels(word), std::nullopt) << '"' << word << '"';
}

TEST(NamedColours, NameOfAColourIsItsFirstNameAlphabetically) {
    for (const NamedColour& entry : CssNamedColours()) {
        // Starting from the entry's own name, the inner loop keeps the smallest name of the same
        // colour: for magenta it ends at fuchsia, which NameOfColour must return for both.
        std::string first(entry.name);
        for (const NamedColour& other : CssNamedColours())
            if (other.colour == entry.colour) first = std::min(first, std::string(other.name));
        EXPECT_EQ(NameOfColour(entry.colour), first) << entry.name;
    }
    EXPECT_EQ(NameOfColour({0, 255, 255}), "aqua");
    EXPECT_EQ(NameOfColour({255, 0, 255}), "fuchsia");
    EXPECT_EQ(NameOfColour({1, 2, 3}), std::nullopt);
}

}  // namespace
}  // namespace huewick
