#include <cstdio>
#include <optional>
#include <string>

#include "app/startup.h"
#include "toolkit/qt/qt_backend.h"

int main(int argc, char** argv) {
    if (const std::optional<std::string> problem = tk::QtBackend::DisplayProblem()) {
        std::fprintf(stderr, "huewick: %s; run it from a desktop session\n", problem->c_str());
        return 2;
    }
    tk::QtBackend backend(argc, argv);
    return huewick::RunProgram(backend);
}
