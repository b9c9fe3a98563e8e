#include "toolkit/qt/qt_font_config_load.h"

#include <fontconfig/fontconfig.h>

namespace tk::qt {

// Qt's font database takes fontconfig's current configuration, which FcInit loads. Two threads
// loading it at once would each read all of it, so the fonts wait for this one. The load reads the
// environment: nothing may change it meanwhile (see StartupNotice).
FontConfigLoad::FontConfigLoad() : thread_([] { FcInit(); }) {}

void FontConfigLoad::Wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace tk::qt
