#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/geometry.h"

struct xcb_connection_t;

namespace tk::x11 {

// A child window that shows a pixmap of the X server as its background, so that the server draws
// it, and repaints it, by itself; shaped to leave holes where the parent's own drawing shows. It
// takes no input and no cursor of its own: the pointer's events and its cursor are the parent's.
class X11PictureWindow {
public:
    explicit X11PictureWindow(xcb_connection_t* connection);
    ~X11PictureWindow();
    X11PictureWindow(const X11PictureWindow&) = delete;
    X11PictureWindow& operator=(const X11PictureWindow&) = delete;

    // Shows `pixmap` over `area` of `parent` (the parent's coordinates, the pixmap's top-left at the
    // area's), but for `holes`.
    void Show(std::uint32_t parent, const Rect& area, std::uint32_t pixmap, const std::vector<Rect>& holes);
    // Takes the window away and lets go of the pixmap.
    void Hide();
    [[nodiscard]] bool Shown() const { return pixmap_ != 0; }
    [[nodiscard]] const Rect& Area() const { return area_; }
    [[nodiscard]] const std::vector<Rect>& Holes() const { return holes_; }

private:
    void Destroy();

    xcb_connection_t* connection_;
    std::uint32_t window_ = 0;
    std::uint32_t parent_ = 0;
    Rect area_;
    std::uint32_t pixmap_ = 0;
    std::vector<Rect> holes_;
};

}  // namespace tk::x11
