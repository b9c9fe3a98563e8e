/*
 * Feeds colour texts to ReadColourText and checks the result as one string made by Outcome, so
 * that tables cover successes, gamut-mapped colours and refusals alike. ReadBackError starts from
 * a colour instead: it writes it with ColourText, reads the text again and measures the
 * difference, over a grid of colours and then a chosen few. The last test reads under a German
 * locale, which is state of the whole process, so its fixture sets it before the test and puts "C"
 * back afterwards.
 */
#include "colour/colour_parse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <string>

#include "colour/colour_formats.h"

namespace huewick {
namespace {

// 255 is 15 times 17, so a loop from 0 reaches 255 itself; a step that does not divide 255 would
// leave out white.
constexpr int kGridStep = 17;  // 16 values per channel, 0 to 255

// The colour read, as "#RRGGBB" and "+" when gamut-mapped, or the reason.
std::string Outcome(std::string_view text) {
    const ColourReading reading = ReadColourText(text);
    if (!reading.colour) return reading.reason;
    const Channels c = reading.colour->colour;
    // Alpha does not appear in the string: "rgb(255 0 0 / 50%)" gives plain "#FF0000". An
    // expectation without "+" also claims that the colour was not mapped.
    return ColourCode(c.red, c.green, c.blue) + (reading.colour->gamutMapped ? "+" : "");
}

TEST(ReadColourText, ReadsEverySyntax) {
    struct Case {
        const char* text;
        const char* outcome;
    } const cases[] = {
        {"#f00", "#FF0000"},
        {"#F00f", "#FF0000"},
        {"#7d2329", "#7D2329"},
        {"#ff000080", "#FF0000"},
        {" \t#7D2329\n ", "#7D2329"},
        {"rgb(255, 0, 0)", "#FF0000"},
        {"rgba(255, 0, 0, 0.5)", "#FF0000"},
        {"rgb(255 0 0 / 50%)", "#FF0000"},
        {"RGB(18 52 171)", "#1234AB"},
        {"rgb(100% 0% 50%)", "#FF0080"},
        {"rgb(127.5 none 300)", "#8000FF"},
        {"rgb(-5 +7 1e2)", "#000764"},
        {"hsl(120 100% 25%)", "#008000"},
        {"hsl(120deg 100% 25%)", "#008000"},
        {"hsl(0.33333333turn 100% 25%)", "#008000"},
        {"hsl(133.333333grad 100% 25%)", "#008000"},
        {"hsl(2.0943951rad 100% 25%)", "#008000"},
        {"hsl(-240 100 25)", "#008000"},
        {"hsla(120, 100%, 25%, 0.3)", "#008000"},
        {"hsl(none 0% 50%)", "#808080"},
        {"hwb(0 0% 0%)", "#FF0000"},
        {"hwb(120 0% 49.8%)", "#008000"},
        {"hwb(90 60% 60%)", "#808080"},
        {"hwb(356 13.73% 50.98% / 1)", "#7D2329"},
        // CSS Color 4's own examples of one colour in several spaces
        {"lab(29.2345% 39.3825 20.0664)", "#7D2329"},
        {"oklab(40.101% 0.1147 0.0453)", "#7D2329"},
        {"oklch(40.101% 0.12332 21.555)", "#7D2329"},
        {"lch(52.2345% 72.2 56.2)", "#C65D06"},
        {"lab(67.5345% -8.6911 -41.6019)", "#62ACEF"},
        {"lab(100% 0 0)", "#FFFFFF"},
        {"lab(29.2345 31.506% 16.0531%)", "#7D2329"},
        {"oklch(0.40101 30.83% 21.555deg)", "#7D2329"},
        {"rebeccapurple", "#663399"},
        {"RebeccaPurple", "#663399"},
        {"  Aqua ", "#00FFFF"},
        {"0x000000FF", "#FF0000"},
        {"0xFFFF0000", "#FF0000"},
        {"0x00AB3412", "#1234AB"},
        {"0XFF1234ab", "#1234AB"},
    };
    for (const Case& c : cases) EXPECT_EQ(Outcome(c.text), c.outcome) << '"' << c.text << '"';
}

TEST(ReadColourText, BringsColoursOutsideSrgbInAndSaysSo) {
    // Expected values from a separate run of CSS Color 4's chroma search; plain clipping would give
    // #00D600, #4000FF, #5000A8 and #F90079 for the first three and the last, shifting their hue.
    struct Case {
        const char* text;
        const char* outcome;
    } const cases[] = {
        {"oklch(0.7 0.4 150)", "#00C248+"}, {"oklch(0.5 0.4 270)", "#3425FF+"},
        {"oklch(0.3 0.3 300)", "#400078+"}, {"oklch(1.2 0.1 30)", "#FFFFFF+"},
        {"oklch(100% 0.1 30)", "#FFFFFF+"}, {"lch(0% 50 30)", "#000000+"},
        {"oklab(0.6 0.3 0)", "#ED007A+"},
    };
    for (const Case& c : cases) EXPECT_EQ(Outcome(c.text), c.outcome) << '"' << c.text << '"';
}

// The entries also fix which check speaks first: "#12345g" has six characters after the '#', so
// the count passes and the letter is named, while "#12345" fails on its five. "rgba(1 2 3 4)" is
// refused because, without commas, alpha needs a '/'. "0x12345678" has its eight digits but starts
// with neither 00 nor FF, so its byte order is undecided.
TEST(ReadColourText, SaysWhyATextIsNotAColour) {
    struct Case {
        const char* text;
        const char* reason;
    } const cases[] = {
        {"", "not a colour: the text is empty"},
        {" \t ", "not a colour: the text is empty"},
        {"#12345", "not a colour: expected 3, 4, 6 or 8 hex digits"},
        {"#", "not a colour: expected 3, 4, 6 or 8 hex digits"},
        {"#12345g", "not a colour: 'g' is not a hex digit"},
        {"#ff0000 x", "not a colour: unexpected text after the colour"},
        {"ff0000", "not a colour: a hex code starts with '#'"},
        {"rgb(1 2)", "not a colour: rgb() needs 3 values"},
        {"rgba(1 2 3 4)", "not a colour: rgba() needs 3 values"},
        {"rgb()", "not a colour: rgb() needs 3 values"},
        {"rgb(1, 2 3)", "not a colour: expected a comma between every two values"},
        {"rgb(1,,2)", "not a colour: expected a comma between every two values"},
        {"rgb(1 2 3 / 4 5)", "not a colour: expected one alpha value after '/'"},
        {"rgb(1 2 3 / x)", "not a colour: alpha must be a number or a percentage"},
        {"rgb(1 2 3px)", "not a colour: '3px' is not a number, percentage or angle"},
        {"rgb(inf 0 0)", "not a colour: 'inf' is not a number, percentage or angle"},
        {"rgb(1deg 2 3)", "not a colour: a channel must be a number or a percentage"},
        {"rgb(1 2 3) x", "not a colour: unexpected text after ')'"},
        {"rgb(1 2 3", "not a colour: missing ')'"},
        {"hsl(10, 20, 30)", "not a colour: saturation must be a percentage"},
        {"hsl(10% 20% 30%)", "not a colour: hue must be a number or an angle"},
        {"hwb(0, 0%, 0%)", "not a colour: hwb() takes no commas"},
        {"lab(50% 10deg 0)", "not a colour: an axis must be a number or a percentage"},
        {"foo(1 2 3)", "not a colour: unknown function 'foo()'"},
        {"notacolour", "not a colour: unknown colour name 'notacolour'"},
        {"red x", "not a colour: unexpected text after the colour"},
        {"0x12345678", "not a colour: a 0x literal is 0x00BBGGRR (COLORREF) or 0xFFRRGGBB (ARGB)"},
        {"0xFF", "not a colour: a 0x literal has 8 hex digits"},
        {"12 34 56", "not a colour: expected a hex code, a colour function or a colour name"},
    };
    for (const Case& c : cases) EXPECT_EQ(Outcome(c.text), c.reason) << '"' << c.text << '"';
}

// The largest channel difference between `colour` and its text in `format` read back, or -1 when the
// text does not read or reads as gamut-mapped.
int ReadBackError(Channels colour, ColourFormat format) {
    const std::optional<std::string> text = ColourText(colour, format);
    // A colour without a text in this format, such as {1, 2, 3}, which has no name, leaves nothing
    // to read back and counts as no error.
    if (!text) return 0;
    const ColourReading reading = ReadColourText(*text);
    // An 8-bit colour lies inside sRGB, so a reading marked as mapped means that the written
    // digits led outside it.
    if (!reading.colour || reading.colour->gamutMapped) return -1;
    const Channels back = reading.colour->colour;
    return std::max({std::abs(back.red - colour.red), std::abs(back.green - colour.green),
                     std::abs(back.blue - colour.blue)});
}

TEST(ReadColourText, EveryFormatsTextReadsBackOverA16StepGrid) {
    // Four decimals of Oklab do not tell every pair of 8-bit colours apart: for some greens and cyans
    // with little red, the red channel comes back one step off. Everything else comes back exactly.
    for (int r = 0; r <= 255; r += kGridStep) {
        for (int g = 0; g <= 255; g += kGridStep) {
            for (int b = 0; b <= 255; b += kGridStep) {
                const Channels colour{r, g, b};
                for (ColourFormat format : AllColourFormats()) {
                    const bool ok = format == ColourFormat::Oklab || format == ColourFormat::Oklch;
                    const int error = ReadBackError(colour, format);
                    // Without this lower bound the -1 of a failed reading would pass the upper
                    // one. The dereference in the message runs only when the check fails, and a
                    // colour without a text gives 0, which passes both checks.
                    EXPECT_GE(error, 0) << *ColourText(colour, format);
                    EXPECT_LE(error, ok ? 1 : 0) << *ColourText(colour, format);
                }
            }
        }
    }
}

TEST(ReadColourText, EveryFormatsTextReadsBackExactlyForTheseColours) {
    // Oklab and Oklch get no allowance here, unlike on the grid. The last colour is rebeccapurple,
    // so for it the name is read back as well.
    const Channels colours[] = {{0x7D, 0x23, 0x29}, {0xC6, 0x5D, 0x06}, {0x62, 0xAC, 0xEF},
                                {1, 2, 3},          {254, 255, 253},    {0, 0, 1},
                                {255, 0, 1},        {0x66, 0x33, 0x99}};
    for (const Channels& colour : colours)
        for (ColourFormat format : AllColourFormats())
            EXPECT_EQ(ReadBackError(colour, format), 0) << ColourText(colour, format).value_or("no name");
}

class DecimalCommaColourReading : public ::testing::Test {
protected:
    // setlocale returns null and changes nothing when it does not know a name, so two spellings
    // are tried. The first that works ends SetUp; falling out of the loop skips the test.
    void SetUp() override {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) return;
        }
        GTEST_SKIP() << "no de_DE locale is installed";
    }
    // Runs after a skip as well. "C" is the locale a program starts in, and a German one left in
    // force would reach later tests in the same process.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(DecimalCommaColourReading, ReadsTheFullStop) {
    // Proves that the decimal comma is in force. Under a full stop the readings below would pass
    // even with a conversion that follows the locale, such as strtod, which here would take 27
    // from "27.19".
    ASSERT_EQ(*std::localeconv()->decimal_point, ',');
    EXPECT_EQ(Outcome("hsl(27.19 94.12% 40%)"), "#C65D06");
    EXPECT_EQ(Outcome("oklab(40.101% 0.1147 0.0453)"), "#7D2329");
}

}  // namespace
}  // namespace huewick
