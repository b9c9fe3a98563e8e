/*
 * Asks the X window manager over xcb whether it can lay one full-screen window across several
 * monitors, and sends it that request for a given window. The form peer uses the answer to choose
 * how a cover is shown; the form widget sends the request once its full-screen window is active.
 * Nothing is kept between calls, so each reads the atoms and monitors afresh.
 */
#include "toolkit/qt/qt_fullscreen_monitors.h"

#include <xcb/randr.h>

#include <QWidget>
#include <algorithm>
#include <string_view>
#include <vector>

#include "toolkit/qt/qt_edge_monitors.h"
#include "toolkit/qt/qt_x11.h"

namespace tk::qt {

namespace {

constexpr std::string_view kFullscreenMonitors = "_NET_WM_FULLSCREEN_MONITORS";
constexpr std::uint32_t kFromApplication = 1;

[[nodiscard]] xcb_window_t RootOf(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

}  // namespace

bool FullScreenCoversDesktop() {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return true;  // no window manager to ask: the platform's one screen
    const xcb_window_t root = RootOf(connection);
    constexpr std::string_view kSupported = "_NET_SUPPORTED";
    // All three requests go out before a reply is awaited, which saves round trips. The 0 lets the
    // server create a missing atom, so getting one proves no support; only the list on the root
    // window does.
    const auto supportedCookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(kSupported.size()), kSupported.data());
    const auto spreadCookie = xcb_intern_atom(
        connection, 0, static_cast<std::uint16_t>(kFullscreenMonitors.size()), kFullscreenMonitors.data());
    const auto monitorsCookie = xcb_randr_get_monitors(connection, root, 1);
    const XcbReply<xcb_intern_atom_reply_t> supported(
        xcb_intern_atom_reply(connection, supportedCookie, nullptr));
    const XcbReply<xcb_intern_atom_reply_t> spread(xcb_intern_atom_reply(connection, spreadCookie, nullptr));
    const XcbReply<xcb_randr_get_monitors_reply_t> listed(
        xcb_randr_get_monitors_reply(connection, monitorsCookie, nullptr));
    // One monitor needs no spreading, whatever the window manager supports. A failed listing falls
    // through to the support check.
    if (listed && listed->nMonitors <= 1) return true;
    if (!supported || !spread) return false;
    const XcbReply<xcb_get_property_reply_t> atoms(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supported->atom, XCB_ATOM_ATOM, 0, 4096), nullptr));
    // A root window without the property gives a reply of format 0, which counts as no support.
    if (!atoms || atoms->format != 32) return false;
    const auto* listedAtoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(atoms.get()));
    // The length is in bytes and an atom takes four: 240 bytes hold 60 atoms.
    const int count = xcb_get_property_value_length(atoms.get()) / 4;
    return std::find(listedAtoms, listedAtoms + count, spread->atom) != listedAtoms + count;
}

void SpreadOverMonitors(const QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    const auto own = static_cast<xcb_window_t>(window.internalWinId());
    if (!connection || !own) return;
    const xcb_window_t root = RootOf(connection);
    const auto atomCookie = xcb_intern_atom(
        connection, 0, static_cast<std::uint16_t>(kFullscreenMonitors.size()), kFullscreenMonitors.data());
    const auto monitorsCookie = xcb_randr_get_monitors(connection, root, 1);
    const XcbReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(connection, atomCookie, nullptr));
    const XcbReply<xcb_randr_get_monitors_reply_t> listed(
        xcb_randr_get_monitors_reply(connection, monitorsCookie, nullptr));
    if (!atom || !listed) return;
    // The window manager counts monitors as the server's Xinerama screens, which the server lists in
    // the order of its RandR monitors.
    std::vector<Rect> monitors;
    // A monitor's position in this vector is its number in the message, so skipping or sorting
    // entries would name the wrong ones.
    for (auto m = xcb_randr_get_monitors_monitors_iterator(listed.get()); m.rem;
         xcb_randr_monitor_info_next(&m))
        monitors.push_back(Rect::FromBounds(m.data->x, m.data->y, m.data->width, m.data->height));
    const auto edges = EdgeMonitors(monitors);
    if (!edges || monitors.size() < 2) return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = own;
    message.type = atom->atom;
    for (std::size_t i = 0; i < edges->size(); ++i) message.data.data32[i] = (*edges)[i];
    message.data.data32[4] = kFromApplication;
    // The window manager listens on the root with these masks, so the event goes there and names
    // the window inside it.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // xcb only queues the event; unflushed, it could wait for some later request.
    xcb_flush(connection);
}

}  // namespace tk::qt
