#include "app/command_line.h"

#include <string_view>

#include "colour/colour_parse.h"

namespace huewick {

namespace {

// What the reading has found so far, with what is needed to check which options go together.
struct Reading {
    CommandLine options;
    bool help = false;
    bool version = false;
    bool lower = false;
    std::string pickOnly;  // the first pick option met, to name it if --pick is missing
    std::string problem;
};

// The options the desktop toolkit reads from a command line of its own (for instance -style windows,
// -reverse), which the program has always ignored and still does, whichever toolkit runs it.
struct ToolkitOption {
    std::string_view name;
    bool takesValue;
};
constexpr ToolkitOption kToolkitOptions[] = {
    {"-display", true},       {"-dograb", false},
    {"-geometry", true},      {"-icon", true},
    {"-name", true},          {"-nograb", false},
    {"-platform", true},      {"-platformpluginpath", true},
    {"-platformtheme", true}, {"-plugin", true},
    {"-qmljsdebugger", true}, {"-qwindowgeometry", true},
    {"-qwindowicon", true},   {"-qwindowtitle", true},
    {"-reverse", false},      {"-session", true},
    {"-style", true},         {"-stylesheet", true},
    {"-sync", false},         {"-title", true},
    {"-visual", true},        {"-widgetcount", false},
};

// "name=value" gives value for the option `name`; nothing when `argument` is not that option with a value.
[[nodiscard]] std::optional<std::string_view> InlineValue(std::string_view argument, std::string_view name) {
    if (argument.size() <= name.size() || !argument.starts_with(name) || argument[name.size()] != '=')
        return std::nullopt;
    return argument.substr(name.size() + 1);
}

// The formats' names, as "hex, hex-lower, ...".
[[nodiscard]] std::string FormatNames() {
    std::string names;
    for (const ColourFormat format : AllColourFormats()) {
        if (!names.empty()) names += ", ";
        names += ColourFormatName(format);
    }
    return names;
}

// Reads the value of an option that takes one, from "--opt=value" or the next argument; false, with the
// problem said, when there is none.
[[nodiscard]] bool TakeValue(std::span<const std::string> arguments, std::size_t& i, std::string_view name,
                             std::string_view what, std::string& value, std::string& problem) {
    if (const std::optional<std::string_view> inlineValue = InlineValue(arguments[i], name))
        value = *inlineValue;
    else if (i + 1 < arguments.size())
        value = arguments[++i];
    else
        value.clear();
    if (value.empty()) problem = std::string(name) + " needs " + std::string(what);
    return !value.empty();
}

// Whether `argument` is the long option `name`, alone or as "name=value".
[[nodiscard]] bool Names(std::string_view argument, std::string_view name) {
    return argument == name || InlineValue(argument, name).has_value();
}

// Reads the colour of option `name` into `colour`; false, with the problem said, when it is no colour.
[[nodiscard]] bool ReadColourOption(const std::string& text, std::string_view name,
                                    std::optional<Channels>& colour, std::string& problem) {
    const ColourReading reading = ReadColourText(text);
    if (!reading.colour) {
        problem = std::string(name) + " " + text + ": " + reading.reason;
        return false;
    }
    colour = reading.colour->colour;
    return true;
}

// Whether the argument at `i` is one of the toolkit's, which is then passed over with its value.
[[nodiscard]] bool SkipToolkitOption(std::span<const std::string> arguments, std::size_t& i) {
    const std::string_view argument = arguments[i];
    for (const ToolkitOption& option : kToolkitOptions) {
        if (argument == option.name) {
            if (option.takesValue && i + 1 < arguments.size()) ++i;
            return true;
        }
        if (option.takesValue && InlineValue(argument, option.name)) return true;
    }
    return false;
}

// Reads one argument at `i` (and its value after it); false, with the problem said, when it is wrong.
[[nodiscard]] bool ReadArgument(std::span<const std::string> arguments, std::size_t& i, Reading& r) {
    const std::string_view argument = arguments[i];
    const auto pickOption = [&r, argument] {
        if (r.pickOnly.empty()) r.pickOnly = argument.substr(0, argument.find('='));
    };
    std::string value;
    if (SkipToolkitOption(arguments, i)) {
        return true;
    } else if (argument == "--help" || argument == "-h") {
        r.help = true;
    } else if (argument == "--version") {
        r.version = true;
    } else if (argument == "--pick") {
        r.options.mode = StartMode::Pick;
    } else if (argument == "-a" || argument == "--copy") {
        pickOption();
        r.options.copy = true;
    } else if (argument == "-l" || argument == "--lower") {
        pickOption();
        r.lower = true;
    } else if (argument == "--no-newline") {
        pickOption();
        r.options.newline = false;
    } else if (argument == "-f" || Names(argument, "--format")) {
        pickOption();
        if (!TakeValue(arguments, i, argument == "-f" ? "-f" : "--format", "a format", value, r.problem))
            return false;
        const std::optional<ColourFormat> format = ColourFormatNamed(value);
        if (!format) {
            r.problem = "unknown format " + value + " (one of " + FormatNames() + ")";
            return false;
        }
        r.options.format = *format;
    } else if (Names(argument, "--bg")) {
        return TakeValue(arguments, i, "--bg", "a colour", value, r.problem) &&
               ReadColourOption(value, "--bg", r.options.background, r.problem);
    } else if (Names(argument, "--fg")) {
        return TakeValue(arguments, i, "--fg", "a colour", value, r.problem) &&
               ReadColourOption(value, "--fg", r.options.foreground, r.problem);
    } else if (argument.starts_with('-')) {
        r.problem = "unknown option " + std::string(argument);
        return false;
    } else {
        r.problem = "unexpected argument " + std::string(argument);
        return false;
    }
    return true;
}

// The options once every argument has been read, or the problem of how they go together.
[[nodiscard]] CommandLineReading Combine(Reading r) {
    CommandLine& o = r.options;
    if (r.help || r.version) {
        o = {};
        o.mode = r.help ? StartMode::Help : StartMode::Version;
        return {o, {}};
    }
    if (o.mode != StartMode::Pick && !r.pickOnly.empty()) return {{}, r.pickOnly + " goes with --pick"};
    if (o.mode == StartMode::Pick && (o.background || o.foreground))
        return {{}, "--fg and --bg set the main window's colours, which --pick does not show"};
    if (r.lower) {
        if (o.format != ColourFormat::Hex && o.format != ColourFormat::HexLower)
            return {{}, "-l writes hex in lower case and goes with no other format"};
        o.format = ColourFormat::HexLower;
    }
    return {o, {}};
}

}  // namespace

CommandLineReading ReadCommandLine(std::span<const std::string> arguments) {
    Reading reading;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (!ReadArgument(arguments, i, reading)) return {{}, reading.problem};
    }
    return Combine(std::move(reading));
}

std::string UsageText() {
    return "usage: huewick [--bg COLOUR] [--fg COLOUR]\n"
           "       huewick --pick [-f FORMAT] [-a] [-l] [--no-newline]\n"
           "       huewick --help | --version\n"
           "\n"
           "With no option, opens the colour designer; --bg and --fg start it with those colours\n"
           "(#rrggbb, rgb(), hsl(), hwb(), lab(), lch(), oklab(), oklch(), a CSS name, 0xFFRRGGBB, ...).\n"
           "\n"
           "--pick opens only the screen picker: a left click or Enter prints the colour and exits 0,\n"
           "Escape or a right click prints nothing and exits 2, no readable screen exits 1.\n"
           "  -f, --format FORMAT  " +
           FormatNames() +
           "\n"
           "                       (default hex; name prints hex for a colour with no CSS name)\n"
           "  -a, --copy           also put the colour on the clipboard\n"
           "  -l, --lower          lower-case hex, as -f hex-lower\n"
           "  --no-newline         print no newline after the colour\n";
}

std::string VersionText() { return std::string("huewick ") + HUEWICK_VERSION; }

}  // namespace huewick
