#pragma once

namespace tk::qt {

// How a window is shown that covers the screen for a while.
enum class CoverKind {
    None,        // no cover: an ordinary window
    Bypassing,   // past the window manager, under the program's stay-on-top windows, keys by a grab
    FullScreen,  // the window manager's full-screen window, which it makes active
};

// A cover bypasses the window manager; but on a Wayland session the compositor feeds Xwayland's keyboard
// grab only while a window of ours is active, so a cover with none of ours beside it is full-screen
// where the window manager lays a full-screen window over the whole desktop (`spreads`).
[[nodiscard]] CoverKind CoverKindOf(bool screenCover, bool soleWindow, bool waylandSession, bool spreads);

}  // namespace tk::qt
