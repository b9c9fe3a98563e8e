#pragma once

#include <string>
#include <string_view>

namespace tk::qt {

// The launcher's startup notification (DESKTOP_STARTUP_ID): taken out of the environment while the
// process has one thread, so that the environment never changes while the fonts load beside Qt's
// start, and answered by us once the first window is shown.
class StartupNotice {
public:
    // Takes the id out of the environment; before any thread starts.
    static void TakeId();
    // Tells the launcher, once, that the program has shown its first window.
    static void WindowShown();

    // The message's text for `id`: "remove: ID=" and the id, quoted where it must be.
    [[nodiscard]] static std::string RemoveMessage(std::string_view id);

private:
    static std::string& Id();
};

}  // namespace tk::qt
