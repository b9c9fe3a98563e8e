/*
 * Checks by a table how the kind of screen source follows from the presence of an X server, a
 * Wayland session and a name asked for.
 */
#include "toolkit/screen/screen_choice.h"

#include <gtest/gtest.h>

namespace tk {
namespace {

TEST(ScreenChoice, TakesTheSessionsOwnWayUnlessAskedForAnother) {
    struct Case {
        const char* what;
        Session session;
        ScreenKind kind;
    };
    // Each session lists these three in that order. Without an X server the result is Backend,
    // even when x11 is asked for. An unknown name falls back to the session's own way: pipewire in
    // a Wayland session gives Wayland.
    const Case cases[] = {
        {"an X11 desktop", {true, false, ""}, ScreenKind::X11},
        {"a Wayland session, the windows on Xwayland", {true, true, ""}, ScreenKind::Wayland},
        {"no X server (Qt's offscreen platform)", {false, false, ""}, ScreenKind::Backend},
        {"no X server in a Wayland session", {false, true, ""}, ScreenKind::Backend},
        {"the portals asked for on X11", {true, false, "portal"}, ScreenKind::Portal},
        {"screencopy asked for", {true, true, "screencopy"}, ScreenKind::Screencopy},
        {"X11 asked for in a Wayland session", {true, true, "x11"}, ScreenKind::X11},
        {"the backend's screens asked for", {true, false, "backend"}, ScreenKind::Backend},
        {"X11 asked for with no X server", {false, false, "x11"}, ScreenKind::Backend},
        {"an unknown name", {true, true, "pipewire"}, ScreenKind::Wayland},
        {"a name in the wrong case", {true, false, "X11"}, ScreenKind::X11},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseScreenKind(c.session), c.kind) << c.what;
}

}  // namespace
}  // namespace tk
