#include "toolkit/qt/qt_font_config_load.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace tk::qt {

namespace {

// Qt takes this out of the environment as it starts, and the environment must not change under
// the load, which reads it too; with it set, the configuration loads at its first use instead.
constexpr const char* kStartupId = "DESKTOP_STARTUP_ID";

}  // namespace

// Qt's font database takes fontconfig's current configuration, which FcInit loads. Two threads
// loading it at once would each read all of it, so the fonts wait for this one.
FontConfigLoad::FontConfigLoad() {
    if (!std::getenv(kStartupId)) thread_ = std::jthread([] { FcInit(); });
}

void FontConfigLoad::Wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace tk::qt
