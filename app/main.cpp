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
    // The program takes no arguments, and Qt's own (-style, -reverse, ...) must not change it either.
    char fallbackName[] = "huewick";
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    tk::QtBackend backend(qtArgc, qtArgv);
    return huewick::RunProgram(backend);
}
