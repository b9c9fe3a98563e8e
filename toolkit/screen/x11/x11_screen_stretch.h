#pragma once

#include <cstdint>

#include "toolkit/geometry.h"

struct xcb_connection_t;

namespace tk::x11 {

// Stretches live pixels of the root window onto a window within the X server, so that no pixel
// travels to the program and back: the pixels are copied into a small pixmap, which RENDER stretches
// (nearest pixel) onto the window. Each source pixel becomes a block, the blocks laid out as a
// stretching bitmap copy lays them (toolkit/bitmap_canvas.h).
class X11ScreenStretch {
public:
    explicit X11ScreenStretch(xcb_connection_t* connection);
    ~X11ScreenStretch();
    X11ScreenStretch(const X11ScreenStretch&) = delete;
    X11ScreenStretch& operator=(const X11ScreenStretch&) = delete;

    // Whether `source` of the root (its pixels) is on its way to `dest` of `window`, stretched (in the
    // connection's buffer until the caller flushes it); pixels off the root come out black. False when
    // the server cannot do it, and nothing was drawn.
    bool Draw(std::uint32_t window, const Rect& dest, const Rect& source);

private:
    // Learns the picture formats once, and makes the window's picture for each new window and the
    // pixmap for each new source size; whether all are there.
    bool Ready(std::uint32_t window, Size source);
    void ReleaseWindow();
    void ReleasePixmap();

    xcb_connection_t* connection_;
    bool tried_ = false;
    std::uint32_t root_ = 0;
    Rect rootBounds_;
    std::uint8_t depth_ = 0;
    std::uint32_t rootFormat_ = 0;  // RENDER's format for pixmaps of the root's depth and visual
    std::uint32_t gc_ = 0;          // copies what the root's children show, fills black
    std::uint32_t window_ = 0;
    std::uint32_t windowPicture_ = 0;
    Size pixmapSize_;
    std::uint32_t pixmap_ = 0;
    std::uint32_t pixmapPicture_ = 0;
};

}  // namespace tk::x11
