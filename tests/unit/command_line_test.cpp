/*
 * Checks ReadCommandLine through two tables: a valid line must give the expected CommandLine and
 * an empty problem, an invalid one no options and an exact problem text. The builders start from a
 * default CommandLine and change the members a case is about, so an entry also claims that the
 * rest stay at their defaults. A last test holds the version and usage texts to the build's
 * version and the list of formats.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colour/colour_parse.h"

namespace huewick {
namespace {

struct Good {
    std::vector<std::string> arguments;
    CommandLine expected;
};

// Help and version cases expect this bare form even with other options on the line, so in "-a
// --help" the -a must leave no trace.
CommandLine Only(StartMode mode) {
    CommandLine options;
    options.mode = mode;
    return options;
}

// The default arguments are themselves the expectation for a plain "--pick": hex, not copied, with
// a newline.
CommandLine Pick(ColourFormat format = ColourFormat::Hex, bool copy = false, bool newline = true) {
    CommandLine options = Only(StartMode::Pick);
    options.format = format;
    options.copy = copy;
    options.newline = newline;
    return options;
}

// The mode stays at its default, which the empty command line must give as well. An empty optional
// stands for a colour not given.
CommandLine Designer(std::optional<Channels> background, std::optional<Channels> foreground) {
    CommandLine options;
    options.background = background;
    options.foreground = foreground;
    return options;
}

// In these lines help wins over version and version over picking, a later -f replaces an earlier
// one, and -l turns hex into HexLower on either side of -f. In "-qwindowtitle --bogus" the second
// word is the toolkit option's value, so it is not refused as unknown.
TEST(CommandLineTest, ReadsEveryValidLine) {
    const Channels purple{0x66, 0x33, 0x99};
    const Channels red{255, 0, 0};
    const std::vector<Good> cases = {
        {{}, {}},
        {{"--help"}, Only(StartMode::Help)},
        {{"-h"}, Only(StartMode::Help)},
        {{"--version"}, Only(StartMode::Version)},
        {{"--pick", "--version"}, Only(StartMode::Version)},
        {{"--version", "--help"}, Only(StartMode::Help)},
        {{"-a", "--help"}, Only(StartMode::Help)},
        {{"--pick"}, Pick()},
        {{"--pick", "-f", "oklch"}, Pick(ColourFormat::Oklch)},
        {{"-f", "rgb", "--pick"}, Pick(ColourFormat::Rgb)},
        {{"--pick", "--format", "name"}, Pick(ColourFormat::Name)},
        {{"--pick", "--format=argb"}, Pick(ColourFormat::Argb)},
        {{"--pick", "-f", "hex", "-f", "hsl"}, Pick(ColourFormat::Hsl)},
        {{"--pick", "-a"}, Pick(ColourFormat::Hex, true)},
        {{"--pick", "--copy", "--no-newline"}, Pick(ColourFormat::Hex, true, false)},
        {{"--pick", "-l"}, Pick(ColourFormat::HexLower)},
        {{"--pick", "--lower", "-f", "hex"}, Pick(ColourFormat::HexLower)},
        {{"--pick", "-l", "-f", "hex-lower"}, Pick(ColourFormat::HexLower)},
        {{"--bg", "rebeccapurple"}, Designer(purple, {})},
        {{"--bg=#663399", "--fg", "rgb(255 0 0)"}, Designer(purple, red)},
        {{"--fg", " RED "}, Designer({}, red)},
        {{"--fg", "oklch(0.628 0.2577 29.23)"}, Designer({}, red)},
        // The toolkit's own options, passed over with their values.
        {{"-reverse", "-style", "windows"}, {}},
        {{"-style=fusion", "-platform", "xcb", "--bg", "#663399"}, Designer(purple, {})},
        {{"--pick", "-qwindowtitle", "--bogus", "-sync"}, Pick()},
        {{"--pick", "-style"}, Pick()},
    };
    for (const Good& c : cases) {
        const CommandLineReading reading = ReadCommandLine(c.arguments);
        std::string line;
        for (const std::string& a : c.arguments) line += " " + a;
        // ASSERT rather than EXPECT, because the next line dereferences the optional; it ends the
        // test at the first line that is wrongly refused.
        ASSERT_TRUE(reading.options.has_value()) << line << ": " << reading.problem;
        EXPECT_EQ(*reading.options, c.expected) << line;
        EXPECT_EQ(reading.problem, "") << line;
    }
}

struct Bad {
    std::vector<std::string> arguments;
    std::string problem;
};

// Short options do not combine, so "-al" is one unknown option, and "--pick=" is unknown because
// --pick takes no value. An unknown option is refused even beside --help. Format names are
// case-sensitive, so HEX fails although the colour " RED " reads.
TEST(CommandLineTest, RefusesEveryInvalidLineSayingWhy) {
    // Colour problems end in ReadColourText's own reason, taken from a call here, so that
    // rewording it there needs no change in this table.
    const std::vector<Bad> cases = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--pick", "-x"}, "unknown option -x"},
        {{"--help", "--bogus"}, "unknown option --bogus"},
        {{"--pick="}, "unknown option --pick="},
        {{"-al"}, "unknown option -al"},
        {{"-reverse=yes"}, "unknown option -reverse=yes"},
        {{"--style", "windows"}, "unknown option --style"},
        {{"picture.png"}, "unexpected argument picture.png"},
        {{"--pick", "-f"}, "-f needs a format"},
        {{"--pick", "--format"}, "--format needs a format"},
        {{"--pick", "-f", "HEX"},
         "unknown format HEX (one of hex, hex-lower, rgb, hsl, hwb, lab, lch, oklab, "
         "oklch, name, colorref, argb)"},
        {{"--pick", "--format=cmyk"},
         "unknown format cmyk (one of hex, hex-lower, rgb, hsl, hwb, lab, lch, "
         "oklab, oklch, name, colorref, argb)"},
        {{"--bg"}, "--bg needs a colour"},
        {{"--fg="}, "--fg needs a colour"},
        {{"--fg", ""}, "--fg needs a colour"},
        {{"--bg", "nocolour"}, "--bg nocolour: " + ReadColourText("nocolour").reason},
        {{"--bg", "#12345"}, "--bg #12345: " + ReadColourText("#12345").reason},
        {{"-a"}, "-a goes with --pick"},
        {{"--no-newline", "-l"}, "--no-newline goes with --pick"},
        {{"--format=rgb"}, "--format goes with --pick"},
        {{"-l"}, "-l goes with --pick"},
        {{"--pick", "--bg", "red"},
         "--fg and --bg set the main window's colours, which --pick does not show"},
        {{"--fg", "red", "--pick"},
         "--fg and --bg set the main window's colours, which --pick does not show"},
        {{"--pick", "-l", "-f", "rgb"}, "-l writes hex in lower case and goes with no other format"},
    };
    for (const Bad& c : cases) {
        const CommandLineReading reading = ReadCommandLine(c.arguments);
        std::string line;
        for (const std::string& a : c.arguments) line += " " + a;
        EXPECT_FALSE(reading.options.has_value()) << line;
        EXPECT_EQ(reading.problem, c.problem) << line;
    }
}

TEST(CommandLineTest, TheVersionIsTheProjectsAndTheUsageNamesEveryOptionAndFormat) {
    // HUEWICK_TEST_VERSION has to be a string literal, since it is joined to "huewick " by
    // standing next to it.
    EXPECT_EQ(VersionText(), "huewick " HUEWICK_TEST_VERSION);
    const std::string usage = UsageText();
    for (const char* option :
         {"--pick", "-f", "-a", "-l", "--no-newline", "--bg", "--fg", "--help", "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // Walking the list of formats instead of naming them makes a format added there but left out
    // of the usage text fail here.
    for (const ColourFormat format : AllColourFormats())
        EXPECT_NE(usage.find(ColourFormatName(format)), std::string::npos) << ColourFormatName(format);
    EXPECT_TRUE(usage.ends_with("\n"));
}

}  // namespace
}  // namespace huewick
