#include "app/command_line_answer.h"

#include <cstdio>
#include <string>

#include "app/exit_status.h"

namespace huewick {

std::optional<int> AnswerWithoutWindows(const CommandLineReading& reading) {
    if (!reading.options) {
        std::fprintf(stderr, "huewick: %s; nothing was started\n%s", reading.problem.c_str(),
                     UsageText().c_str());
        return kExitFailure;
    }
    switch (reading.options->mode) {
        case StartMode::Help:
            std::fputs(UsageText().c_str(), stdout);
            break;
        case StartMode::Version:
            std::printf("%s\n", VersionText().c_str());
            break;
        case StartMode::Designer:
        case StartMode::Pick:
            return std::nullopt;
    }
    return std::fflush(stdout) == 0 ? kExitDone : kExitFailure;
}

}  // namespace huewick
