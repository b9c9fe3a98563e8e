#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/startup.h"
#include "toolkit/qt/qt_backend.h"

namespace {

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Qt would abort without a display; say so plainly instead.
bool DisplayMissing() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform && std::string_view(platform) != "xcb") return false;
    return !Set("DISPLAY") && !Set("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
    if (DisplayMissing()) {
        std::fputs("huewick: no display found (DISPLAY is not set); run it from a desktop session\n", stderr);
        return 2;
    }
    tk::QtBackend backend(argc, argv);
    return huewick::RunProgram(backend);
}
