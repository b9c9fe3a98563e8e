#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "toolkit/screen/screen_host.h"
#include "toolkit/screen/screen_source.h"

namespace tk {

// The ways of reading the screen on Linux desktops.
enum class ScreenKind {
    X11,         // the X server's own requests
    Wayland,     // a Wayland session: wlr-screencopy, or else the Screenshot and ScreenCast portals
    Portal,      // the Screenshot and ScreenCast portals only
    Screencopy,  // wlr-screencopy, the Screenshot portal for snapshots where it gives none
    Backend,     // the backend's own screens (which may show only the program's windows)
};

// The facts of the session that the choice rests on.
struct Session {
    bool x11 = false;        // an X server connection is at hand
    bool wayland = false;    // a Wayland session (the windows then on Xwayland)
    std::string_view asked;  // HUEWICK_SCREEN, for tests and bug reports; empty when unset
};

// The kind named by `asked` (x11, wayland, portal, screencopy, backend); nothing for another name.
[[nodiscard]] std::optional<ScreenKind> ScreenKindNamed(std::string_view asked);

// The way to read the screen in `session`: the one asked for where that can work, else X11's own
// where there is an X server and no Wayland session, a Wayland session's with an X server, else the
// backend's.
[[nodiscard]] ScreenKind ChooseScreenKind(const Session& session);

// The session as the environment tells it, `x11` saying whether an X connection is at hand.
[[nodiscard]] Session SessionFromEnvironment(bool x11);

// The kind chosen for this process: chosen at the first call, from the environment, and kept.
// An unknown HUEWICK_SCREEN is said once on standard error.
[[nodiscard]] ScreenKind ChosenScreenKind(bool x11);

// The screen source of kind `ChosenScreenKind`, on what `host` gives.
[[nodiscard]] std::unique_ptr<ScreenSource> MakeScreenSource(ScreenHost& host);

}  // namespace tk
