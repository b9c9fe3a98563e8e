/*
 * Holds the screen's picture still by mapping an unpainted window over it, which is done only
 * where no compositing manager is found. Finding one takes two steps: the atom of its selection,
 * asked for in the constructor, then that selection's owner, asked for at the first freeze and
 * after a thaw. Replies are collected only when needed, which spares later freezes most of the
 * waiting.
 */
#include "toolkit/screen/x11/x11_freeze_window.h"

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <string_view>

#include "toolkit/screen/x11/x11_reply.h"

namespace tk::x11 {

namespace {

// Owned while a compositing manager runs on the first screen.
constexpr std::string_view kManagerSelection = "_NET_WM_CM_S0";

}  // namespace

X11FreezeWindow::X11FreezeWindow(xcb_connection_t* connection, std::uint32_t root)
    : connection_(connection),
      root_(root),
      selectionAsked_(xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(kManagerSelection.size()),
                                      kManagerSelection.data())
                          .sequence) {}

// Uncollected replies would otherwise stay queued in the connection, which is not closed here.
X11FreezeWindow::~X11FreezeWindow() {
    for (const auto& asked : {selectionAsked_, ownerAsked_})
        if (asked) xcb_discard_reply(connection_, *asked);
    if (!window_) return;
    xcb_destroy_window(connection_, window_);
    xcb_flush(connection_);
}

void X11FreezeWindow::Freeze(const Rect& area) {
    if (area.Empty() || !root_ || Composited()) return;
    Create();
    const std::uint32_t values[] = {
        static_cast<std::uint32_t>(area.left),
        static_cast<std::uint32_t>(area.top),
        static_cast<std::uint32_t>(area.Width()),
        static_cast<std::uint32_t>(area.Height()),
        XCB_STACK_MODE_ABOVE,
    };
    // The values follow the mask bits from lowest to highest, as X requires. They are set before
    // mapping, so the window first appears at its place.
    xcb_configure_window(connection_, window_,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT | XCB_CONFIG_WINDOW_STACK_MODE,
                         values);
    xcb_map_window(connection_, window_);
    mapped_ = true;
    xcb_flush(connection_);
}

void X11FreezeWindow::Thaw() {
    if (!mapped_) return;
    xcb_unmap_window(connection_, window_);
    mapped_ = false;
    // Answered by the next freeze, whatever runs by then.
    AskComposited();
    xcb_flush(connection_);
}

void X11FreezeWindow::Create() {
    if (window_) return;
    // Made once and kept: the screen is frozen at every opening of the picker.
    window_ = xcb_generate_id(connection_);
    // Without a background, mapping paints nothing and the old pixels stay; override-redirect
    // keeps the window manager from placing or framing it.
    const std::uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 1};
    // X refuses a zero size, hence 1 by 1 until Freeze sets the real one.
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, root_, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT, values);
    // An empty input shape: the pointer's events and cursor are those of the windows below.
    xcb_shape_rectangles(connection_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                         window_, 0, 0, 0, nullptr);
}

bool X11FreezeWindow::Composited() {
    if (!answered_) AskComposited();
    if (ownerAsked_) {
        const Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
            connection_, xcb_get_selection_owner_cookie_t{*ownerAsked_}, nullptr));
        ownerAsked_.reset();
        // No reply counts as a running manager, so no freeze is tried.
        composited_ = !owner || owner->owner != XCB_NONE;
        answered_ = true;
    }
    return composited_;
}

// Waits for the atom's reply the first time only; the owner question is sent without waiting.
void X11FreezeWindow::AskComposited() {
    if (selectionAsked_) {
        const Reply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(connection_, xcb_intern_atom_cookie_t{*selectionAsked_}, nullptr));
        selectionAsked_.reset();
        if (atom) managerSelection_ = atom->atom;
    }
    // One owner question at a time: overwriting an unanswered one would lose track of its reply.
    if (!managerSelection_ || ownerAsked_) return;
    ownerAsked_ = xcb_get_selection_owner(connection_, managerSelection_).sequence;
}

}  // namespace tk::x11
