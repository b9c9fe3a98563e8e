#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "toolkit/geometry.h"

struct xcb_connection_t;

namespace tk::x11 {

// A top-level window of our own that shows a snapshot over the screen from the instant it is taken,
// while the window that will show it is still being placed and painted. It takes no input (the
// pointer's events and cursor are those of the windows below) and the window manager leaves it alone.
class X11CoverWindow {
public:
    X11CoverWindow(xcb_connection_t* connection, std::uint32_t root);
    ~X11CoverWindow();
    X11CoverWindow(const X11CoverWindow&) = delete;
    X11CoverWindow& operator=(const X11CoverWindow&) = delete;

    // Where no compositing manager runs, maps the window over `area` of the root, above every window,
    // unpainted: the screen keeps showing what it shows, as nothing drawn below reaches it.
    void Freeze(const Rect& area);
    // Lets go of a freeze that no cover took.
    void Thaw();
    // Covers `area` of the root, above every window, with `pixmap`, into which `copy` copies what the
    // screen shows there (what it showed at the freeze, if frozen).
    void Cover(const Rect& area, std::uint32_t pixmap, const std::function<void()>& copy);
    // Takes the window away, if it shows `pixmap`, and lets go of the pixmap.
    void Hide(std::uint32_t pixmap);

private:
    void Create();
    void Map(const Rect& area);
    void Unmap();
    // Whether a compositing manager ran when last asked (at the last cover's end, or now the first
    // time); one is taken to run where the server does not say.
    [[nodiscard]] bool Composited();
    void AskComposited();

    xcb_connection_t* connection_;
    std::uint32_t root_;
    std::uint32_t window_ = 0;
    Rect area_;
    std::uint32_t pixmap_ = 0;
    bool mapped_ = false;  // and unpainted, frozen, while it has no pixmap
    // The compositing manager's selection, and the questions about it still unanswered.
    std::uint32_t managerSelection_ = 0;
    std::optional<unsigned> selectionAsked_;
    std::optional<unsigned> ownerAsked_;
    bool composited_ = true;
    bool answered_ = false;
};

}  // namespace tk::x11
