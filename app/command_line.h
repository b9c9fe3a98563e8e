#pragma once

#include <optional>
#include <span>
#include <string>

#include "colour/colour_code.h"
#include "colour/colour_formats.h"

namespace huewick {

// What the program is asked to do.
enum class StartMode {
    Designer,  // the main window, as with no option
    Help,      // print the usage
    Version,   // print the name and the version
    Pick,      // only the picker, printing the colour taken
};

// The program's options, as read from its command line.
struct CommandLine {
    StartMode mode = StartMode::Designer;
    ColourFormat format = ColourFormat::Hex;  // how a pick prints its colour
    bool copy = false;                        // a pick also puts its colour on the clipboard
    bool newline = true;                      // a pick ends its line
    std::optional<Channels> background;       // the main window's colours at start, else as always
    std::optional<Channels> foreground;
    friend bool operator==(const CommandLine&, const CommandLine&) = default;
};

// What reading the arguments gave: the options, or else one short reason for the person who typed them.
struct CommandLineReading {
    std::optional<CommandLine> options;
    std::string problem;  // empty when there are options
};

// Reads the arguments that follow the program's name. --help and --version win over any other valid
// option; -l is -f hex-lower; the pick's options need --pick, and --fg and --bg refuse it. The desktop
// toolkit's own options (-style windows, -reverse, ...) are passed over, as they always were.
[[nodiscard]] CommandLineReading ReadCommandLine(std::span<const std::string> arguments);

// The usage text, several lines each ending in a newline.
[[nodiscard]] std::string UsageText();

// The program's name and version, as "huewick 1.0.0", without a newline.
[[nodiscard]] std::string VersionText();

}  // namespace huewick
