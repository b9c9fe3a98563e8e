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

[[nodiscard]] Placing PlacingFrom(xcb_connection_t* connection, xcb_query_tree_cookie_t cookie) {
    const XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, cookie, nullptr));
    if (!tree) return {};
    return {tree->root, tree->parent};
}

// The child of the root that holds `window`, whose parent is `parent`: the window itself, or a window
// manager's frame.
[[nodiscard]] xcb_window_t TopLevelOf(xcb_connection_t* connection, xcb_window_t window, Placing placing) {
    for (;;) {
        if (placing.parent == XCB_NONE) return XCB_NONE;
        if (placing.parent == placing.root) return window;
        window = placing.parent;
        placing = PlacingFrom(connection, xcb_query_tree(connection, window));
    }
}

void Restack(xcb_connection_t* connection, xcb_window_t window, std::uint32_t mode, xcb_window_t sibling) {
    if (sibling == XCB_NONE) {
        xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &mode);
        return;
    }
    const std::uint32_t values[] = {sibling, mode};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE,
                         values);
}

}  // namespace

void PlaceBelow(const QWidget& window, const std::vector<const QWidget*>& above) {
    xcb_connection_t* connection = X11Connection();
    const auto own = static_cast<xcb_window_t>(window.internalWinId());
    if (!connection || !own) return;
    std::vector<xcb_window_t> others;
    for (const QWidget* other : above)
        if (const auto id = static_cast<xcb_window_t>(other->internalWinId()); id && other->isVisible())
            others.push_back(id);
    if (others.empty()) return;
    // Every question at once, so that the answers take one round trip where no window manager frames
    // the windows.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto ownTree = xcb_query_tree(connection, own);
    const auto ownAttributes = xcb_get_window_attributes(connection, own);
    const auto rootAttributes = xcb_get_window_attributes(connection, root);
    std::vector<xcb_query_tree_cookie_t> otherTrees;
    for (const xcb_window_t other : others) otherTrees.push_back(xcb_query_tree(connection, other));
    const auto stackCookie = xcb_query_tree(connection, root);

    const Placing placing = PlacingFrom(connection, ownTree);
    const XcbReply<xcb_get_window_attributes_reply_t> ownState(
        xcb_get_window_attributes_reply(connection, ownAttributes, nullptr));
    const XcbReply<xcb_get_window_attributes_reply_t> rootState(
        xcb_get_window_attributes_reply(connection, rootAttributes, nullptr));
    std::vector<xcb_window_t> tops;
    for (std::size_t i = 0; i < others.size(); ++i)
        if (const xcb_window_t top =
                TopLevelOf(connection, others[i], PlacingFrom(connection, otherTrees[i]));
            top != XCB_NONE)
            tops.push_back(top);
    const XcbReply<xcb_query_tree_reply_t> stack(xcb_query_tree_reply(connection, stackCookie, nullptr));
    if (placing.parent != root || placing.root != root || !ownState || !rootState || !stack || tops.empty())
        return;
    const bool managed = (rootState->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
    // Under a window manager only a window that bypasses it is stacked as its owner asks.
    if (managed && !ownState->override_redirect) return;
    // The root's children come bottom first.
    const xcb_window_t* children = xcb_query_tree_children(stack.get());
    const xcb_window_t* end = children + xcb_query_tree_children_length(stack.get());
    const auto isTop = [&](xcb_window_t w) { return std::find(tops.begin(), tops.end(), w) != tops.end(); };
    if (managed) {
        // The window manager keeps the windows that stay on top above the others.
        const xcb_window_t* lowest = std::find_if(children, end, isTop);
        if (lowest != end) Restack(connection, own, XCB_STACK_MODE_BELOW, *lowest);
    } else {
        // With no window manager, staying on top is the program's own to keep: those windows go above
        // every other, in their order, and this one right below them.
        Restack(connection, own, XCB_STACK_MODE_ABOVE, XCB_NONE);
        for (const xcb_window_t* w = children; w != end; ++w)
            if (isTop(*w)) Restack(connection, *w, XCB_STACK_MODE_ABOVE, XCB_NONE);
    }
    xcb_flush(connection);
}

}  // namespace tk::qt
