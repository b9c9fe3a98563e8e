#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/geometry.h"

struct xcb_connection_t;

namespace tk::x11 {

// Stops the screen changing at once, ahead of a snapshot and of the window that shows it: a top-level
// window of our own, mapped above every window without a background, so that the server paints
// nothing of it and nothing drawn below it reaches the screen, whose pixels stay as they are (a copy
// of the root takes those very pixels). Where a compositing manager runs, a window's unpainted pixels
// are its own and not the screen's: there it does nothing. It takes no input (the pointer's events
// and cursor are those of the windows below) and the window manager leaves it alone.
class X11FreezeWindow {
public:
    X11FreezeWindow(xcb_connection_t* connection, std::uint32_t root);
    ~X11FreezeWindow();
    X11FreezeWindow(const X11FreezeWindow&) = delete;
    X11FreezeWindow& operator=(const X11FreezeWindow&) = delete;

    // Freezes `area` of the root, until Thaw.
    void Freeze(const Rect& area);
    void Thaw();

private:
    void Create();
    // Whether a compositing manager ran when last asked (as the last freeze ended, or now the first
    // time); one is taken to run where the server does not say.
    [[nodiscard]] bool Composited();
    void AskComposited();

    xcb_connection_t* connection_;
    std::uint32_t root_;
    std::uint32_t window_ = 0;
    bool mapped_ = false;
    // The compositing manager's selection, and the questions about it not yet answered.
    std::uint32_t managerSelection_ = 0;
    std::optional<unsigned> selectionAsked_;
    std::optional<unsigned> ownerAsked_;
    bool composited_ = true;
    bool answered_ = false;
};

}  // namespace tk::x11
