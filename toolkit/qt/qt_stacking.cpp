#include "toolkit/qt/qt_stacking.h"

#include <QWidget>
#include <algorithm>

#include "toolkit/qt/qt_x11.h"

namespace tk::qt {

namespace {

struct Placing {
    xcb_window_t root = XCB_NONE;
    xcb_window_t parent = XCB_NONE;
};

[[nodiscard]] Placing PlacingOf(xcb_connection_t* connection, xcb_window_t window) {
    const XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree) return {};
    return {tree->root, tree->parent};
}

// The child of the root that holds `window`: the window itself, or a window manager's frame.
[[nodiscard]] xcb_window_t TopLevelOf(xcb_connection_t* connection, xcb_window_t window) {
    for (;;) {
        const Placing placing = PlacingOf(connection, window);
        if (placing.parent == XCB_NONE) return XCB_NONE;
        if (placing.parent == placing.root) return window;
        window = placing.parent;
    }
}

// Whether the server stacks `window` as its owner asks: the window bypasses any window manager, or
// none redirects the root's children to itself.
[[nodiscard]] bool StackedAsAsked(xcb_connection_t* connection, xcb_window_t window, xcb_window_t root) {
    const XcbReply<xcb_get_window_attributes_reply_t> own(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    if (own && own->override_redirect) return true;
    const XcbReply<xcb_get_window_attributes_reply_t> desktop(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr));
    return desktop && !(desktop->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
}

}  // namespace

void PlaceBelow(const QWidget& window, const std::vector<const QWidget*>& above) {
    xcb_connection_t* connection = X11Connection();
    const auto own = static_cast<xcb_window_t>(window.internalWinId());
    if (!connection || !own || above.empty()) return;
    const Placing placing = PlacingOf(connection, own);
    if (placing.parent == XCB_NONE || placing.parent != placing.root ||
        !StackedAsAsked(connection, own, placing.root))
        return;
    std::vector<xcb_window_t> tops;
    for (const QWidget* other : above)
        if (const auto id = static_cast<xcb_window_t>(other->internalWinId()); id && other->isVisible())
            if (const xcb_window_t top = TopLevelOf(connection, id); top != XCB_NONE) tops.push_back(top);
    const XcbReply<xcb_query_tree_reply_t> stack(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, placing.root), nullptr));
    if (!stack || tops.empty()) return;
    // The root's children come bottom first.
    const xcb_window_t* children = xcb_query_tree_children(stack.get());
    const xcb_window_t* end = children + xcb_query_tree_children_length(stack.get());
    const xcb_window_t* lowest = std::find_if(
        children, end, [&](xcb_window_t w) { return std::find(tops.begin(), tops.end(), w) != tops.end(); });
    if (lowest == end) return;
    const std::uint32_t values[] = {*lowest, XCB_STACK_MODE_BELOW};
    xcb_configure_window(connection, own, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    xcb_flush(connection);
}

}  // namespace tk::qt
