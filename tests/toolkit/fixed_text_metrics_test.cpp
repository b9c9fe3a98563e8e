#include "toolkit/drawing/fixed_text_metrics.h"

#include <gtest/gtest.h>

namespace tk {
namespace {

TEST(FixedTextExtent, AdvancesHalfTheHeightPerCharacter) {
    struct Case {
        int height;
        std::string_view text;
        Size extent;
    };
    const Case cases[] = {
        {11, "", {0, 13}},
        {11, "Label1", {36, 13}},
        {16, "Huewick", {56, 18}},
        {13, "Close", {35, 15}},
        {11, "a b", {18, 13}},  // a blank advances like any character
        {11,
         "\xC2\xB0"
         "C",
         {12, 13}},                 // a two-byte character counts once
        {-11, "Label1", {36, 13}},  // a negative height is the same character height
    };
    for (const Case& c : cases) {
        Font font;
        font.height = c.height;
        EXPECT_EQ(FixedTextExtent(font, c.text), c.extent) << c.height << " '" << c.text << "'";
    }
}

}  // namespace
}  // namespace tk
