/*
 * Keeps one child window in step with the last parent, area, holes and pixmap asked for, sending
 * the server only what changed. A non-zero pixmap_ also records that the window is mapped. Hide
 * keeps the window for the next Show, while a new parent or the destructor destroys it.
 */
#include "toolkit/screen/x11/x11_picture_window.h"

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include "toolkit/screen/desktop.h"

namespace tk::x11 {

namespace {

xcb_rectangle_t ToXcb(const Rect& r) {
    return {static_cast<std::int16_t>(r.left), static_cast<std::int16_t>(r.top),
            static_cast<std::uint16_t>(r.Width()), static_cast<std::uint16_t>(r.Height())};
}

}  // namespace

X11PictureWindow::X11PictureWindow(xcb_connection_t* connection) : connection_(connection) {}

X11PictureWindow::~X11PictureWindow() { Destroy(); }

void X11PictureWindow::Show(std::uint32_t parent, const Rect& area, std::uint32_t pixmap,
                            const std::vector<Rect>& holes) {
    if (area.Empty() || !pixmap) {
        Hide();
        return;
    }
    // Destroy zeroes window_ and pixmap_, so the steps below create, fill and map a window under
    // the new parent.
    if (parent != parent_) Destroy();
    if (!window_) {
        window_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, parent, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        parent_ = parent;
        area_ = {};
    }
    if (area != area_) {
        const std::uint32_t geometry[] = {
            static_cast<std::uint32_t>(area.left), static_cast<std::uint32_t>(area.top),
            static_cast<std::uint32_t>(area.Width()), static_cast<std::uint32_t>(area.Height())};
        xcb_configure_window(
            connection_, window_,
            XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
            geometry);
    }
    if (area != area_ || holes != holes_ || !pixmap_) {
        std::vector<xcb_rectangle_t> shown;
        // The shape is in the window's own coordinates: with the area's left at 100, a part
        // starting at 110 lands at 10.
        for (const Rect& part : Without(area, holes))
            shown.push_back(ToXcb(part.Offset(-area.left, -area.top)));
        xcb_shape_rectangles(connection_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED,
                             window_, 0, 0, static_cast<std::uint32_t>(shown.size()), shown.data());
    }
    if (pixmap != pixmap_) {
        xcb_change_window_attributes(connection_, window_, XCB_CW_BACK_PIXMAP, &pixmap);
        // A new background alone repaints nothing; clearing with zero width and height paints it
        // to the window's edges.
        xcb_clear_area(connection_, 0, window_, 0, 0, 0, 0);
    }
    // Mapped last, already placed, shaped and filled; pixmap_ still holds the previous value here,
    // zero when hidden or new.
    if (!pixmap_) xcb_map_window(connection_, window_);
    area_ = area;
    holes_ = holes;
    pixmap_ = pixmap;
    xcb_flush(connection_);
}

void X11PictureWindow::Hide() {
    if (!window_ || !pixmap_) return;
    xcb_unmap_window(connection_, window_);
    const std::uint32_t none = XCB_BACK_PIXMAP_NONE;
    // As a background the pixmap stays in use by the server even after its owner frees it.
    xcb_change_window_attributes(connection_, window_, XCB_CW_BACK_PIXMAP, &none);
    xcb_flush(connection_);
    pixmap_ = 0;
}

void X11PictureWindow::Destroy() {
    if (window_) {
        xcb_destroy_window(connection_, window_);
        xcb_flush(connection_);
    }
    window_ = 0;
    parent_ = 0;
    pixmap_ = 0;
}

}  // namespace tk::x11
