#include "toolkit/qt/qt_display.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace tk::qt {

namespace {
[[nodiscard]] std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
}  // namespace

std::optional<std::string> DisplayProblem() {
    const std::string_view platform = Variable("QT_QPA_PLATFORM");
    if (!platform.empty() && platform != "xcb") return std::nullopt;
    // The windows run on X only, on Wayland sessions through Xwayland: WAYLAND_DISPLAY alone is
    // no display for them.
    const std::string_view display = Variable("DISPLAY");
    if (display.empty()) return "no display found (DISPLAY is not set)";
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed) return "cannot open display " + std::string(display);
    return std::nullopt;
}

}  // namespace tk::qt
