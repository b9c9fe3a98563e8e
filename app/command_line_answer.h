#pragma once

#include <optional>

#include "app/command_line.h"

namespace huewick {

// Answers what needs no window: the usage for --help, the version for --version (on standard output),
// or what is wrong with the command line and the usage (on standard error). Gives the exit status then,
// or nothing when the options start the program.
[[nodiscard]] std::optional<int> AnswerWithoutWindows(const CommandLineReading& reading);

}  // namespace huewick
