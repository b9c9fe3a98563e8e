/*
 * Checks the text PickedText gives for a colour in a chosen format, from one table of colours,
 * formats and expected strings.
 */
#include "app/pick_text.h"

#include <gtest/gtest.h>

namespace huewick {
namespace {

TEST(PickTextTest, TheFormatAskedAndHexWhereCssHasNoName) {
    struct Case {
        Channels colour;
        ColourFormat format;
        const char* text;
    };
    // A name needs an exact match: FE0000 is one step from red and comes out as hex. Colorref puts
    // blue highest and red lowest, so 3C, 8A, D2 becomes 0x00D28A3C.
    for (const Case& c : {
             Case{{255, 0, 0}, ColourFormat::Name, "red"},
             Case{{0x66, 0x33, 0x99}, ColourFormat::Name, "rebeccapurple"},
             Case{{0x3C, 0x8A, 0xD2}, ColourFormat::Name, "#3C8AD2"},
             Case{{0xFE, 0x00, 0x00}, ColourFormat::Name, "#FE0000"},
             Case{{0x3C, 0x8A, 0xD2}, ColourFormat::HexLower, "#3c8ad2"},
             Case{{255, 0, 0}, ColourFormat::Oklch, "oklch(0.628 0.2577 29.23)"},
             Case{{0x3C, 0x8A, 0xD2}, ColourFormat::Colorref, "0x00D28A3C"},
         }) {
        EXPECT_EQ(PickedText(c.colour, c.format), c.text);
    }
}

}  // namespace
}  // namespace huewick
