#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/command_line_answer.h"
#include "app/startup.h"
#include "toolkit/win32/win32_backend.h"
#include "toolkit/win32/win32_process_start.h"

int main() {
    const std::vector<std::string> arguments = tk::win32::CommandLineArguments();
    const huewick::CommandLineReading reading = huewick::ReadCommandLine(arguments);
    // Only what prints looks for a console: the designer, started from a menu, never opens one.
    if (!reading.options || reading.options->mode != huewick::StartMode::Designer)
        tk::win32::AttachParentConsole();
    if (const std::optional<int> status = huewick::AnswerWithoutWindows(reading)) return *status;
    tk::Win32Backend backend;
    return huewick::RunProgram(backend, *reading.options);
}
