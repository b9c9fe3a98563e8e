#include "toolkit/qt/qt_selection_probe.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "toolkit/qt/qt_x11.h"

namespace tk::qt {

namespace {

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

[[nodiscard]] xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Whether a SelectionNotify arrives before `deadline`; the connection's other events are dropped.
[[nodiscard]] bool Notified(xcb_connection_t* connection, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool notify = (event->response_type & ~0x80) == XCB_SELECTION_NOTIFY;
            std::free(event);
            if (notify) return true;
        }
        if (xcb_connection_has_error(connection)) return true;  // no owner to wait for any more
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&readable, 1, static_cast<int>(left));
    }
}

}  // namespace

bool SelectionOwnerAnswers(const char* selection, std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    const Connection connection(xcb_connect(nullptr, nullptr));
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c)) return true;
    const xcb_atom_t asked = Atom(c, selection);
    const xcb_atom_t targets = Atom(c, "TARGETS");
    const xcb_atom_t into = Atom(c, "HUEWICK_SELECTION_PROBE");
    const XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, asked), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE || targets == XCB_ATOM_NONE || into == XCB_ATOM_NONE)
        return true;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_convert_selection(c, window, asked, targets, into, XCB_CURRENT_TIME);
    xcb_flush(c);
    return Notified(c, deadline);
}

}  // namespace tk::qt
