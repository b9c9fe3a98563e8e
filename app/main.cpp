#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/command_line_answer.h"
#include "app/exit_status.h"
#include "app/startup.h"
#include "toolkit/qt/qt_backend.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const huewick::CommandLineReading reading = huewick::ReadCommandLine(arguments);
    if (const std::optional<int> status = huewick::AnswerWithoutWindows(reading)) return *status;
    const huewick::CommandLine& options = *reading.options;
    if (const std::optional<std::string> problem = tk::QtBackend::DisplayProblem()) {
        // A pick that cannot read the screen fails as one refused a snapshot does; 2 would read as cancelled.
        const bool pick = options.mode == huewick::StartMode::Pick;
        std::fprintf(stderr, "huewick: %s; run it from a desktop session\n", problem->c_str());
        return pick ? huewick::kExitFailure : huewick::kExitNoDisplay;
    }
    // Our options are read above; Qt's own (-style, -reverse, ...) must not change the program.
    char fallbackName[] = "huewick";
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    tk::QtBackend backend(qtArgc, qtArgv);
    return huewick::RunProgram(backend, options);
}
